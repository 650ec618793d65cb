#pragma once
// The application core's tests: a fresh engine per test with the dispatcher, the real solar
// system from a fixture objects database, the clock pinned near the element sets' epoch, a
// catalogue server on 127.0.0.1 and service states that name it (or no server), and the element
// sets of a few bright satellites (the ISS among them).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/SupportedLanguages.h"
#include "app/core/AppTrackingHelper.h"
#include "app/core/States.h"
#include "framework/Device.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/UtilsDisplay.h"
#include "engine/assets/Resources.h"
#include "missions/MissionCatalogue.h"
#include "render/bodies/SurfaceLoader.h"
#include "render/surfaces/CoronaSurface.h"
#include "render/surfaces/HaloSurface.h"
#include "resources/loader/AssetBundleLoader.h"
#include "resources/loader/EngineResourcesLoader.h"
#include "resources/loader/LodResourceCache.h"
#include "resources/loader/LodResourceLoader.h"
#include "resources/textures/TextureManager.h"
#include "satellites/catalogue/testdata/CatalogueServer.h"
#include "sky/SolarConstructor.h"
#include "sky/TimeManager.h"
#include "sky/testdata/RegistryFixture.h"

namespace AppTest {

using Json = CatalogueClientTest::Json;
using CatalogueClientTest::CategoryPage;
using CatalogueClientTest::SatelliteNode;

constexpr double SnapshotNoon = 2460877.0;  // 2025-07-20 12:00 UTC, hours after the ISS's epoch
constexpr int Iss = 25544;

// The element sets of app/core/testdata/tles.txt, the ISS among them.
inline std::vector<Sgp4::Tle> Tles() { return SatellitesTest::ReadTles("core/testdata/tles.txt"); }
inline Sgp4::Tle IssTle() { return SatellitesTest::FindTle("core/testdata/tles.txt", Iss); }
// The satellite nodes of the element sets, each with its NORAD number as id.
inline std::vector<Json> Nodes(const std::vector<Sgp4::Tle>& tles) {
    std::vector<Json> nodes;
    for (const auto& tle : tles) nodes.push_back(SatelliteNode(tle));
    return nodes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class AppTestBase : public CatalogueClientTest::CatalogueTestBase {
protected:
    void SetUp() override {
        CatalogueTestBase::SetUp();
        // The application finds the build's plugins before it draws any sky (the Main scene's
        // engine parts): the tiles' decoder, made once a run, would stay without its library.
        if (const char* plugins = std::getenv("ZANDREL_PLUGIN_DIR")) setenv("ZANDREL_PLUGIN_PATH", plugins, 0);
        // The device's density and the pixel scale are read afresh for this test's screen.
        Tarq::Device::ResetForTesting();
        Tarq::UtilsDisplay::ResetPixelScale();
        Tarq::Sky::TimeManager::SetInstance(
            std::make_unique<Tarq::Sky::TimeManager>([] { return SnapshotNoon; }, [] { return 0.0; }));
        Tarq::Zandrel::States::ResetForTesting();
        // The application's languages, as the application sets them at start.
        Tarq::Localization::SetSupportedLanguagesHolder(
            [] { return std::optional(Tarq::Zandrel::SupportedLanguages::supportedLanguages); });
    }
    void TearDown() override {
        Tarq::Zandrel::States::ResetForTesting();
        Tarq::Sky::TimeManager::SetInstance(nullptr);
        Tarq::Sky::SolarConstructor::ResetForTesting();
        // The missions layer, when a test installed it (the Main scene does), is gone again.
        Tarq::Sky::SolarConstructor::Missions = {};
        Tarq::Sky::MissionCatalogue::Reset();
        // The tracking question is asked once a run; the Main scene asks it.
        Tarq::Zandrel::AppTrackingHelper::ResetForTesting();
        // The Sun's corona and halo build their shared plane meshes once, with as many planes as
        // this test's high-quality setting gave: the next corona is built for its own.
        Tarq::Sky::CoronaSurface::planeMesh.reset();
        Tarq::Sky::HaloSurface::planeMesh.reset();
        // A body drawn without the Main scene's components leaves templates that cannot make its
        // surfaces: the next test loads them afresh.
        Tarq::Sky::Bodies::SurfaceLoader::ResetForTesting();
        Engine::Resources::ResetForTesting();
        Tarq::TextureManager::ResetForTesting();  // its textures were this test's
        // Loads still in flight at the test's end went with its dispatcher's queue, but the
        // loaders still list them as running: a later test's load of the same asset (the Sun's
        // light, which the Earth's material waits for) would join one that never ends.
        Tarq::LodResourceCache::ResetForTesting();
        Tarq::AssetBundleLoader::ResetForTesting();
        Tarq::EngineResourcesLoader::ResetForTesting();
        Tarq::LodResourceLoader::ResetMainLoaderForTesting();
        // The releases these resets posted belong to the world just reset (run in the next test,
        // they would post again to a dispatcher not yet made, an error in that test's log).
        Tarq::Dispatcher::ClearQueueForTesting();
        CatalogueTestBase::TearDown();
    }
    std::string PersistentFile(const std::string& name) const {
        return (std::filesystem::path(Engine::Application::persistentDataPath()) / name).string();
    }

    Tarq::Sky::Testing::RegistryDatabase db;
};

}  // namespace AppTest
