#include "missions/OrbitBuilder.h"

#include <gtest/gtest.h>

using Tarq::Sky::OrbitBuilder;

TEST(OrbitBuilderTest, RegularBelowSixTenthsEitherWay) {
    EXPECT_TRUE(OrbitBuilder::IsRegular(0));
    EXPECT_TRUE(OrbitBuilder::IsRegular(0.5999));
    EXPECT_TRUE(OrbitBuilder::IsRegular(-0.5999));
    EXPECT_FALSE(OrbitBuilder::IsRegular(0.6));
    EXPECT_FALSE(OrbitBuilder::IsRegular(-0.6));
    EXPECT_FALSE(OrbitBuilder::IsRegular(0.97));
    EXPECT_EQ(OrbitBuilder::MagicStationaryLift, 1.01);
}
