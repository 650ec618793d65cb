/*
 * Pins a few values of the colour table and checks that the lookup by colour index gives the same
 * corona as finding the type first and then its row.
 */
#include "app/core/StarColorSettings.h"

#include <gtest/gtest.h>

namespace Tarq::Mirosa {
namespace {

using T = Sky::SkyUtils::SpectralType;

TEST(StarColorSettingsTest, CoronaIsBluishForOAndReddishForM) {
    auto o = StarColorSettings::ForType(T::O);
    EXPECT_FLOAT_EQ(o.coronaColor.r, 0.0941f);
    EXPECT_FLOAT_EQ(o.coronaColor.g, 0.3412f);
    EXPECT_FLOAT_EQ(o.coronaColor.b, 1);
    EXPECT_FLOAT_EQ(o.detail2Color.z, 14);
    auto m = StarColorSettings::ForType(T::M);
    EXPECT_FLOAT_EQ(m.coronaColor.r, 1);
    EXPECT_FLOAT_EQ(m.coronaColor.g, 0.3f);
    EXPECT_FLOAT_EQ(m.prominenceColor.a, 0.3333f);
    // An exact comparison is fine here, since 1 has an exact float form.
    for (T t : {T::O, T::B, T::A, T::F, T::G, T::K, T::M}) EXPECT_EQ(StarColorSettings::ForType(t).coronaColor.a, 1);
    // G and K differ only in their details.
    auto g = StarColorSettings::ForType(T::G), k = StarColorSettings::ForType(T::K);
    // Whole colours are compared, so a change to the corona of just one of the two rows fails.
    EXPECT_EQ(g.coronaColor, k.coronaColor);
    EXPECT_NE(g.detailColor.x, k.detailColor.x);
}

TEST(StarColorSettingsTest, TheRowFollowsTheColourIndex) {
    // A blue star (B−V −0.3) has a bluish corona, a very red one (2.5) a reddish one.
    EXPECT_LT(StarColorSettings::ForBV(-0.3f).coronaColor.r, 0.3f);
    // The expected type is computed rather than written out, so moving a boundary between types
    // does not break this loop; only the two bounds around it fix actual colours.
    for (float bv : {-0.3f, 0.0f, 0.3f, 0.65f, 1.0f, 1.6f, 2.5f})
        EXPECT_EQ(StarColorSettings::ForBV(bv).coronaColor,
                  StarColorSettings::ForType(Sky::SkyUtils::SpectralTypeByBV(bv)).coronaColor)
            << bv;
    // Several rows have corona red 1, so this bound shows a reddish star without proving its type.
    EXPECT_GT(StarColorSettings::ForBV(2.5f).coronaColor.r, 0.9f);
}

}  // namespace
}  // namespace Tarq::Mirosa
