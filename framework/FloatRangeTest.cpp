/*
 * Tests range arithmetic, the helpers in Extensions.h and UriHelper's parsing. Intersections run
 * through a table of cases, while the enumeration test needs a specialisation of EnumValues placed
 * between two unnamed namespaces. The URI cases pin down that text is kept as written, with no
 * decoding.
 */
#include "framework/FloatRange.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/Extensions.h"
#include "framework/UriHelper.h"

namespace Tarq {
namespace {

TEST(FloatRangeTest, BoundsTextAndEquality) {
    // These values are exact in binary, so the length 0.75 - 0.25 = 0.5 can be compared with
    // EXPECT_EQ.
    auto r = FloatRange::CreateFromBounds(0.25f, 0.75f);
    EXPECT_EQ(r.Low(), 0.25f);
    EXPECT_EQ(r.Length(), 0.5f);
    EXPECT_EQ(r.High(), 0.75f);
    EXPECT_EQ(r.ToString(), "(0.25 ; 0.75)");
    EXPECT_EQ(DoubleRange(-1.5, 3).ToString(), "(-1.5 ; 1.5)");
    // Another low with the same high is another range.
    EXPECT_FALSE(FloatRange(0, 1) == FloatRange::CreateFromBounds(0.5f, 1));
    EXPECT_TRUE(FloatRange(0, 1) != FloatRange(0, 2));
    EXPECT_EQ(FloatRange(1, 2).GetHashCode(), FloatRange(1, 2).GetHashCode());
}

TEST(FloatRangeTest, IntersectTouchingDisjointAndNested) {
    struct Case {
        FloatRange a, b;
        bool meets;
        FloatRange expected;
    };
    // Ranges are given as low and length: in the last row 0..2 and 1..6 share 1..2, so low 1 and
    // length 1.
    const Case cases[] = {
        {{0, 1}, {1, 1}, true, {1, 0}},
        {{0, 1}, {2, 1}, false, {0, 0}},
        {{0, 10}, {2, 3}, true, {2, 3}},
        {{0, 2}, {1, 5}, true, {1, 1}},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a result left unwritten would show.
        FloatRange res(9, 9);
        EXPECT_EQ(c.a.Intersect(c.b, res), c.meets) << c.a.ToString() << c.b.ToString();
        EXPECT_EQ(res, c.expected) << res.ToString();
    }
}

TEST(ExtensionsTest, RaiseWithoutHandlersDoesNothingGetOrElseLeavesTheMap) {
    Engine::Signal<int, int> event;
    Extensions::Raise(event, 1, 2);
    int sum = 0;
    auto c = event.Subscribe([&](int a, int b) { sum = a + b; });
    Extensions::Raise(event, 3, 4);
    EXPECT_EQ(sum, 7);

    std::map<int, std::string> map{{1, "one"}};
    EXPECT_EQ(DictionaryExtensions::GetOrElse(map, 2, "none"), "none");
    EXPECT_EQ(DictionaryExtensions::GetOrElse(map, 1, "none"), "one");
    EXPECT_EQ(map.size(), 1u);
}

// Declared out of order, so that Next has to sort.
enum class Mode { B = 5, A = 1, C = 9 };

}  // namespace

// A specialisation must stand in a namespace that encloses the template, so the unnamed one is
// closed around it.
template <>
struct EnumValues<Mode> {
    static constexpr std::array values{Mode::B, Mode::A, Mode::C};
};

namespace {

TEST(ExtensionsTest, NextFollowsAscendingValuesAndWraps) {
    EXPECT_EQ(EnumExtensions::Next(Mode::A), Mode::B);
    EXPECT_EQ(EnumExtensions::Next(Mode::B), Mode::C);
    EXPECT_EQ(EnumExtensions::Next(Mode::C), Mode::A);
    // 7 is not declared, so the first value in ascending order comes back, not the next larger 9.
    EXPECT_EQ(EnumExtensions::Next(static_cast<Mode>(7)), Mode::A);
}

TEST(UriHelperTest, ParseQueryStringTakesPartsAsWritten) {
    auto q = UriHelper::ParseQueryString("https://h/p?a=1&b=&c&d=1=2&A=x%20y");
    EXPECT_EQ(q["a"], (std::vector<std::string>{"1", "x%20y"}));  // names ignore case
    EXPECT_EQ(q["b"], std::vector<std::string>{""});
    EXPECT_EQ(q["c"], std::vector<std::string>{""});
    // A part with two equals signs yields an empty value, as one with none does.
    EXPECT_EQ(q["d"], std::vector<std::string>{""});
    auto empty = UriHelper::ParseQueryString("");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty.begin()->first, "");
    EXPECT_EQ(empty.begin()->second, std::vector<std::string>{""});
}

TEST(UriHelperTest, CanonicalPathAndQueryKeepTheText) {
    auto uri = UriHelper::ForceCanonicalPathAndQuery("https://host.test/a%2Fb/./c?x=%41#frag");
    EXPECT_EQ(uri.AbsolutePath, "/a%2Fb/./c");
    EXPECT_EQ(uri.Query, "?x=%41");
    EXPECT_EQ(uri.OriginalString, "https://host.test/a%2Fb/./c?x=%41#frag");
    EXPECT_EQ(UriHelper::ForceCanonicalPathAndQuery("https://host.test/p").Query, "");
}

}  // namespace
}  // namespace Tarq
