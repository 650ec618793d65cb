// links: engine
// One offscreen frame of 1280 x 720 on the software rasterizer: 1,000 textured quads (each its
// own renderer and transform, one shared texture and material), and 10,000 small sprites
// (alpha-blended, one shared atlas material). Each iteration renders the camera and waits
// for the GPU to finish.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"

using namespace Engine;

namespace {

Mesh QuadMesh() {
    Mesh m;
    m.vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
    m.uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    m.colors = {Color::white(), Color::white(), Color::white(), Color::white()};
    m.triangles = {0, 1, 2, 2, 1, 3};
    m.RecalculateBounds();
    return m;
}

void Frame(benchmark::State& state, const char* shader, int count, float size) {
    FrameLoop::Reset();
    if (!GraphicsDevice::Available()) {
        state.SkipWithError("no GL context");
        return;
    }
    RenderTexture target(1280, 720, 24, RenderTextureFormat::ARGB32);
    auto& eye = GameObject::Create("camera");
    eye.transform().SetPosition(Vector3(0, 0, -10));
    auto& camera = eye.AddComponent<Camera>();
    camera.targetTexture = &target;
    camera.clearFlags = CameraClearFlags::SolidColor;
    Texture2D atlas(64, 64, TextureFormat::RGBA32, true);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) atlas.SetPixel(x, y, Color(x / 63.0f, y / 63.0f, 0.5f, ((x ^ y) & 8) ? 1 : 0.5f));
    atlas.Apply();
    Material material{Shader::Find(shader)};
    material.SetTexture("_MainTex", &atlas);
    Mesh quad = QuadMesh();
    std::mt19937 random(1);
    std::uniform_real_distribution<float> x(-9, 9), y(-5, 5);
    for (int i = 0; i < count; ++i) {
        auto& o = GameObject::Create("quad");
        o.transform().SetPosition(Vector3(x(random), y(random), 0));
        o.transform().SetLocalScale(Vector3(size, size, size));
        o.AddComponent<MeshFilter>().SetSharedMesh(&quad);
        o.AddComponent<MeshRenderer>().SetSharedMaterial(&material);
    }
    camera.Render();  // compile and upload outside the timing
    GraphicsDevice::Finish();
    for (auto _ : state) {
        camera.Render();
        GraphicsDevice::Finish();
    }
    state.counters["draws"] = count;
    FrameLoop::Reset();
}

void BM_Frame1000TexturedDraws(benchmark::State& state) { Frame(state, "Unlit/Texture", 1000, 1.0f); }
BENCHMARK(BM_Frame1000TexturedDraws)->Unit(benchmark::kMillisecond);

void BM_Frame10000Sprites(benchmark::State& state) { Frame(state, "Sprites/Default", 10000, 0.3f); }
BENCHMARK(BM_Frame10000Sprites)->Unit(benchmark::kMillisecond);

}  // namespace
