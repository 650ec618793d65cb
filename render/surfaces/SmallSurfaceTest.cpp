// Where asteroids, dwarfs and comets take their mesh and texture from: their own model and
// texture from the local bundles and files, or the shared default sphere from the packaged data.
#include "render/surfaces/SmallSurface.h"

#include <gtest/gtest.h>

#include "framework/TestSupport.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "sky/PathManager.h"
#include "sky/SolarBaseObjects.h"

namespace Tarq::Sky {
namespace {

using SurfacesTest::SurfaceHost;

// An elliptical row with its own model and texture.
std::string OwnModelRow(int id, int type, const std::string& name) {
    std::string row = Sky::Testing::EllipticalRowSql(id, type, name);
    // The stock row must end in "0, 0);": those six characters become "1, 1);", which sets the
    // last two columns. Were the ending absent, rfind would return npos and replace would throw
    // std::out_of_range.
    row.replace(row.rfind("0, 0);"), 6, "1, 1);");
    return row;
}

// Runs the surfaces on registry objects read from a database of three elliptical rows: Eros and
// Tempel with their own model and texture, Ceres with neither. The path prefixes are fixed
// strings, so a test can spell out the full path it expects.
class SmallSurfaceTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registry.Initialize();
        PathManager::SmallSurfacePathPrefix = [] { return std::string("Small"); };
        PathManager::CometSurfacePathPrefix = [] { return std::string("CometsPrefix"); };
    }
    void TearDown() override {
        // The prefixes are static hooks that outlive the fixture, so they are emptied for the
        // tests that follow.
        PathManager::SmallSurfacePathPrefix = nullptr;
        PathManager::CometSurfacePathPrefix = nullptr;
        EngineTest::TearDown();
    }
    SolarObject* Body(SkyObjectType type, int id) {
        auto o = registry.SkyObject(type, id);
        // Null when the registry's object is no SolarObject. The raw pointer does not keep the
        // object alive.
        return dynamic_cast<SolarObject*>(o.get());
    }
    // The surface's loader after Init, the template's texture source being `templateTextures`.
    template <typename S>
    LodResourceLoaderObject& Configured(SolarObject* obj, ResourceSourceType templateTextures) {
        auto made = std::make_shared<SurfaceHost<S>>(obj);
        // Keeping the host in the fixture lets the returned loader reference outlive this call.
        hosts.push_back(made);
        auto& host = *made;
        auto& loader = host.surface->gameObject().template AddComponent<LodResourceLoaderObject>();
        // The loader and its texture source must be in place before Init, because ConfigureLoader
        // starts from the source it finds there.
        loader.texturesType = templateTextures;
        host.Init();
        return loader;
    }

    // Declared before the registry, so it is built first and destroyed after it.
    Sky::Testing::RegistryDatabase database{OwnModelRow(2000433, 7, "Eros") +
                                            Sky::Testing::EllipticalRowSql(2000001, 8, "Ceres") +
                                            OwnModelRow(1000500, 9, "Tempel")};
    SolarBaseObjects registry;
    std::vector<std::shared_ptr<void>> hosts;
};

TEST_F(SmallSurfaceTest, ABodyWithItsOwnModelAndTextureLoadsThemFromTheLocalData) {
    SolarObject* eros = Body(SkyObjectType::Asteroid, 2000433);
    ASSERT_NE(eros, nullptr);
    ASSERT_EQ(eros->ObjectModelType, ModelType::Custom);
    // Eros has a texture and packaged data is not forced, so the packaged file given here has to
    // come out as LocalFile.
    auto& loader = Configured<SmallSurface>(eros, ResourceSourceType::StreamingAssetsFile);
    EXPECT_EQ(loader.meshType, ResourceSourceType::LocalAssetBundle);
    EXPECT_EQ(loader.meshPath, "Small/Asteroids/" + eros->tag());
    EXPECT_EQ(loader.texturesType, ResourceSourceType::LocalFile);
    EXPECT_EQ(loader.texturesPath, "Small/Asteroids/" + eros->tag());
}

TEST_F(SmallSurfaceTest, ABodyWithoutModelOrTextureTakesThePackagedDefaultSphere) {
    SolarObject* ceres = Body(SkyObjectType::Dwarf, 2000001);
    ASSERT_NE(ceres, nullptr);
    // Ceres starts from a local bundle and, without a texture, moves to the packaged one; it stays
    // a bundle and does not become a file.
    auto& loader = Configured<SmallSurface>(ceres, ResourceSourceType::LocalAssetBundle);
    EXPECT_EQ(loader.meshType, ResourceSourceType::StreamingAssetsAssetBundle);
    EXPECT_EQ(loader.meshPath, "Planets/Default");
    EXPECT_EQ(loader.texturesType, ResourceSourceType::StreamingAssetsAssetBundle);
    EXPECT_EQ(loader.texturesPath, "Planets/Default");
    // Packaged data forced: even a body's own texture source turns packaged.
    PathManager::SetUseStreamingAssets(true);
    SolarObject* eros = Body(SkyObjectType::Asteroid, 2000433);
    auto& forced = Configured<SmallSurface>(eros, ResourceSourceType::LocalFile);
    // The switch is static and would reach other tests. The loader's fields are already written,
    // so it can go back before the checks.
    PathManager::SetUseStreamingAssets(false);
    EXPECT_EQ(forced.meshType, ResourceSourceType::StreamingAssetsAssetBundle);
    EXPECT_EQ(forced.texturesType, ResourceSourceType::StreamingAssetsFile);
}

TEST_F(SmallSurfaceTest, ACometsMeshAndTextureLiveUnderTheCometsPrefix) {
    SolarObject* comet = Body(SkyObjectType::Comet, 1000500);
    ASSERT_NE(comet, nullptr);
    auto& loader = Configured<CometSurface>(comet, ResourceSourceType::StreamingAssetsFile);
    EXPECT_EQ(loader.meshPath, "CometsPrefix/Comets/" + comet->tag());
    EXPECT_EQ(loader.texturesPath, "CometsPrefix/Comets/" + comet->tag());
    // The mesh source still comes from SmallSurface's step; CometSurface changes the paths alone.
    EXPECT_EQ(loader.meshType, ResourceSourceType::LocalAssetBundle);
}

}  // namespace
}  // namespace Tarq::Sky
