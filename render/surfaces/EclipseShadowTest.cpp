// The Moon's shadow on the Earth and the Earth's on the Moon at true sizes, in kilometres: the
// umbra's apex, the antumbra beyond it, overlapping spheres and the placements that cast nothing.
#include "render/surfaces/EclipseShadow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Sky {
namespace {

using Engine::Vector3;

constexpr float SunRadius = 696000, MoonRadius = 1737.4f, EarthRadius = 6371;
constexpr float AU = 1.496e8f;

bool AllFinite(const EclipseShadow& s) {
    for (float f : {s.shadowPoint.x, s.shadowPoint.y, s.shadowPoint.z, s.towardLight.x, s.towardLight.y,
                    s.towardLight.z, s.spDistance, s.shadowSize, s.penumbraSize, s.umbraRadius, s.umbraK,
                    s.penumbraK})
        if (!std::isfinite(f)) return false;
    return true;
}

// Sun at the origin, occluder on +x at `occluderDistance`, receiver's centre `receiverBehind`
// beyond the occluder on the same axis.
EclipseShadow InLine(float occluderDistance, float occluderRadius, float receiverBehind, float receiverRadius) {
    return EclipseShadow::Compute(Vector3(occluderDistance + receiverBehind, 0, 0), receiverRadius, Vector3(0, 0, 0),
                                  SunRadius, Vector3(occluderDistance, 0, 0), occluderRadius);
}

TEST(EclipseShadowTest, TheMoonsShadowOnTheEarthHasATinyUmbraInsideAWidePenumbra) {
    const EclipseShadow s = InLine(AU, MoonRadius, 384400, EarthRadius);
    ASSERT_TRUE(s.on);
    ASSERT_TRUE(AllFinite(s));
    // The umbra ends about 374 000 km behind the Moon, just short of the Earth's near side, so the
    // Earth sees a small antumbra; the penumbra is some 3 500 km wide (Meeus, Astronomical
    // Algorithms, ch. 54, gives radii of this order for central eclipses).
    EXPECT_LT(s.umbraRadius, 200);
    EXPECT_NEAR(s.shadowSize, 3500, 300);
    EXPECT_NEAR(s.penumbraSize, s.shadowSize - s.umbraRadius, 1e-2);
    EXPECT_NEAR(s.umbraK, 0.5f / s.umbraRadius, 1e-3f * s.umbraK);
    EXPECT_NEAR(s.penumbraK, 0.5f / s.penumbraSize, 1e-6);
    // The axis runs from the Moon away from the Sun; SPNormal points back toward the Sun.
    EXPECT_NEAR(s.towardLight.x, -1, 1e-6);
    EXPECT_NEAR(s.shadowPoint.y, 0, 1e-3);
    EXPECT_EQ(s.receiver, Vector3(AU + 384400, 0, 0));
}

TEST(EclipseShadowTest, AtTheUmbrasApexAndBeyondItEveryValueStaysFinite) {
    // The apex stands rO / theta behind the occluder: put the receiver's near side there, then
    // farther away (antumbra), then twice as far.
    const float theta = std::asin((SunRadius - MoonRadius) / AU);
    const float apex = MoonRadius / theta;
    float lastAntumbra = 0;
    for (float beyond : {0.0f, 20000.0f, 400000.0f}) {
        const EclipseShadow s = InLine(AU, MoonRadius, apex + beyond + EarthRadius, EarthRadius);
        ASSERT_TRUE(s.on) << beyond;
        EXPECT_TRUE(AllFinite(s)) << beyond;
        EXPECT_GT(s.umbraK, 0) << beyond;
        if (beyond == 0) {
            EXPECT_NEAR(s.umbraRadius, 0, 2);
            EXPECT_NEAR(s.umbraK, 0.5f / (MoonRadius * EclipseShadow::MinSizeFraction), 0.5f);
        } else {
            EXPECT_GT(s.umbraRadius, lastAntumbra) << "the antumbra widens past the apex";
        }
        lastAntumbra = s.umbraRadius;
    }
}

TEST(EclipseShadowTest, OverlappingOrEnclosedSpheresGiveFiniteValues) {
    // The occluder touches the light (penumbra asin argument (rL + rO) / dLO above 1), then
    // stands inside it (umbra argument (rL - rO) / dLO above 1 as well).
    for (float distance : {SunRadius, SunRadius * 0.5f}) {
        const EclipseShadow s = InLine(distance, MoonRadius, 384400, EarthRadius);
        ASSERT_TRUE(s.on) << distance;
        EXPECT_TRUE(AllFinite(s)) << distance;
    }
    // An occluder at the light's centre casts nothing.
    EXPECT_FALSE(InLine(0, MoonRadius, 384400, EarthRadius).on);
}

TEST(EclipseShadowTest, AnOccluderAsLargeAsTheLightKeepsItsRadiusForTheUmbra) {
    const EclipseShadow s = EclipseShadow::Compute(Vector3(300, 0, 0), 10, Vector3(0, 0, 0), 50, Vector3(100, 0, 0), 50);
    ASSERT_TRUE(s.on);
    EXPECT_FLOAT_EQ(s.umbraRadius, 50);
    EXPECT_FLOAT_EQ(s.umbraK, 0.01f);
}

TEST(EclipseShadowTest, AnOccluderBehindTheReceiverSwitchesTheShadowOffAndWritesNothing) {
    Engine::Material material("Lit/Diffuse");
    material.EnableKeyword("SHADOW_1");
    material.SetFloat("_Shadow1UmbraK", 7);
    Engine::Material* materials[] = {&material, nullptr};
    // Sun, Earth, Moon in a line, the Moon farther: a lunar eclipse seen from the Earth's side.
    const EclipseShadow s = InLine(AU + 384400, MoonRadius, -384400, EarthRadius);
    EXPECT_FALSE(s.on);
    s.Write(materials, nullptr);
    EXPECT_FALSE(material.IsKeywordEnabled("SHADOW_1"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Shadow1UmbraK"), 7);
}

TEST(EclipseShadowTest, WritingPutsEveryParameterOnEveryMaterial) {
    Engine::Texture2D lut(1, 64);
    Engine::Material a("Lit/Diffuse"), b("Lit/Diffuse");
    Engine::Material* materials[] = {&a, nullptr, &b};
    const EclipseShadow s = InLine(AU, MoonRadius, 384400, EarthRadius);
    s.Write(materials, &lut);
    for (Engine::Material* m : {&a, &b}) {
        EXPECT_TRUE(m->IsKeywordEnabled("SHADOW_1"));
        EXPECT_EQ(m->GetTexture("_Shadow1Texture"), &lut);
        EXPECT_FLOAT_EQ(m->GetFloat("_Shadow1UmbraK"), s.umbraK);
        EXPECT_FLOAT_EQ(m->GetFloat("_Shadow1PenumbraK"), s.penumbraK);
        EXPECT_FLOAT_EQ(m->GetFloat("_Shadow1ShadowSize"), s.shadowSize);
        EXPECT_FLOAT_EQ(m->GetVector("_Shadow1SPNormal").x, -1);
        EXPECT_FLOAT_EQ(m->GetVector("_ShadowSRPos").x, AU + 384400);
        EXPECT_FLOAT_EQ(m->GetVector("_ShadowSRPos").w, 0);
    }
    EclipseShadow::Disable(materials);
    EXPECT_FALSE(a.IsKeywordEnabled("SHADOW_1"));
    EXPECT_FALSE(b.IsKeywordEnabled("SHADOW_1"));
}

}  // namespace
}  // namespace Tarq::Sky
