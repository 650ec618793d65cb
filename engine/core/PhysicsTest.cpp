#include "engine/core/Physics.h"

#include <gtest/gtest.h>

#include "engine/core/Collider.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"

namespace Engine {
namespace {

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Reset(); }
    void TearDown() override { FrameLoop::Reset(); }

    static SphereCollider& Sphere(const char* name, Vector3 at, float radius) {
        auto& object = GameObject::Create(name);
        object.transform().SetPosition(at);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        return sphere;
    }
};

TEST_F(PhysicsTest, TheNearerOfTwoSpheresIsHitAndNothingPastTheMaximumDistance) {
    // The far one is registered first: the order of registration does not choose the hit.
    SphereCollider& far = Sphere("far", {0, 0, 20}, 1);
    SphereCollider& near = Sphere("near", {0, 0, 10}, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 9, 1e-5);
    EXPECT_NEAR(hit.point.z, 9, 1e-5);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 8.9f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 9.1f));
    // Pointing away, or passing beside both, hits nothing; a zero direction hits nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
    EXPECT_FALSE(Physics::Raycast({0, 1.01f, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));

    // Starting inside the near sphere: the ray leaves it and hits the far one.
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &far);
    EXPECT_NEAR(hit.distance, 9, 1e-5);
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformAndTakePartOnlyWhileActive) {
    SphereCollider& sphere = Sphere("ball", {0, 0, 10}, 1);
    auto& parent = GameObject::Create("parent");
    sphere.gameObject().SetParent(&parent);
    parent.transform().SetLocalScale({1, 3, 1});  // the radius follows the largest scale factor
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7, 1e-4);

    sphere.gameObject().transform().SetPosition({0, 50, 10});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({0, 50, 0}, {0, 0, 1}));

    sphere.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 50, 0}, {0, 0, 1}));
    sphere.SetEnabled(true);
    parent.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 50, 0}, {0, 0, 1}));
    parent.SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 50, 0}, {0, 0, 1}));
    GameObject::DestroyImmediate(&parent);
    EXPECT_FALSE(Physics::Raycast({0, 50, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::colliders().empty());
}

TEST_F(PhysicsTest, TheLayerMaskChoosesTheColliders) {
    SphereCollider& sphere = Sphere("ball", {0, 0, 10}, 1);
    sphere.gameObject().SetLayer(Physics::IgnoreRaycastLayer);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::Infinity, Physics::AllLayers));
    sphere.gameObject().SetLayer(8);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::Infinity, 1 << 9));
}

TEST_F(PhysicsTest, ABoxIsHitOnTheFaceItsTurnedAndScaledShapeShowsTheRay) {
    auto& object = GameObject::Create("box");
    auto& box = object.AddComponent<BoxCollider>();
    object.transform().SetPosition({0, 0, 10});
    object.transform().SetLocalScale({1, 1, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 8, 1e-4);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);

    // Turned a quarter about x, the long side stands along y: the near face is at z = 9.5.
    object.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.5, 1e-4);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);
    EXPECT_TRUE(Physics::Raycast({0, 1.9f, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::Raycast({0, 2.1f, 0}, {0, 0, 1}));
    // From above, along -y, the ray meets the top face at y = 2.
    ASSERT_TRUE(Physics::Raycast({0, 10, 10}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-4);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);
    // The box's own centre and size count in its local space.
    box.center = Vector3(0, 0, -0.25f);  // local z is world -y: the box now spans y from -1 to 3
    ASSERT_TRUE(Physics::Raycast({0, 10, 10}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 7, 1e-4);
}

}  // namespace
}  // namespace Engine
