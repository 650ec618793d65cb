/*
 * Checks ConvertValue for exact results, for refusals with a reason, and for behaviour on
 * generated damaged input. Refusals are run through Why, which turns the expected exception into
 * its message. The message tests share one rule: fewer than 400 characters and no line break.
 */
#include "services/ConfigValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/testdata/FuzzInputs.h"

namespace {

using namespace Tarq::Service::Configs;
using J = ConfigJson;

// Comparing the returned optional with a plain value also checks that it holds one. The floating
// point checks need the value itself and so dereference it.
TEST(ConfigValueTest, ScalarsConvertByTheStandardRules) {
    // Integers from floating numbers round to the nearest, ties to even.
    EXPECT_EQ(ConvertValue<int32_t>(J(2.5)), 2);
    // 2.5 and 3.5 both lie halfway between two integers and go to the even neighbour, 2 and 4.
    // Plain rounding up would give 3 for the first.
    EXPECT_EQ(ConvertValue<int32_t>(J(3.5)), 4);
    EXPECT_EQ(ConvertValue<int32_t>(J(-2.5)), -2);
    EXPECT_EQ(ConvertValue<int32_t>(J(" 45 ")), 45);
    EXPECT_EQ(ConvertValue<int32_t>(J("+7")), 7);
    EXPECT_EQ(ConvertValue<int32_t>(J(true)), 1);
    // This is 2^32 + 1, which would come out as 1 if it passed through 32 bits on the way.
    EXPECT_EQ(ConvertValue<int64_t>(J(4294967297LL)), 4294967297LL);
    EXPECT_DOUBLE_EQ(*ConvertValue<double>(J("0.5")), 0.5);
    EXPECT_DOUBLE_EQ(*ConvertValue<double>(J(3)), 3.0);
    EXPECT_FLOAT_EQ(*ConvertValue<float>(J(false)), 0.0f);
    EXPECT_EQ(ConvertValue<bool>(J("TRUE")), true);
    EXPECT_EQ(ConvertValue<bool>(J("false")), false);
    EXPECT_EQ(ConvertValue<bool>(J(0.0)), false);
    EXPECT_EQ(ConvertValue<bool>(J(-3)), true);
    EXPECT_EQ(ConvertValue<std::string>(J(true)), "True");
    EXPECT_EQ(ConvertValue<std::string>(J(45)), "45");
    EXPECT_EQ(ConvertValue<std::string>(J(0.25)), "0.25");
    EXPECT_EQ(ConvertValue<std::string>(J("x")), "x");
}

// The reason a conversion failed; empty when it did not fail.
std::string Why(const std::function<void()>& convert) {
    // Only std::invalid_argument is caught. An exception of another type leaves this function and
    // fails the calling test.
    try {
        convert();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

TEST(ConfigValueTest, ImpossibleConversionsFailWithAReason) {
    // The conversions are wrapped in functions so that each one runs, and throws, inside Why. The
    // cases reach different checks: "4.5" leaves text over after the integer, 2^32 and 1e300 are
    // out of range, and NaN fails because its comparisons are false.
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"text 1 as bool", [] { ConvertValue<bool>(J("1")); }},
        {"4.5 as int", [] { ConvertValue<int32_t>(J("4.5")); }},
        {"2^32 as int", [] { ConvertValue<int32_t>(J(4294967296LL)); }},
        {"1e300 as int", [] { ConvertValue<int32_t>(J(1e300)); }},
        {"NaN as int", [] { ConvertValue<int32_t>(J(std::numeric_limits<double>::quiet_NaN())); }},
        {"empty text as int", [] { ConvertValue<int32_t>(J("")); }},
        {"abc as double", [] { ConvertValue<double>(J("abc")); }},
        {"list as int", [] { ConvertValue<int32_t>(J::array({1})); }},
        {"object as text", [] { ConvertValue<std::string>(J::object()); }},
        {"null as int", [] { ConvertValue<int32_t>(J(nullptr)); }},
    };
    for (const auto& [name, convert] : failures) EXPECT_NE(Why(convert), "") << name;
    EXPECT_EQ(Why([] { ConvertValue<bool>(J("1")); }), "String '1' was not recognized as a valid Boolean.");
}

// A server's value reaches the message as a bounded, escaped excerpt: a megabyte value makes no
// megabyte log line, and a line break in it forges no line of its own.
TEST(ConfigValueTest, ReasonsQuoteBoundedEscapedExcerpts) {
    // This is 1048576 digits. As an integer it is already out of range before the "x" added below
    // matters, so that case takes the range message.
    const std::string huge(1 << 20, '7');
    const std::string forged = "x\n[error] forged line";
    // Both ways of quoting are covered: a text that fails to parse is quoted as text, while a
    // value of the wrong kind, such as a list asked for as a number, is quoted as JSON.
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"a megabyte list as a number", [&] { ConvertValue<double>(J::array({huge})); }},
        {"a megabyte text as a list", [&] { ConvertValue<JsonList>(J(huge)); }},
        {"a megabyte text as an int", [&] { ConvertValue<int32_t>(J(huge + "x")); }},
        {"a megabyte text as a bool", [&] { ConvertValue<bool>(J(huge)); }},
        {"a forged line as a double", [&] { ConvertValue<double>(J(forged)); }},
        {"a forged line as an object", [&] { ConvertValue<JsonObject>(J(forged)); }},
    };
    for (const auto& [name, convert] : failures) {
        const std::string why = Why(convert);
        EXPECT_FALSE(why.empty()) << name;
        // The limit covers the fixed wording together with the excerpt.
        EXPECT_LT(why.size(), 400u) << name;
        EXPECT_EQ(why.find('\n'), std::string::npos) << name;
    }
}

