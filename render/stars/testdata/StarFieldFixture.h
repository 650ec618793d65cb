#pragma once
// The star field's tests: a fresh engine, the packaged objects database (the one the build made)
// as ObjectsDB, the packaged star field's scene under a root, and an engine camera at the
// observer's place as the sky core's viewer, drawing into a square offscreen target.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "framework/Dispatcher.h"
#include "framework/TestSupport.h"
#include "render/bodies/TextureProvider.h"
#include "resources/loader/AssetBundleLoader.h"
#include "resources/loader/EngineResourcesLoader.h"
#include "resources/loader/LodResourceCache.h"
#include "resources/loader/LodResourceLoader.h"
#include "resources/textures/TextureManager.h"
#include "render/stars/StarFieldScene.h"
#include "render/stars/StarShaders.h"
#include "render/trails/testdata/CameraViewer.h"
#include "sky/SkyCoreBase.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/catalogue/SQLiteObjectsDB.h"
#include "sky/catalogue/testdata/TestFolders.h"

namespace Tarq::Sky::Stars::Testing {

using MathLib::Vector3D;

class StarFieldTest : public Tarq::Testing::EngineTest {
protected:
    static constexpr int Side = 320;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(Side, Side);
        // An empty packaged folder: the build's generated data stands in for every file.
        Engine::Application::SetStreamingAssetsPath((folder.path() / "packaged").string());
        ObjectsDB::SetDatabase(std::make_unique<SQLiteObjectsDB>(
            SQLiteObjectsDB::Options{folder.path().string(), ZANDREL_OBJECTS_DB, [] { return false; }, {}}));
        Dispatcher::Instance()->Ensure();
        ResetLoaders();
        RegisterStarShaders();
        // Made after the engine's reset, which forgets every object.
        viewer.emplace(&target);
        SkyCoreBase::Instance().GetViewer = [this] { return &*viewer; };
        SkyCoreBase::Instance().GetProjectionHighQuality = [] { return false; };
        SkyCoreBase::Instance().GetSelectedObject = [] { return nullptr; };
        SkyCoreBase::Instance().GetNavigatorPosition = [] { return Vector3D::zero; };
    }
    void TearDown() override {
        ResetLoaders();
        SkyCoreBase::ResetForTesting();
        ObjectsDB::SetDatabase(nullptr);
        EngineTest::TearDown();
    }
    static void ResetLoaders() {
        TextureManager::ResetForTesting();
        LodResourceCache::ResetForTesting();
        AssetBundleLoader::ResetForTesting();
        EngineResourcesLoader::ResetForTesting();
        LodResourceLoader::ResetMainLoaderForTesting();
        Bodies::TextureProvider::ResetForTesting();
    }
    // Puts a file in the packaged folder's "catalogs".
    void PackageFile(const std::string& name, const std::string& bytes) {
        const auto path = folder.path() / "packaged" / "catalogs" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    ::CatalogueTest::TempFolder folder;
    Engine::RenderTexture target{Side, Side, 24, Engine::RenderTextureFormat::ARGB32};
    std::optional<Sky::Trails::Testing::CameraViewer> viewer;
};

}  // namespace Tarq::Sky::Stars::Testing
