#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace Engine
