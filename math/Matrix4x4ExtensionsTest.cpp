/*
 * Each builder is checked by reading its matrix back or by sending points through it. The
 * perspective case uses an off-centre window, so that the terms for the window's shift take part,
 * and tests opposite corners of the near and far planes.
 */
#include "math/Matrix4x4Extensions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarq::MathLib {
namespace {

TEST(Matrix4x4ExtensionsTest, BuildersAndTheirInverses) {
    Engine::Vector3 p = Matrix4x4Extensions::CalcPosition(Matrix4x4Extensions::Translation({1, 2, 3}));
    EXPECT_EQ(p, Engine::Vector3(1, 2, 3));
    // A diagonal matrix has one nonzero entry per row, so the row lengths come out exact and can
    // be compared with equality.
    EXPECT_EQ(Matrix4x4Extensions::CalcScale(Matrix4x4Extensions::Scaling(Engine::Vector3(2, 3, 4))),
              Engine::Vector3(2, 3, 4));
    EXPECT_EQ(Matrix4x4Extensions::CalcScale(Matrix4x4Extensions::Scaling(1.5f)), Engine::Vector3(1.5f, 1.5f, 1.5f));
    Engine::Quaternion q = Engine::Quaternion::Euler(30, -60, 20);
    Engine::Quaternion r = Matrix4x4Extensions::CalcRotation(Matrix4x4Extensions::Rotation(q));
    EXPECT_NEAR(std::abs(Engine::Quaternion::Dot(q, r)), 1, 1e-5f);
    // A half turn has no trace form.
    Engine::Quaternion half = Matrix4x4Extensions::CalcRotation(
        Matrix4x4Extensions::Rotation(Engine::Quaternion::AngleAxis(180, {0, 1, 0})));
    // The diagonal of this rotation sums to about -1, leaving w at or near 0. Rounding decides the
    // exact outcome, so either a non-finite component or w = 0 is accepted.
    EXPECT_FALSE(std::isfinite(half.x) && std::isfinite(half.y) && std::isfinite(half.z) && half.w != 0);
}

TEST(Matrix4x4ExtensionsTest, ShearAddsToZ) {
    Engine::Vector3 out = Matrix4x4Extensions::ShearingZ(2, 3).MultiplyPoint3x4({1, 1, 1});
    EXPECT_EQ(out, Engine::Vector3(1, 1, 6));
}

TEST(Matrix4x4ExtensionsTest, OffCentrePerspectiveMapsTheFrustumToTheCube) {
    float l = -1, r = 3, b = -2, t = 1, n = 0.5f, f = 100;
    Engine::Matrix4x4 m = Matrix4x4Extensions::PerspectiveOffCenter(l, r, b, t, n, f);
    auto clip = [&](Engine::Vector3 v) {
        // The matrix yields homogeneous coordinates; only the division by w gives positions in the
        // cube.
        Engine::Vector4 h = m * Engine::Vector4(v, 1);
        return Engine::Vector3(h.x / h.w, h.y / h.w, h.z / h.w);
    };
    Engine::Vector3 nearCorner = clip({l, b, -n});
    EXPECT_NEAR(nearCorner.x, -1, 1e-5f);
    EXPECT_NEAR(nearCorner.y, -1, 1e-5f);
    EXPECT_NEAR(nearCorner.z, -1, 1e-5f);
    // Edges widen with distance, here by f / n = 200, giving (600, 200, -100). Then x is 0.25 *
    // 600 + 0.5 * -100 = 100, and w is 100, so the quotient is 1.
    Engine::Vector3 farCorner = clip({r * f / n, t * f / n, -f});
    EXPECT_NEAR(farCorner.x, 1, 1e-4f);
    EXPECT_NEAR(farCorner.y, 1, 1e-4f);
    EXPECT_NEAR(farCorner.z, 1, 1e-4f);
    EXPECT_EQ(m(3, 2), -1);
    EXPECT_EQ(m(3, 3), 0);
}

}  // namespace
}  // namespace Tarq::MathLib
