#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"

namespace Engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        emitter = &GameObject::Create("Particle System Left");
        // Forward (+z) turned to world +x.
        emitter->transform().SetPosition({100, 0, 0});
        emitter->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        system = &emitter->AddComponent<ParticleSystem>();
        system->emissionRate = 10;
        system->startSpeed = 2;
        system->startLifetime = 5;
    }
    void TearDown() override { FrameLoop::Reset(); }
    static void Run(float seconds, float step = 0.25f) {
        for (float t = 0; t < seconds; t += step) FrameLoop::Step(step);
    }
    GameObject* emitter = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateWithItsStartSpeed) {
    ASSERT_TRUE(system->isPlaying());  // plays on awake
    Run(1);
    ASSERT_EQ(system->particleCount(), 10);
    // One particle every 0.1 s, each moving at 2 units per second along the emitter's forward:
    // the oldest has gone 1.8, the newest was born just now.
    std::vector<float> distances;
    for (const auto& p : system->particles()) {
        Vector3 world = system->WorldPosition(p);
        EXPECT_NEAR(p.velocity.magnitude(), 2, 1e-5);
        EXPECT_NEAR(world.y, 0, 1e-4);
        EXPECT_NEAR(world.z, 0, 1e-4);
        distances.push_back(world.x - 100);
    }
    std::sort(distances.begin(), distances.end());
    for (size_t i = 0; i < distances.size(); ++i) EXPECT_NEAR(distances[i], 0.2f * i, 1e-4) << i;

    // Particles die at the end of their lifetime: after 6 s those born in the first second are gone.
    Run(5);
    EXPECT_EQ(system->particleCount(), 50);
}

TEST_F(ParticleSystemTest, NewbornsTakeTheStartValuesOfTheirBirth) {
    system->startSpeed = 0;
    system->startSize = 1e-10f;
    Run(0.5);
    system->startSpeed = 0.02f;
    system->startSize = 5;
    Run(0.5);
    int still = 0, moving = 0;
    for (const auto& p : system->particles()) {
        if (p.startSize == 5) {
            ++moving;
            EXPECT_NEAR(p.velocity.magnitude(), 0.02f, 1e-6);
        } else {
            ++still;
            EXPECT_FLOAT_EQ(p.startSize, 1e-10f);
            EXPECT_EQ(system->WorldPosition(p).x, 100);
        }
    }
    EXPECT_EQ(still, 5);
    EXPECT_EQ(moving, 5);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectAndWorldOnesStay) {
    auto& worldObject = GameObject::Create("World");
    auto& worldSystem = worldObject.AddComponent<ParticleSystem>();
    worldSystem.simulationSpace = ParticleSystemSimulationSpace::World;
    worldSystem.startSpeed = 0;
    system->startSpeed = 0;
    Run(0.5);
    emitter->transform().SetPosition({200, 0, 0});
    worldObject.transform().SetPosition({0, 50, 0});
    Run(0.5);
    for (const auto& p : system->particles()) EXPECT_NEAR(system->WorldPosition(p).x, 200, 1e-4);
    int left = 0;
    for (const auto& p : worldSystem.particles()) left += worldSystem.WorldPosition(p).y == 0 ? 1 : 0;
    EXPECT_EQ(left, 5);  // born before the move, where the object was then
    EXPECT_EQ(worldSystem.particleCount(), 10);
}

TEST_F(ParticleSystemTest, StoppingInactiveAndFullSystemsEmitNothingNew) {
    system->maxParticles = 4;
    Run(1);
    EXPECT_EQ(system->particleCount(), 4);
    system->maxParticles = 1000;
    system->Clear();
    Run(0.5);
    EXPECT_EQ(system->particleCount(), 5);
    system->Stop();
    Run(1);
    EXPECT_EQ(system->particleCount(), 5);  // the living ones go on
    for (const auto& p : system->particles()) EXPECT_GE(system->WorldPosition(p).x, 102 - 1e-4);
    emitter->SetActive(false);
    system->Play();
    Run(1);
    EXPECT_EQ(system->particleCount(), 5);  // an inactive object does not simulate
}

}  // namespace
}  // namespace Engine
