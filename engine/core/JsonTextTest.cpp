#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <sstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

std::string Nested(size_t levels, const std::string& inner = "1") {
    std::string text;
    for (size_t i = 0; i < levels; ++i) text += i % 2 ? "{\"k\":" : "[";
    text += inner;
    for (size_t i = levels; i-- > 0;) text += i % 2 ? "}" : "]";
    return text;
}

TEST(JsonTextTest, DepthIsCountedOutsideStringsOnly) {
    struct Case {
        std::string text;
        size_t limit;
        bool within;
    } cases[] = {
        {"1", 0, true},
        {"[]", 1, true},
        {"[[]]", 1, false},
        {R"({"a":[{"b":[]}]})", 4, true},
        {R"({"a":[{"b":[]}]})", 3, false},
        {R"(["[[[[", "{{{{"])", 1, true},         // brackets inside strings
        {R"(["\"[[[[", "\\", []])", 2, true},      // an escaped quote does not end the string
        {R"(["\\"], [[]])", 2, true},              // nor does an escaped backslash start one
        {"[[" + std::string(10, ']'), 2, true},    // unbalanced closing brackets never go below 0
    };
    for (const auto& c : cases) EXPECT_EQ(JsonText::DepthWithin(c.text, c.limit), c.within) << c.text;
}

TEST(JsonTextTest, TextsDeeperThanTheLimitAreRefused) {
    EXPECT_EQ(JsonText::Parse(Nested(JsonText::MaxDepth)).is_array(), true);
    EXPECT_THROW(JsonText::Parse(Nested(JsonText::MaxDepth + 1)), JsonText::TooDeep);
    EXPECT_TRUE(JsonText::TryParse(Nested(50000)).is_discarded());
    EXPECT_TRUE(JsonText::TryParse<nlohmann::ordered_json>(Nested(50000)).is_discarded());
    EXPECT_FALSE(JsonText::IsValid(Nested(50000)));
    EXPECT_TRUE(JsonText::IsValid(Nested(10)));
    // Not JSON at all: the library's own verdict.
    EXPECT_TRUE(JsonText::TryParse("{\"a\":").is_discarded());
    EXPECT_THROW(JsonText::Parse("{\"a\":"), nlohmann::json::parse_error);
    EXPECT_FALSE(JsonText::IsValid("{\"a\":"));
    EXPECT_EQ(JsonText::Parse(R"({"a":[1,"]"]})")["a"][1], "]");
}

// CBOR: levels arrays of one element each (head 0x81) around the integer 1.
std::vector<std::uint8_t> NestedCbor(size_t levels) {
    std::vector<std::uint8_t> bytes(levels, 0x81);
    bytes.push_back(0x01);
    return bytes;
}

TEST(JsonTextTest, CborDeeperThanTheLimitIsRefusedWithoutRecursingIntoIt) {
    EXPECT_TRUE(JsonText::FromCbor(NestedCbor(JsonText::MaxDepth)).is_array());
    EXPECT_THROW(JsonText::FromCbor(NestedCbor(JsonText::MaxDepth + 1)), JsonText::TooDeep);
    // 100 KB of array heads: the library's own reader would recurse 100,000 times.
    EXPECT_THROW(JsonText::FromCbor(NestedCbor(100000)), JsonText::TooDeep);
    EXPECT_THROW(JsonText::FromCbor<nlohmann::ordered_json>(NestedCbor(100000)), JsonText::TooDeep);
    // Maps count as levels too: {"k": {"k": ... 1}} (head 0xA1, key "k" as 0x61 'k').
    std::vector<std::uint8_t> maps;
    for (size_t i = 0; i < 1000; ++i) maps.insert(maps.end(), {0xA1, 0x61, 'k'});
    maps.push_back(0x01);
    EXPECT_THROW(JsonText::FromCbor(maps), JsonText::TooDeep);

    // Within the limit it reads what the library writes; cut or trailing bytes as the library says.
    const nlohmann::json value = {{"a", {1, 2.5, "x", nullptr, true}}, {"b", {{"c", -7}}}};
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(value);
    EXPECT_EQ(JsonText::FromCbor(bytes), value);
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_THROW(JsonText::FromCbor(cut), nlohmann::json::parse_error);
    std::vector<std::uint8_t> trailing = bytes;
    trailing.push_back(0x00);
    EXPECT_THROW(JsonText::FromCbor(trailing), nlohmann::json::parse_error);
    EXPECT_EQ(JsonText::FromCbor(trailing, false), value);
}

TEST(JsonTextTest, ExcerptOfAValueIsBoundedAndNeverThrows) {
    const nlohmann::json big = {{"name", std::string(1 << 20, 'x')}};
    const std::string excerpt = JsonText::Excerpt(big);
    EXPECT_LT(excerpt.size(), LogText::MaxBytes + 40);
    EXPECT_EQ(excerpt.rfind("{\"name\":\"xxx", 0), 0u) << excerpt.substr(0, 40);
    EXPECT_NE(excerpt.find("(" + std::to_string(big.dump().size()) + " bytes)"), std::string::npos) << excerpt;
    // A text that is not UTF-8 (as CBOR may carry) would make dump() throw.
    const nlohmann::json bad = {{"name", std::string("\xFF\xFE")}};
    EXPECT_THROW((void)bad.dump(), nlohmann::json::type_error);
    EXPECT_EQ(JsonText::Excerpt(bad), "{\"name\":\"\uFFFD\uFFFD\"}");
}

// Whether a source calls one of the library's parsers itself: "json::parse(" and its kin (any
// spaces around "::" and before the parenthesis), or reads a stream into a json with ">> json".
// A plain scan, no regular expression: the sources are read as text.
bool CallsTheLibrarysParser(std::string_view body) {
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    auto skipSpaces = [&body](size_t at) {
        while (at < body.size() && std::isspace(static_cast<unsigned char>(body[at]))) ++at;
        return at;
    };
    // The identifier that ends just before `end` (spaces skipped), as a whole word.
    auto wordBefore = [&](size_t end) {
        while (end > 0 && std::isspace(static_cast<unsigned char>(body[end - 1]))) --end;
        size_t start = end;
        while (start > 0 && word(body[start - 1])) --start;
        return body.substr(start, end - start);
    };
    auto wordAt = [&](size_t at) {
        size_t end = at;
        while (end < body.size() && word(body[end])) ++end;
        return body.substr(at, end - at);
    };
    static constexpr std::string_view types[] = {"json", "Json", "ordered_json", "J"};
    static constexpr std::string_view parsers[] = {"parse",     "from_cbor",  "from_msgpack", "from_bson",
                                                   "from_ubjson", "from_bjdata", "sax_parse"};
    auto isOneOf = [](std::string_view w, const auto& list) {
        for (std::string_view x : list)
            if (w == x) return true;
        return false;
    };
    for (size_t at = body.find("::"); at != std::string_view::npos; at = body.find("::", at + 2)) {
        if (!isOneOf(wordBefore(at), types)) continue;
        const size_t name = skipSpaces(at + 2);
        const std::string_view parser = wordAt(name);
        if (isOneOf(parser, parsers) && skipSpaces(name + parser.size()) < body.size() &&
            body[skipSpaces(name + parser.size())] == '(')
            return true;
    }
    for (size_t at = body.find(">>"); at != std::string_view::npos; at = body.find(">>", at + 2)) {
        const std::string_view w = wordAt(skipSpaces(at + 2));
        if (w == "json" || w == "Json") return true;
    }
    return false;
}

TEST(JsonTextTest, TheParserScanFindsTheLibrarysParsersCalledAnyWay) {
    for (const char* text : {"auto j = json::parse(text);", "nlohmann::json :: parse (x)", "J::from_cbor(bytes)",
                             "ordered_json::sax_parse(in, &h)", "in >> json", "stream>>Json"})
        EXPECT_TRUE(CallsTheLibrarysParser(text)) << text;
    for (const char* text : {"JsonText::Parse(text)", "myjson::parse(x)", "json::parsed(x)", "json::parse",
                             "x >> jsonValue", "// json ::", "a >> b"})
        EXPECT_FALSE(CallsTheLibrarysParser(text)) << text;
}

// Every reader of outside JSON or CBOR goes through JsonText: no source of the application calls
// the library's parsers itself. Tests, fixtures, build tools and benchmarks read their own files.
TEST(JsonTextTest, NoSourceParsesJsonWithoutTheDepthLimit) {
    namespace fs = std::filesystem;
    const char* root = std::getenv("ZANDREL_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    std::vector<std::string> offenders;
    size_t seen = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            if (name == "build" || name == "testdata" || name == "tools" || name == "testing" || name == "bench" ||
                name[0] == '.')
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        if (name.ends_with("Test.cpp") || name.ends_with("TestSupport.h") || name == "JsonText.h") continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        ++seen;
        if (CallsTheLibrarysParser(body))
            offenders.push_back(fs::relative(it->path(), root).string());
    }
    EXPECT_GT(seen, 100u);
    EXPECT_TRUE(offenders.empty()) << "parse through Engine::JsonText instead: " << ::testing::PrintToString(offenders);
}

}  // namespace
}  // namespace Engine
