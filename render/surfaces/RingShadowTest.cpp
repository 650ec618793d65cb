#include "render/surfaces/RingShadow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarq::Sky {
namespace {

using Engine::Vector3;
using Engine::Vector4;

constexpr float Deg = 3.14159265f / 180;

TEST(RingShadowTest, DefaultRadiiGiveTheShadowValues) {
    const Vector4 v = RingShadow::ShadowValues(20, 40, 1);
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 2);
    EXPECT_FLOAT_EQ(v.z, 41);
    EXPECT_FLOAT_EQ(v.w, 0);
    // A ring without inner gap has no width to scale: the reciprocal is 0, not infinite.
    EXPECT_FLOAT_EQ(RingShadow::ShadowValues(40, 40, 2).y, 0);
    EXPECT_FLOAT_EQ(RingShadow::ShadowValues(20, 40, 2).z, 81);
}

TEST(RingShadowTest, ThePlanetsShadowOnTheRingStretchesAsTheSunNearsTheRingPlane) {
    EXPECT_FLOAT_EQ(RingShadow::ShadowTexScale(Vector3(0, 0, -1)).y, 0.1f);
    const Engine::Vector2 high = RingShadow::ShadowTexScale(Vector3(0, std::sin(30 * Deg), -std::cos(30 * Deg)));
    EXPECT_FLOAT_EQ(high.x, 1);
    EXPECT_NEAR(high.y, 0.866f, 1e-3);
    // The ring's -z follows the Sun's azimuth.
    EXPECT_NEAR(RingShadow::YawTowardSun(Vector3(0, 0, -1)), 360, 1e-3);
    EXPECT_NEAR(RingShadow::YawTowardSun(Vector3(1, 0, 0)), 270, 1e-3);
}

// Points of the globe's frame through the shadow matrix: the ring's outer edge, seen from the Sun,
// becomes the unit circle, the inner edge the circle of radius k.
TEST(RingShadowTest, TheShadowMatrixTakesTheRingEdgeSeenFromTheSunToTheUnitCircle) {
    const float R = 2.3f, radiusScale = 1;
    for (float elevation : {10.0f, 27.0f, 60.0f}) {
        const Vector3 sun = Vector3(0.3f, std::sin(elevation * Deg), -std::cos(elevation * Deg)).normalized() * 1000;
        const Engine::Matrix4x4 m =
            RingShadow::CalculateCircleShadowMatrix(R, Vector3(0, 0, 0), Vector3(0, 1, 0), sun, Vector3(0, 0, 0),
                                                    radiusScale);
        for (float azimuth = 0; azimuth < 360; azimuth += 45) {
            const Vector3 edge(R * std::cos(azimuth * Deg), 0, R * std::sin(azimuth * Deg));
            const Vector4 p = m * Vector4(edge.x, edge.y, edge.z, 1);
            EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-4) << elevation << " " << azimuth;
            const Vector4 inner = m * Vector4(edge.x * 0.5f, 0, edge.z * 0.5f, 1);
            EXPECT_NEAR(std::hypot(inner.x, inner.y), 0.5f, 1e-4) << elevation << " " << azimuth;
        }
        // A point of the globe that the Sun sees through the ring's middle, behind the ring plane.
        const Vector3 throughRing = Vector3(1.7f, 0, 0) - sun.normalized();
        const Vector4 q = m * Vector4(throughRing.x, throughRing.y, throughRing.z, 1);
        const Vector4 q0 = m * Vector4(1.7f, 0, 0, 1);
        EXPECT_NEAR(q.x, q0.x, 1e-4) << "points along the Sun's ray project alike";
        EXPECT_NEAR(q.y, q0.y, 1e-4);
    }
}

TEST(RingShadowTest, LookRotationOfNoDirectionIsTheIdentity) {
    const Engine::Quaternion q = RingShadow::LookRotation(Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(q.w, 1);
    const Vector3 forward = RingShadow::LookRotation(Vector3(1, 0, 0)) * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1, 1e-6);
}

}  // namespace
}  // namespace Tarq::Sky
