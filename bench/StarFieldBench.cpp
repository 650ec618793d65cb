// links: render
// The star field: one offscreen frame of 640 x 640 toward Orion with the whole packaged sky (the
// 5,044 stars of the star layers, the 88 constellation figures of the star graph fully shown,
// and a marker for every deep-sky object), each iteration one frame of updates, the camera's
// rendering and the GPU's finish; and the build-time generation of "StarsIndex" and the layer
// meshes from the packaged objects database.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/MeshFile.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "framework/Dispatcher.h"
#include "framework/Paths.h"
#include "render/stars/DeepSpaceGameObject.h"
#include "render/stars/StarFieldBuilder.h"
#include "render/stars/StarFieldScene.h"
#include "render/stars/StarGraph.h"
#include "render/stars/StarShaders.h"
#include "render/trails/testdata/CameraViewer.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyUtils.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/catalogue/SQLiteObjectsDB.h"

namespace {

using namespace Tarq;
using namespace Tarq::Sky;

// Both benchmarks read this one file: the frame through the installed ObjectsDB, the generation
// directly through ReadStars.
std::string Database() { return Paths::GeneratedDataPath() + "/catalogs/objects.sqlite"; }

// Builds the sky once, warms it up, then times only the repeated frame. The setup goes through
// process-wide state (paths, database, viewer hooks, frame loop), which the last lines put back so
// that a later benchmark does not inherit it.
void FullFrame(benchmark::State& state) {
    Engine::FrameLoop::Reset();
    // Checked before the scratch folder, database and hooks exist, so this early return leaves
    // none of them to undo.
    if (!Engine::GraphicsDevice::Available()) {
        state.SkipWithError("no GL context");
        return;
    }
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const auto scratch = std::filesystem::temp_directory_path() / ("star-field-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    Engine::Application::SetPersistentDataPath(scratch.string());
    Engine::Application::SetStreamingAssetsPath((scratch / "packaged").string());
    Dispatcher::Instance()->Ensure();
    ObjectsDB::SetDatabase(std::make_unique<SQLiteObjectsDB>(
        SQLiteObjectsDB::Options{scratch.string(), Database(), [] { return false; }, {}}));
    Stars::RegisterStarShaders();
    constexpr int Side = 640;
    Engine::Screen::SetSize(Side, Side);
    Engine::RenderTexture target(Side, Side, 24, Engine::RenderTextureFormat::ARGB32);
    Trails::Testing::CameraViewer viewer(&target);
    viewer.camera.fieldOfView = 60;
    // The right ascension is in hours: 5.6 h is 5.6 x 15 = 84 degrees, which with declination 0
    // lies by Orion's belt.
    viewer.Look(MathLib::Vector3D::zero, SkyUtils::RaDecToWorld(5.6f, 0));
    // The hook holds the local viewer by reference, so it must not be called once this function
    // has returned.
    SkyCoreBase::Instance().GetViewer = [&] { return &viewer; };
    SkyCoreBase::Instance().GetProjectionHighQuality = [] { return false; };
    SkyCoreBase::Instance().GetSelectedObject = [] { return nullptr; };
    SkyCoreBase::Instance().GetNavigatorPosition = [] { return MathLib::Vector3D::zero; };

    auto& sky = Engine::GameObject::Create("Sky");
    Stars::StarFieldScene field(sky);
    std::vector<std::unique_ptr<Constellation>> constellations = ObjectsDB::ConstellationObjects();
    std::vector<Stars::StarGraph*> figures;
    for (const auto& c : constellations) {
        auto& graph = Engine::GameObject::Create(c->tag(), &sky).AddComponent<Stars::StarGraph>();
        graph.Set(*c);
        figures.push_back(&graph);
    }
    // One material and one quad serve every marker by pointer, so both locals must outlive the
    // last rendered frame.
    Engine::Material marker("Tarq/DeepSkyMarker");
    Engine::Mesh quad = Engine::Primitives::Quad();
    for (auto& dso : ObjectsDB::DeepSpaceObjects()) {
        auto& object = Engine::GameObject::Create(dso->name(), &sky);
        auto& point = Engine::GameObject::Create("point", &object);
        point.AddComponent<Engine::MeshFilter>().SetSharedMesh(&quad);
        point.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&marker);
        auto& drawn = object.AddComponent<Stars::DeepSpaceGameObject>();
        // The move empties the list's element, so the name has to be read before this line.
        drawn.dso = std::shared_ptr<DeepSpaceObject>(std::move(dso));
        drawn.point = &point;
    }
    // The figures fade in fully; shaders compile and meshes upload outside the timing.
    for (int i = 0; i < 25; ++i) {
        // The state is given before each step; 25 steps of 0.05 s make 1.25 s of simulated time
        // for the fade.
        for (auto* f : figures) f->UpdateParameters(true, false, 0);
        Engine::FrameLoop::Step(0.05);
    }
    viewer.camera.Render();
    // Waits for the warm-up's GPU work, which would otherwise run into the first timed iteration.
    Engine::GraphicsDevice::Finish();
    for (auto _ : state) {
        for (auto* f : figures) f->UpdateParameters(true, false, 0);
        Engine::FrameLoop::Step(0.05);
        viewer.camera.Render();
        // Without this wait an iteration could end with its commands merely queued, and the time
        // would miss the drawing.
        Engine::GraphicsDevice::Finish();
    }
    SkyCoreBase::ResetForTesting();
    // Dropped before the scratch folder is deleted, because the database was opened with that
    // folder in its options.
    ObjectsDB::SetDatabase(nullptr);
    Engine::FrameLoop::Reset();
    std::filesystem::remove_all(scratch);
}
BENCHMARK(FullFrame)->Unit(benchmark::kMillisecond);

// Each iteration repeats the whole path, reading the database included, and needs no GL context.
void StarsIndexGeneration(benchmark::State& state) {
    for (auto _ : state) {
        auto result = Stars::StarFieldBuilder::Build(Stars::StarFieldBuilder::ReadStars(Database()));
        benchmark::DoNotOptimize(Stars::StarFieldBuilder::IndexBytes(result.index));
        // Each layer is serialised to JSON text in memory; DoNotOptimize keeps the compiler from
        // discarding the unused result.
        for (const auto& layer : result.layers) benchmark::DoNotOptimize(Engine::MeshFile::ToJson(layer).dump());
    }
}
BENCHMARK(StarsIndexGeneration)->Unit(benchmark::kMillisecond);

}  // namespace
