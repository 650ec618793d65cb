/*
 * Checks both shuffles through distributions and fixed outcomes. Tests that count results pass a
 * generator with a fixed seed, so their tolerances give the same verdict on each run with the same
 * standard library. The others use the self-seeding forms and assert only what holds for any
 * random sequence.
 */
#include "math/ListExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Tarq::MathLib {
namespace {

// Each of the 6 orders is expected 6000 / 6 = 1000 times with a standard deviation near 29, so 150
// is about five deviations.
TEST(ListExtensionTest, ShuffleIsAPermutationAndCoversAllOrders) {
    std::mt19937 random(11);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        ListExtension::Shuffle(v, random);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, n] : seen) EXPECT_NEAR(n, 1000, 150);
    std::vector<std::string> words{"a", "b", "c", "d", "e"};
    ListExtension::Shuffle(words);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    std::vector<int> empty;
    ListExtension::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

// The draw lies in 0..4 and the two zero weights subtract nothing, so the walk reaches index 2 for
// any seed.
TEST(ListExtensionTest, OnlyPositiveWeightComesFirst) {
    for (int i = 0; i < 200; ++i) {
        std::vector<char> v{'a', 'b', 'c'};
        std::vector<int32_t> w{0, 0, 5};
        ListExtension::WeightedShuffle(v, w);
        ASSERT_EQ(v[0], 'c');
    }
}

// The total is 4: a draw of 0 picks 'a' and 1, 2 or 3 pick 'b', hence 0.75.
TEST(ListExtensionTest, FirstPlaceIsProportionalToWeight) {
    std::mt19937 random(3);
    int bFirst = 0;
    constexpr int n = 20000;
    for (int i = 0; i < n; ++i) {
        std::vector<char> v{'a', 'b', 'c'};
        std::vector<int32_t> w{1, 3, 0};
        ListExtension::WeightedShuffle(v, w, random);
        ASSERT_EQ(v[2], 'c');  // weight 0 after every positive weight
        bFirst += v[0] == 'b';
    }
    EXPECT_NEAR(bFirst / double(n), 0.75, 0.02);
}

TEST(ListExtensionTest, AllZeroWeightsShuffleUniformly) {
    std::mt19937 random(5);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        std::vector<int32_t> w{0, 0, 0};
        ListExtension::WeightedShuffle(v, w, random);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, n] : seen) EXPECT_NEAR(n, 1000, 150);
}

// The total is -2, so the call returns before touching either list.
TEST(ListExtensionTest, NegativeTotalLeavesTheListAlone) {
    std::vector<int> v{1, 2, 3};
    std::vector<int32_t> w{2, -5, 1};
    ListExtension::WeightedShuffle(v, w);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w, (std::vector<int32_t>{2, -5, 1}));
}

}  // namespace
}  // namespace Tarq::MathLib
