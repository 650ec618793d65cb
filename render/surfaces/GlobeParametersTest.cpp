/*
 * Checks the globe parameter functions against hand-worked values, including wrapped periods and
 * both ends of the clamped size range.
 */
#include "render/surfaces/GlobeParameters.h"

#include <gtest/gtest.h>

#include "render/surfaces/testdata/ExpectVector.h"

namespace Tarq::Sky {
namespace {

using SurfacesTest::ExpectVector;

TEST(GlobeParametersTest, CloudPhasesOfTwoLayersHalfAPeriodApart) {
    ExpectVector(GlobeParameters::AnimPhase(0, 10), 0, 0.5f, 1, 0);
    ExpectVector(GlobeParameters::AnimPhase(2.5f, 10), 0.25f, 0.75f, 0.5f, 0);
    // A period is speed / 2 seconds: the phases come round again.
    ExpectVector(GlobeParameters::AnimPhase(7.5f, 10), 0.25f, 0.75f, 0.5f, 0);
    // 1.25 / 10 gives p = 0.125 and q = 0.625; twice q is 1.25, a quarter past 1, so w = 0.75.
    ExpectVector(GlobeParameters::AnimPhase(1.25f, 10), 0.125f, 0.625f, 0.75f, 0);
}

TEST(GlobeParametersTest, CloudsDriftAndStayWithinHalfATextureWidth) {
    EXPECT_FLOAT_EQ(GlobeParameters::CloudsOffset(0).x, 0);
    // 200 / 20 * 0.07 is 0.7; the nearest whole number is 1, so the remainder is -0.3.
    EXPECT_NEAR(GlobeParameters::CloudsOffset(200).x, -0.3f, 1e-6);
    EXPECT_NEAR(GlobeParameters::CloudsOffset(100).x, 0.35f, 1e-6);
    EXPECT_FLOAT_EQ(GlobeParameters::CloudsOffset(200).y, 0);
    const Engine::Color tint = GlobeParameters::CloudsTint(Engine::Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(tint.r, 0.196f);
    EXPECT_FLOAT_EQ(tint.g, 0.156f);
    EXPECT_FLOAT_EQ(tint.b, 0.117f);
    EXPECT_FLOAT_EQ(tint.a, 1);
}

TEST(GlobeParametersTest, TheNightSideFadesInWithTheApparentSize) {
    ExpectVector(GlobeParameters::NightColor(0.05f), 0, 0, 0, 0);
    ExpectVector(GlobeParameters::NightColor(0.1f), 0, 0, 0, 0);
    // (0.14375 - 0.1) / 0.35 is 0.125, where 8a reaches 1: the colour is full while the fade is an
    // eighth.
    ExpectVector(GlobeParameters::NightColor(0.14375f), 4, 2, 1, 0.125f);
    ExpectVector(GlobeParameters::NightColor(0.45f), 4, 2, 1, 1);
    ExpectVector(GlobeParameters::NightColor(3), 4, 2, 1, 1);
}

}  // namespace
}  // namespace Tarq::Sky
