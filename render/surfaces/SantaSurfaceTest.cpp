// The seasonal model's particle trails: found below the model, then
// sized by the model's scale and switched together.
#include "render/surfaces/SantaSurface.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "framework/TestSupport.h"

namespace Tarq::Sky {
namespace {

// Builds the node tree by hand, with the names the component searches for. The left and right
// pointers stay null until MakeModel runs, and let a test check that the component found these
// very systems.
class SantaSurfaceTest : public Tarq::Testing::EngineTest {
protected:
    // A loaded model: a root, the node scaled 50 (its parent 2 x 25), and the two systems.
    void MakeModel(Engine::GameObject& under) {
        auto& root = Engine::GameObject::Create("Model", &under);
        root.transform().SetLocalScale(Engine::Vector3(2, 2, 2));
        // The node sits one level below the root, so finding it takes the recursive search.
        auto& node = Engine::GameObject::Create(SantaSurface::ModelNodeName, &root);
        node.transform().SetLocalScale(Engine::Vector3(25, 25, 25));
        node.AddComponent<Engine::MeshRenderer>();
        left = &Engine::GameObject::Create("Particle System Left", &node).AddComponent<Engine::ParticleSystem>();
        right = &Engine::GameObject::Create("Particle System Right", &node).AddComponent<Engine::ParticleSystem>();
    }
    Engine::ParticleSystem* left = nullptr;
    Engine::ParticleSystem* right = nullptr;
};

TEST_F(SantaSurfaceTest, WithoutTheModelNodeTheComponentStaysIdle) {
    auto& o = Engine::GameObject::Create("Mission");
    auto& santa = o.AddComponent<SantaSurface>();
    // The search is repeated in each frame; three of them show that failing again does no harm.
    Frames(3);
    EXPECT_FALSE(santa.santaModelGameObject);
}

TEST_F(SantaSurfaceTest, TrailsFollowTheModelsScaleAndTheFlag) {
    auto& o = Engine::GameObject::Create("Mission");
    // The model exists before the component is added, so the first frame already finds it.
    MakeModel(o);
    auto& santa = o.AddComponent<SantaSurface>();
    Frames(1);
    ASSERT_TRUE(santa.santaModelGameObject);
    EXPECT_NE(santa.santaModelRenderer.get(), nullptr);
    EXPECT_EQ(santa.leftParticleSystem.get(), left);
    EXPECT_EQ(santa.rightParticleSystem.get(), right);
    Frames(1);
    for (Engine::ParticleSystem* p : {left, right}) {
        EXPECT_FLOAT_EQ(p->startSpeed, 0.02f);
        // A tenth of the combined scale: 0.1 x 2 x 25 = 5.
        EXPECT_NEAR(p->startSize, 5, 1e-4);
    }
    santa.particlesEnabled = false;
    // The flag is read only in Update, so a change needs a frame to take effect.
    Frames(1);
    EXPECT_FALSE(left->gameObject().activeSelf());
    EXPECT_FALSE(right->gameObject().activeSelf());
    santa.particlesEnabled = true;
    // Only the children were switched off; the component's own object still updates and can bring
    // them back.
    Frames(1);
    EXPECT_TRUE(left->gameObject().activeSelf());
    EXPECT_TRUE(right->gameObject().activeSelf());
}

}  // namespace
}  // namespace Tarq::Sky
