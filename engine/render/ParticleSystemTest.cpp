#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/testing/Pictures.h"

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

// Drawn as sprites, each particle is a square of its start size at the place the simulation gives
// it; between the squares the background shows.
TEST_F(ParticleSystemTest, EmittedParticlesAppearAsSpritesWhereTheSimulationPutsThem) {
    ASSERT_TRUE(GraphicsDevice::Available());
    constexpr int W = 160, H = 48;
    RenderTexture target(W, H, 24, RenderTextureFormat::ARGB32);
    Camera& camera = Testing::MakePixelCamera(&target, W, H, Color(0, 0, 1, 1));
    emitter->transform().SetPosition({12, 20, 0});
    emitter->transform().SetLocalScale({3, 3, 3});  // moves the particles, but leaves the sprites their size
    system->emissionRate = 4;
    system->startSpeed = 40;
    system->startSize = 6;
    system->startColor = Color(1, 0.5f, 0, 1);
    Material sprites(Shader::Find("Sprites/Default"));
    emitter->AddComponent<ParticleSystemRenderer>().SetSharedMaterial(&sprites);
    Run(1.2f, 0.3f);
    ASSERT_EQ(system->particleCount(), 4);
    camera.Render();
    Testing::SavePicture(target, "particles");

    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
    };
    const Color orange(1, 0.5f, 0, 1), blue(0, 0, 1, 1);
    std::vector<float> xs;
    for (const auto& p : system->particles()) {
        const Vector3 at = system->WorldPosition(p);
        EXPECT_FLOAT_EQ(at.y, 20);
        xs.push_back(at.x);
        const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
        for (auto [dx, dy] : {std::pair{0, 0}, {-2, -2}, {2, 2}, {-2, 2}, {2, -2}})
            EXPECT_TRUE(near(target.GetPixel(x + dx, y + dy), orange)) << "inside the sprite at x " << at.x;
        for (auto [dx, dy] : {std::pair{0, 5}, {0, -5}})
            EXPECT_TRUE(near(target.GetPixel(x + dx, y + dy), blue)) << "beside the sprite at x " << at.x;
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        EXPECT_NEAR(xs[i + 1] - xs[i], 30, 1e-3);  // 40 a second, one every 0.25 s, in the object's space of scale 3
        const int between = static_cast<int>(std::floor((xs[i] + xs[i + 1]) / 2));
        EXPECT_TRUE(near(target.GetPixel(between, 20), blue)) << "between the sprites at x " << between;
    }
    // Nothing ahead of the oldest particle.
    EXPECT_TRUE(near(target.GetPixel(static_cast<int>(xs.back()) + 6, 20), blue));
}

}  // namespace
}  // namespace Engine