TEST(ConfigValueTest, ObjectsAndListsOnlyToTheirOwnKind) {
    const J object = J::parse(R"({"Pixel": 420})");
    EXPECT_EQ(ConvertValue<JsonObject>(object)->value, object);
    EXPECT_EQ(ConvertValue<JsonList>(J::parse("[1,2]"))->value.size(), 2u);
    EXPECT_THROW(ConvertValue<JsonObject>(J::parse("[1]")), std::invalid_argument);
    EXPECT_THROW(ConvertValue<JsonList>(object), std::invalid_argument);
    // The value is a JSON string that looks like an object. It is not parsed a second time.
    EXPECT_THROW(ConvertValue<JsonObject>(J("{}")), std::invalid_argument);
    // A null is the default of the reference kinds.
    EXPECT_FALSE(ConvertValue<JsonObject>(J(nullptr)));
    // A null text gives no value at all, which differs from an empty string.
    EXPECT_FALSE(ConvertValue<std::string>(J(nullptr)));
}

// Generated damaged configuration values: every conversion answers or fails with
// std::invalid_argument and a bounded reason on one line, never with another error.
TEST(ConfigValueTest, GeneratedDamagedValuesConvertOrFailWithABoundedReason) {
    // The seed document holds the main kinds of value and some extremes: the smallest int64, a
    // number too large for either integer type, and the text "nan", which is valid as a double.
    const auto inputs = Engine::Testing::FuzzInputs::Make(
        {R"({"a":1,"b":"2.5","c":true,"d":[1,"x"],"e":{"f":null},"g":"nan","h":1e300,"i":-9223372036854775808})"},
        Engine::Testing::FuzzInputs::JsonTokens(), 2000);
    for (const auto& input : inputs) {
        const J root = Engine::JsonText::TryParse<J>(input);
        // Input that isn't JSON never reaches a conversion, so it is skipped.
        if (root.is_discarded()) continue;
        std::vector<J> values{root};
        // The direct children are tried as well, because an object or list as a whole converts
        // only to its own kind and would leave the scalar conversions with nothing but refusals.
        if (root.is_structured())
            for (const auto& v : root) values.push_back(v);
        for (const auto& value : values) {
            const std::function<void()> conversions[] = {
                [&] { ConvertValue<int32_t>(value); },     [&] { ConvertValue<int64_t>(value); },
                [&] { ConvertValue<double>(value); },      [&] { ConvertValue<float>(value); },
                [&] { ConvertValue<bool>(value); },        [&] { ConvertValue<std::string>(value); },
                [&] { ConvertValue<JsonObject>(value); },  [&] { ConvertValue<JsonList>(value); },
            };
            for (const auto& convert : conversions) {
                // Both a result and a std::invalid_argument are accepted. The order of the
                // handlers matters: std::invalid_argument derives from std::exception, so it has
                // to be caught first. The JSON library's own errors end up in the second handler
                // and count as failures.
                try {
                    convert();
                } catch (const std::invalid_argument& e) {
                    EXPECT_LT(std::string(e.what()).size(), 400u);
                    EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "another error: " << e.what() << " for " << input;
                }
            }
        }
    }
}

}  // namespace
