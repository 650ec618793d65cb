/*
 * Checks the storage layout, the TRS construction, the order of products, the inverse and both
 * projections. Expected values come from applying the steps separately or from corners whose image
 * is known, so a swapped index, sign or factor shows up as a wrong coordinate.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Matrix4x4Test, ElementsAreStoredColumnByColumn) {
    Matrix4x4 m;
    m(1, 3) = 7;
    EXPECT_EQ(m[1 + 4 * 3], 7);
    EXPECT_EQ(m.GetColumn(3).y, 7);
    EXPECT_EQ(m.GetRow(1).w, 7);
}

TEST(Matrix4x4Test, TRSMatchesScaleThenRotateThenTranslate) {
    Quaternion q = Quaternion::Euler(20, -40, 75);
    // An uneven scale with a negative component makes a wrong order of scale and rotation visible.
    Vector3 pos(1, 2, 3), scale(2, 0.5f, -1), p(0.3f, -0.7f, 1.5f);
    Matrix4x4 m = Matrix4x4::TRS(pos, q, scale);
    Vector3 want = pos + q * Vector3::Scale(p, scale);
    Vector3 got = m.MultiplyPoint3x4(p);
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
    Vector4 h = m * Vector4(p, 1);
    EXPECT_NEAR(h.z, want.z, 1e-5f);
    // Exact, because the bottom row is (0, 0, 0, 1) and the input w is 1.
    EXPECT_EQ(h.w, 1);
    Vector3 dir = m.MultiplyVector(p);
    // Taking pos away leaves the rotated and scaled part, which is all MultiplyVector applies.
    EXPECT_NEAR(dir.x, want.x - pos.x, 1e-5f);
}

TEST(Matrix4x4Test, ProductComposes) {
    Matrix4x4 t = Matrix4x4::TRS({5, 0, 0}, Quaternion::identity(), {1, 1, 1});
    Matrix4x4 s = Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {2, 2, 2});
    Vector3 p = (t * s).MultiplyPoint3x4({1, 1, 1});
    // Scaling first gives 1 * 2 + 5 = 7; the other order would give 12.
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(Matrix4x4::identity() * t, t);
}

}  // namespace
}  // namespace Engine

TEST(Matrix4x4Test, InverseUndoesAndProjectionsMapTheirVolumes) {
    using Engine::Matrix4x4;
    using Engine::Vector3;
    Matrix4x4 m = Matrix4x4::TRS(Vector3(1, -2, 3), Engine::Quaternion::Euler(20, 40, -10), Vector3(2, 0.5f, 3));
    Matrix4x4 product = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1 : 0, 1e-5) << r << "," << c;
    EXPECT_EQ(Matrix4x4::zero().inverse(), Matrix4x4::zero());  // singular: zero, not NaN
    // The orthographic volume's corners land on the clip cube's.
    Matrix4x4 o = Matrix4x4::Ortho(0, 4, 0, 2, -1, 1);
    // The far plane is at z = -zFar = -1, so this corner gets clip z 1.
    EXPECT_EQ(o.MultiplyPoint(Vector3(4, 2, -1)), Vector3(1, 1, 1));
    EXPECT_EQ(o.MultiplyPoint(Vector3(0, 0, 1)), Vector3(-1, -1, -1));
    // A point on the near plane at the top edge of a 90 degree view.
    Vector3 p = Matrix4x4::Perspective(90, 2, 1, 10).MultiplyPoint(Vector3(2, 1, -1));
    // At 90 degrees the cotangent is 1, so x is 2 / aspect = 1, and w is 1 at this depth.
    EXPECT_NEAR(p.x, 1, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
    EXPECT_NEAR(p.z, -1, 1e-6);
}
