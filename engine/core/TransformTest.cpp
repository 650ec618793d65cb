/*
 * Checks how a child object's pose combines with its parent's, and how world setters, reparenting
 * and look-at write back into the local values. Each test starts from a new parent and child made
 * by the fixture. Expected vectors are worked out by hand and compared with a tolerance, since the
 * rotations bring float rounding.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"

namespace Engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Members are initialised in declaration order, so parent must stay above child, which is created
// under it.
struct TransformTest : ::testing::Test {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent);
    ~TransformTest() override { GameObject::DestroyImmediate(&parent); }
};

TEST_F(TransformTest, ChildComposesWithItsParentsTranslationRotationAndScale) {
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::AngleAxis(90, {0, 1, 0}));  // +z turns to +x
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // The offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by 10 to give
    // (12, 0, 0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    // The inverse undoes the composition.
    ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint({3, -4, 5})), {3, -4, 5}, 1e-4f);
    // (12, 0, 0) is the child's own origin in world space, so it maps back to zero.
    ExpectNear(child.transform().worldToLocalMatrix().MultiplyPoint3x4({12, 0, 0}), {0, 0, 0});
}

TEST_F(TransformTest, WorldSettersWriteTheLocalValuesThatGiveThem) {
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalRotation(Quaternion::AngleAxis(30, {1, 0, 0}));
    Quaternion want = Quaternion::AngleAxis(75, {0, 0, 1});
    child.transform().SetPositionAndRotation({-5, 4, 2}, want);
    ExpectNear(child.transform().position(), {-5, 4, 2});
    // A quaternion and its negation are the same rotation, so a dot product of -1 is as good a
    // match as 1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(child.transform().rotation(), want)), 1.0f, 1e-5f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
    GameObject& other = GameObject::Create("other", &parent);
    other.transform().SetLocalPosition({0, 5, 0});
    child.transform().SetLocalPosition({1, 0, 0});
    child.transform().SetParent(&other.transform(), true);
    ExpectNear(child.transform().position(), {1, 0, 0});
    // The new parent sits at (0, 5, 0), so staying at world (1, 0, 0) takes a local y of -5.
    ExpectNear(child.transform().localPosition(), {1, -5, 0});
    child.transform().SetParent(&parent.transform(), false);
    // Passing false leaves the local values alone, so this time the world position is what
    // changes.
    ExpectNear(child.transform().localPosition(), {1, -5, 0});
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
    child.transform().SetLocalPosition({1, 1, 1});
    // The target lies 10 units along -z from the child's position, so forward must be (0, 0, -1).
    child.transform().LookAt({1, 1, -9});
    ExpectNear(child.transform().forward(), {0, 0, -1});
    ExpectNear(child.transform().up(), {0, 1, 0});
    // Straight up: forward still points there, up is some perpendicular.
    child.transform().LookAt({1, 9, 1});
    ExpectNear(child.transform().forward(), {0, 1, 0});
    EXPECT_NEAR(Vector3::Dot(child.transform().up(), {0, 1, 0}), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace Engine
