// Where the model surfaces find their models, and how a mission model is shaded by where its
// parent body faces the Sun.
#include "render/surfaces/PrefabSurface.h"

#include <gtest/gtest.h>

#include "framework/TestSupport.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "sky/PathManager.h"

namespace Tarq::Sky {
namespace {

using SurfacesTest::SurfaceHost;

class PrefabSurfaceTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registry.Initialize();
        PathManager::AsteroidSurfacePathPrefix = [] { return std::string("P"); };
        PathManager::DwarfSurfacePathPrefix = [] { return std::string("Q"); };
        PathManager::MissionSurfacePathPrefix = [](const SolarObject&) { return std::string("PlanetsUpgrade"); };
    }
    void TearDown() override {
        PathManager::AsteroidSurfacePathPrefix = nullptr;
        PathManager::DwarfSurfacePathPrefix = nullptr;
        PathManager::MissionSurfacePathPrefix = nullptr;
        MissionSurface::ModelTagFunction = nullptr;
        EngineTest::TearDown();
    }
    // The source path the surface gives its loader, from the template's `path`.
    template <typename S>
    std::string Configured(const std::string& path, ResourceSourceType* type = nullptr) {
        SurfaceHost<S> host(registry.Earth());
        auto& loader = host.surface->gameObject().template AddComponent<PrefabResourceLoaderObject>();
        loader.sourcePath = path;
        host.surface->prefabLoader = &loader;
        host.Init();
        if (type) *type = loader.sourceType;
        EXPECT_TRUE(loader.LoadingComplete) << "the surface hears its model arrive";
        return loader.sourcePath;
    }

    Sky::Testing::RegistryDatabase database;
    SurfacesTest::SizedObjects registry;
    Trails::Testing::RegisteredObjects registered{registry};
};

TEST_F(PrefabSurfaceTest, SmallBodyModelsLiveUnderTheirPrefixes) {
    EXPECT_EQ(Configured<PrefabSurface>("A"), "A/Earth");
    EXPECT_EQ(Configured<AsteroidPrefabSurface>("A"), "P/A/Earth_");
    EXPECT_EQ(Configured<DefaultAsteroidPrefabSurface>("Models/A"), "P/Models/A/Default_Asteroid_");
    EXPECT_EQ(Configured<DefaultDwarfPrefabSurface>("D"), "Q/D/Default_Dwarf_");
}

TEST_F(PrefabSurfaceTest, MissionModelsComeFromTheirModelTagInTheLocalBundles) {
    ResourceSourceType type{};
    EXPECT_EQ(Configured<MissionSurface>("Missions", &type), "PlanetsUpgrade/Missions/Earth");
    EXPECT_EQ(type, ResourceSourceType::LocalAssetBundle);
    MissionSurface::ModelTagFunction = [](const MissionSolarObject*) { return std::string("Santa"); };
    EXPECT_EQ(Configured<MissionSurface>("Missions"), "PlanetsUpgrade/Santa/Santa");
}

TEST_F(PrefabSurfaceTest, AMissionModelIsShadedByWhereItsParentFacesTheSun) {
    MissionSurface surface;
    for (auto [dot, a, b] : {std::tuple{1.0, 0.2f, 0.8f}, {0.5, 0.2f, 0.8f}, {0.0, 0.35f, 0.65f}, {-0.5, 0.5f, 0.5f},
                             {-1.0, 0.5f, 0.5f}}) {
        const Engine::Vector2 s = surface.ShadowFor(dot);
        EXPECT_NEAR(s.x, a, 1e-6) << dot;
        EXPECT_NEAR(s.y, b, 1e-6) << dot;
    }
}

}  // namespace
}  // namespace Tarq::Sky
