// Where the model surfaces find their models, and how a mission model is shaded by where its
// parent body faces the Sun.
#include "render/surfaces/PrefabSurface.h"

#include <gtest/gtest.h>

#include "framework/TestSupport.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "ephemeris/legs/StationaryBodyMath.h"
#include "sky/InfoState.h"
#include "sky/PathManager.h"
#include "sky/SolarOrbit.h"

namespace Tarq::Sky {
namespace {

using SurfacesTest::SurfaceHost;

// Installs short, recognisable prefixes so that an expected path shows which hook supplied each
// part.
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
        // The hooks are static and outlive a test, so they are cleared here; ModelTagFunction is
        // included because one test installs it.
        PathManager::AsteroidSurfacePathPrefix = nullptr;
        PathManager::DwarfSurfacePathPrefix = nullptr;
        PathManager::MissionSurfacePathPrefix = nullptr;
        MissionSurface::ModelTagFunction = nullptr;
        EngineTest::TearDown();
    }
    // The source path the surface gives its loader, from the template's `path`.
    template <typename S>
    std::string Configured(const std::string& path, ResourceSourceType* type = nullptr) {
        // The host owns the loader component, so the path is returned as a copy, made before the
        // host is destroyed.
        SurfaceHost<S> host(registry.Earth());
        auto& loader = host.surface->gameObject().template AddComponent<PrefabResourceLoaderObject>();
        // Path and loader have to be in place before Init, which is where the surface rewrites
        // them.
        loader.sourcePath = path;
        host.surface->prefabLoader = &loader;
        host.Init();
        if (type) *type = loader.sourceType;
        EXPECT_TRUE(loader.LoadingComplete) << "the surface hears its model arrive";
        return loader.sourcePath;
    }

    Sky::Testing::RegistryDatabase database;
    SurfacesTest::SizedObjects registry;
    // Built from `registry`, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    Trails::Testing::RegisteredObjects registered{registry};
};

// Covers the tag appended by the base, the prefix and "_" added for an asteroid, and the two
// defaults, where the tag "Earth" is dropped again in favour of a fixed name.
TEST_F(PrefabSurfaceTest, SmallBodyModelsLiveUnderTheirPrefixes) {
    EXPECT_EQ(Configured<PrefabSurface>("A"), "A/Earth");
    EXPECT_EQ(Configured<AsteroidPrefabSurface>("A"), "P/A/Earth_");
    EXPECT_EQ(Configured<DefaultAsteroidPrefabSurface>("Models/A"), "P/Models/A/Default_Asteroid_");
    EXPECT_EQ(Configured<DefaultDwarfPrefabSurface>("D"), "Q/D/Default_Dwarf_");
}

TEST_F(PrefabSurfaceTest, MissionModelsComeFromTheirModelTagInTheLocalBundles) {
    ResourceSourceType type{};
    // With no tag function installed, Earth falls back to its own tag, which becomes the last path
    // part.
    EXPECT_EQ(Configured<MissionSurface>("Missions", &type), "PlanetsUpgrade/Missions/Earth");
    EXPECT_EQ(type, ResourceSourceType::LocalAssetBundle);
    MissionSurface::ModelTagFunction = [](const MissionSolarObject*) { return std::string("Santa"); };
    // The first "Santa" replaces the folder "Missions"; the second is the model tag itself.
    EXPECT_EQ(Configured<MissionSurface>("Missions"), "PlanetsUpgrade/Santa/Santa");
}

