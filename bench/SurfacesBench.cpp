// links: render resources satellites missions sky ephemeris sgp4 math framework services engine
// Body surfaces: one offscreen frame of 1280 x 720 with the Sun, the Moon, the eight planets as
// lit textured globes at the detail their pixels ask (the Earth with its night lights and clouds,
// Saturn with its rings and their shadow) and 150 spacecraft models in one batch (a draw for the
// bodies, one for the wings), every object's matrix and light direction written as the hosts
// write them each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "render/surfaces/ModelBatch.h"
#include "render/surfaces/RingShadow.h"
#include "render/surfaces/RingTextures.h"
#include "render/surfaces/SatelliteModel.h"
#include "render/surfaces/testdata/GlobeScene.h"

namespace {

using Engine::Vector3;
using Tarq::Sky::SurfacesTest::GlobeScene;
namespace Rings = Tarq::Sky::RingTextures;

struct Frame {
    GlobeScene scene{1280, 720, 50};
    std::unique_ptr<Engine::Mesh> ring, model;
    std::unique_ptr<Tarq::Sky::ModelBatch> batch;
    std::vector<Engine::Matrix4x4> craft;
    Vector3 sun{0, 0, 40};

    // batched: the craft in one batch and the globes at their level of detail; else as they were
    // drawn before, the peer: 150 objects of the body alone and every globe a 96 x 48 sphere.
    explicit Frame(bool batched) {
        scene.levelsOfDetail = batched;
        auto sunGlobe = scene.AddGlobe("Sun", sun, 3);
        sunGlobe.material->SetTexture("_MainTex", scene.Keep(Tarq::Sky::SurfacesTest::LoadDds("Planets/Main/Sun", 512)));
        sunGlobe.material->SetTexture("_LightingLut", nullptr);  // white: lit all round
        const char* planets[] = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Moon"};
        for (int i = 0; i < 9; ++i) {
            const float a = 0.6f * i;
            const Vector3 at = sun + Vector3(std::cos(a) * (6 + 2.5f * i), 0.6f * std::sin(3.0f * a), -std::sin(a) * 4);
            auto globe = scene.AddGlobe(planets[i], at, 0.5f + 0.12f * i);
            globe.material->SetTexture(
                "_MainTex", scene.Keep(Tarq::Sky::SurfacesTest::LoadDds(std::string("Planets/Main/") + planets[i], 512)));
            if (std::string(planets[i]) == "Earth") {
                globe.material->SetTexture("_NightTex", scene.Keep(Tarq::Sky::SurfacesTest::LoadDds("Planets/Night/Earth", 512)));
                globe.material->SetTexture("_CloudsTex", scene.Keep(Tarq::Sky::SurfacesTest::LoadDds("Planets/Clouds/Earth", 512)));
                globe.material->EnableKeyword("NIGHT_ON");
                globe.material->EnableKeyword("CLOUDS_ON");
                globe.material->SetVector("_NightColor", Engine::Vector4(4, 2, 1, 1));
            }
            if (std::string(planets[i]) == "Saturn") {
                const float r = 0.5f + 0.12f * i;
                globe.material->EnableKeyword("RINGSHADOW_ON");
                globe.material->SetVector("shadowValues", Tarq::Sky::RingShadow::ShadowValues(Rings::SaturnInner * 0.5f,
                                                                                             Rings::SaturnOuter * 0.5f, 1));
                globe.material->SetTexture("shadowTexture", scene.Keep(Rings::SaturnProfile()));
                ring = std::make_unique<Engine::Mesh>(Rings::Annulus(Rings::SaturnInner * r, Rings::SaturnOuter * r));
                auto disk = scene.Add("SaturnRings", ring.get(), "Sky/Ring");
                disk.object->transform().SetPosition(at);
                disk.material->SetTexture("_MainTex", scene.Keep(Rings::SaturnProfile()));
                disk.material->SetFloat("_OuterRadius", Rings::SaturnOuter * r);
            }
        }
        model = std::make_unique<Engine::Mesh>(Tarq::Sky::SatelliteModel::Mesh());
        for (int i = 0; i < 150; ++i) {
            const float a = 0.21f * i;
            const Vector3 at(std::cos(a) * 6, std::sin(a * 1.3f) * 3, 14 + std::sin(a) * 3);
            craft.push_back(Engine::Matrix4x4::TRS(at, Engine::Quaternion::identity(), Vector3(0.05f, 0.05f, 0.05f)));
            if (batched) continue;
            auto one = scene.Add("Satellite", model.get(), "Sky/Model");
            one.object->transform().SetPosition(at);
            one.object->transform().SetLocalScale(Vector3(0.05f, 0.05f, 0.05f));
            one.material->SetColor("_Color", Engine::Color(0.83f, 0.66f, 0.27f, 1));
        }
        if (!batched) return;
        // The craft as one batch in the world's frame: two draws (the body, the wings) for all 150.
        batch = std::make_unique<Tarq::Sky::ModelBatch>(*model);
        batch->Place(craft);
        auto craftDrawn = scene.Add("Satellites", &batch->mesh(), "Sky/Model");
        craftDrawn.material->SetColor("_Color", Engine::Color(0.83f, 0.66f, 0.27f, 1));
        scene.AddSubmeshMaterial(craftDrawn)->SetColor("_Color", Engine::Color(0.12f, 0.18f, 0.42f, 1));
    }
};

void RunFrames(benchmark::State& state, bool batched) {
    if (!Engine::GraphicsDevice::Available()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Frame frame(batched);
    for (auto _ : state) {
        // The craft are placed anew each frame, as their hosts move them.
        if (frame.batch) frame.batch->Place(frame.craft);
        frame.scene.Render(frame.sun);
        // The frame ends when the GPU has drawn it.
        Engine::GraphicsDevice::Finish();
    }
}

void BM_FrameOfTheSolarSystemAnd150Satellites(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_FrameOfTheSolarSystemAnd150Satellites)->Unit(benchmark::kMillisecond);

// The peer: the same frame with the finest sphere for every globe and a draw per craft (its body
// only, as one material drew it).
void BM_FrameAtFullDetailOneDrawPerCraft(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_FrameAtFullDetailOneDrawPerCraft)->Unit(benchmark::kMillisecond);

}  // namespace