TEST_F(PrefabSurfaceTest, TheGroundOfALandedMissionFadesInOverTheEndOfTheFlight) {
    // A lander resting on a comet whose name holds a "/".
    BaseSolarObject comet("67P/C-G", 2);
    // The orbit refers to the comet by plain pointer, so the comet is declared first and outlives
    // both the orbit and the mission.
    auto lander = std::make_shared<SolarOrbit>(
        "on the comet", &comet, SolarOrbit::OrbitType::Stationary,
        std::make_shared<Astronomy::StationaryBodyMath>(registry.Earth()->baseObject()->orbits.front()->bodyMath, 10, 20, 1),
        false, 0);
    SolarObject mission(5001, SkyObjectType::Mission, "Philae",
                        std::make_unique<BaseSolarObject>("Philae", BaseSolarObject::OrbitList{lander}, 0.001), false);
    // Needed only while Init configures the loader. It is cleared right after, because TearDown
    // does not reset this hook.
    PathManager::FakelandSurfacePathPrefix = [](const SolarObject&) { return std::string("PlanetsUpgrade"); };
    SurfaceHost<FakeLandSurface> host(&mission);
    auto& loader = host.surface->gameObject().AddComponent<PrefabResourceLoaderObject>();
    loader.sourcePath = "Land";
    host.surface->prefabLoader = &loader;
    host.Init();
    PathManager::FakelandSurfacePathPrefix = nullptr;
    EXPECT_EQ(loader.sourcePath, "PlanetsUpgrade/Land/67P_C-G");
    EXPECT_EQ(loader.sourceType, ResourceSourceType::LocalAssetBundle);
    // The name begins with "67", so the default 0.98 has been replaced.
    EXPECT_FLOAT_EQ(host.surface->StartShift, 0.7f);
    // The info view flying to the mission: 85 % of the way is half the fade.
    InfoState::skyObject = &mission;
    InfoState::FlyProgress = 0.85f;
    EXPECT_FLOAT_EQ(host.surface->FlyShift(), 0.85f);
    // The current target must be cleared first, since FlyShift checks it before the previous one
    // and would still return 0.85. Clearing both pointers also keeps InfoState from referring to
    // this local mission after the test.
    InfoState::skyObject = nullptr;
    InfoState::prevSkyObject = &mission;
    // 1 - 0.85f is rounded in float, hence a tolerance.
    EXPECT_NEAR(host.surface->FlyShift(), 0.15f, 1e-6);
    InfoState::prevSkyObject = nullptr;
    EXPECT_FLOAT_EQ(host.surface->FlyShift(), 0);
}

// Two nested parts show that the values reach renderers at any depth, not just the model's root.
TEST_F(PrefabSurfaceTest, EveryPartOfTheLoadedModelGetsTheLightTheColourAndTheKeywords) {
    SurfaceHost<PrefabSurface> host(registry.Earth(), "Sky/Model");
    auto& loader = host.surface->gameObject().AddComponent<PrefabResourceLoaderObject>();
    host.surface->prefabLoader = &loader;
    // Placed on the z axis, so the expected light direction has z = 1.
    host.provider->lightPosition = MathLib::Vector3D(0, 0, 1000);
    host.Init();
    // A model of two parts, one inside the other.
    Engine::Material partMaterial("Sky/Model");
    auto& model = Engine::GameObject::Create("Model", &host.surface->gameObject());
    auto& inner = Engine::GameObject::Create("Antenna", &model);
    for (Engine::GameObject* part : {&model, &inner})
        part->AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&partMaterial);
    // Assigned by hand after Init, so no loading callback runs and the test has to call
    // UpdateMaterial itself.
    loader.lodGameObject = &model;
    host.surface->keywordsOn = {"COLOR_POST_EFFECT_ON"};
    host.surface->mainColor = Engine::Color(1, 0.5f, 0.25f, 1);
    host.surface->SetOpacity(0.5f);
    host.surface->UpdateMaterial();
    for (Engine::GameObject* part : {&model, &inner}) {
        Engine::Material* m = part->GetComponent<Engine::MeshRenderer>()->material();
        EXPECT_NEAR(m->GetVector("_LightDir").z, 1, 1e-6) << part->name();
        EXPECT_FLOAT_EQ(m->GetColor("_Color").g, 0.5f) << part->name();
        // Opacity scales alpha alone: 1 * 0.5 = 0.5, while the green checked above is mainColor's
        // own 0.5.
        EXPECT_FLOAT_EQ(m->GetColor("_Color").a, 0.5f) << part->name();
        EXPECT_TRUE(m->IsKeywordEnabled("COLOR_POST_EFFECT_ON")) << part->name();
    }
}

// ShadowFor depends only on the two public intensity pairs, so no host or parent body is needed.
// The cases take both clamped ends, the exact limits at 0.5 and -0.5, and the midpoint.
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
