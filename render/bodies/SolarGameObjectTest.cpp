/*
 * Checks how the solar-object component builds, switches and releases its two hosts, and what the
 * body provider answers, against a viewer whose pixel size and visibility are set by hand. A test
 * makes an object with Body, wraps it with Make, runs Frames and then reads which host is active,
 * its opacity and the load and unload counters of the test surface. The viewer, the selection, the
 * sorter and the objects database are process-wide hooks that the tests swap for their own. The
 * sorter is created in the fixture but not installed, so a test that needs sorted bodies installs
 * it before calling Make.
 */
#include "render/bodies/SolarGameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/platform/Screen.h"
#include "render/bodies/BodyComponents.h"
#include "render/bodies/PointBody.h"
#include "render/bodies/SkyCore.h"
#include "render/bodies/SolarBody.h"
#include "render/bodies/SolarBodyProvider.h"
#include "render/bodies/testdata/BodiesTestSupport.h"
#include "sky/SolarOrbit.h"
#include "sky/catalogue/FakeObjectsDB.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/testdata/TestSky.h"

namespace Tarq::Sky::Bodies {
namespace {

using Testing::TestSurface;

// A viewer whose apparent size and visibility the test sets.
class SizedViewer : public Sky::Testing::TestViewer {
public:
    // Body sets the smallest allowed size to 1, so this default of 10 gives a surface, while the
    // tests use 0.5 to get a point.
    float pixels = 10;
    bool visible = true;
    // The object is ignored: bodies that share this viewer have the same apparent size, and a
    // changed field counts from the next call.
    float PixelSize(const SkyObject&) const override { return pixels; }
    bool IsVisible(const SkyObject&) const override { return visible; }
};

// A body on a circle about a still centre.
std::shared_ptr<SolarObject> Body(int id, SkyObjectType type, const std::string& name) {
    // The model receives the centre's address, so the centre is static and outlives the bodies
    // that the tests create.
    static BaseSolarObject centre("Centre", 109);
    auto model = std::make_unique<BaseSolarObject>(name, std::make_shared<Trails::Testing::CircleBodyMath>(100, 687),
                                                   &centre, 1, true, 0);
    auto obj = std::make_shared<SolarObject>(id, type, name, std::move(model), false);
    // This is the limit the viewer's pixels are measured against: 0.5 falls below it and shows the
    // point, 10 and 50 lie above it.
    obj->MinAllowablePixelSize = 1;
    return obj;
}

// Shared scene for the component tests. It owns the viewer and holds a plain pointer to the sorter
// component, which belongs to its "camera" scene object.
class SolarGameObjectTest : public Testing::BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        RegisterBodyComponents();
        // The name must match the one Solid() looks up, since that helper casts the surface found
        // to TestSurface to read its counters.
        Testing::RegisterTestSurface("Solid");
        // The environment variable takes precedence over the compiled-in folder. getenv gives null
        // when it is unset, and a std::string must not be built from null, hence the choice in the
        // next statement.
        const char* root = std::getenv("ZANDREL_SOURCE_DIR");
        Engine::Resources::SetFolder(std::string(root ? root : ZANDREL_SOURCE_DIR_DEFAULT) +
                                     "/render/bodies/testdata/Resources");
        // The getter returns the fixture's own viewer by address, so a test changes pixels or
        // visible in the middle of a run without installing anything again.
        SkyCoreBase::Instance().GetViewer = [this] { return &viewer; };
        Engine::Screen::SetSize(1000, 500);
        sorterObject = &Engine::GameObject::Create("camera").AddComponent<TransparentSorter>();
    }
    // Puts the component on a new scene object and builds its hosts at once. The component is
    // given only the object's address, so the caller keeps the object alive for as long as frames
    // run.
    SolarGameObject& Make(SolarObject& obj) {
        auto& component = Engine::GameObject::Create("solar").AddComponent<SolarGameObject>();
        component.Create(&obj);
        return component;
    }
    // An absent host counts as inactive. A false result therefore doesn't prove that the host
    // exists, which is why several tests assert the host first.
    static bool Active(const Engine::Ref<BaseBody>& b) { return b && b->gameObject().activeSelf(); }
    // Needs an existing host with a "Solid" surface of the test type, because the result of the
    // cast is dereferenced directly.
    static TestSurface& Solid(const Engine::Ref<BaseBody>& b) { return *dynamic_cast<TestSurface*>(b->GetSurface("Solid")); }

    SizedViewer viewer;
    TransparentSorter* sorterObject = nullptr;
    TransparentSorter& sorter() { return *sorterObject; }
};

// Covers the three naming rules apart from any scene: the tag-dependent surface name, the fallback
// by type and the point name.
TEST_F(SolarGameObjectTest, TemplateNamesFollowTheTagAndType) {
    using T = SkyObjectType;
    struct Case {
        T type;
        const char* tag;
        bool hiEarth;
        const char* surface;
    };
    // Tag and type both count. "Ceres" as an asteroid gives "Asteroid", yet as a dwarf it gives
    // "DefaultDwarfWithPrefab"; "Earth" changes between "EarthLow" and "Earth" with the hiEarth
    // switch alone.
    for (const Case& c : {Case{T::Planet, "Earth", false, "EarthLow"}, Case{T::Planet, "Earth", true, "Earth"},
                          Case{T::Planet, "Sun", false, "SunLow"}, Case{T::Comet, "67P/Churyumov", true, "CometWithPrefab"},
                          Case{T::Comet, "9P/Tempel", true, "CometWithPrefab"},
                          Case{T::Asteroid, "Bennu", true, "AsteroidWithPrefab"},
                          Case{T::Asteroid, "Ceres", true, "Asteroid"},
                          Case{T::Asteroid, "Pallas", true, "DefaultAsteroidWithPrefab"},
                          Case{T::Dwarf, "Makemake", true, "Makemake"},
                          // The dwarf rule runs after the Ceres rule.
                          Case{T::Dwarf, "Ceres", true, "DefaultDwarfWithPrefab"},
                          Case{T::Dwarf, "Quaoar", true, "DefaultDwarfWithPrefab"},
                          Case{T::Planet, "Mars", false, "Mars"}}) {
        VisualState::SupportHiEarth = [&] { return c.hiEarth; };
        auto obj = Body(1, c.type, c.tag);
        // A missing name turns into "-", which no row expects, so it shows up as an ordinary
        // mismatch together with the tag.
        EXPECT_EQ(SolarGameObject::SurfaceBodyName(*obj).value_or("-"), c.surface) << c.tag;
    }
    auto hidden = Body(1, T::Planet, "Mars");
    // The same tag and type gave "Mars" in the table above, so the empty result comes from this
    // flag alone.
    hidden->IsSelectable = false;
    EXPECT_FALSE(SolarGameObject::SurfaceBodyName(*hidden));

    struct Fallback {
        T type;
        ModelType model;
        const char* name;
        const char* point;
    };
    // The two planet rows differ only in model type, which decides between "PlanetBody" and
    // "PlanetHardBody" but leaves the point name alone. The satellite row relies on
    // SatelliteBodyName still holding its default, "Mission".
    for (const Fallback& f : {Fallback{T::Satellite, ModelType::Default, "Mission", "SatellitePoint"},
                              Fallback{T::Asteroid, ModelType::Default, "Asteroid", "Point"},
                              Fallback{T::Dwarf, ModelType::Default, "Dwarf", "Point"},
                              Fallback{T::Comet, ModelType::Default, "Comet", "CometPoint"},
                              Fallback{T::Mission, ModelType::Default, "Mission", "MissionPoint"},
                              Fallback{T::Planet, ModelType::Default, "PlanetBody", "Point"},
                              Fallback{T::Planet, ModelType::Custom, "PlanetHardBody", "Point"}}) {
        // The neutral tag "x" keeps tag-specific names out of the result.
        auto obj = Body(4, f.type, "x");
        obj->ObjectModelType = f.model;
        EXPECT_EQ(SolarGameObject::FallbackBodyName(*obj), f.name);
        EXPECT_EQ(SolarGameObject::PointBodyName(*obj), f.point);
    }
    // The Sun has the type Planet here, like the row that gave "Point", so the point name depends
    // on more than the type.
    EXPECT_EQ(SolarGameObject::PointBodyName(*Body(0, T::Planet, "Sun")), "SunPoint");
}

TEST_F(SolarGameObjectTest, AnObjectWithoutModelGetsANamedObjectWithNeitherHostThatFollowsItsPosition) {
    auto obj = Body(4, SkyObjectType::Planet, "Mars");
    // Must be set before Make, because the hosts are built inside Create.
    obj->ObjectModelType = ModelType::None;
    SolarGameObject& g = Make(*obj);
    EXPECT_EQ(g.gameObject().name(), "Mars");
    EXPECT_FALSE(g.surfaceBody);
    EXPECT_FALSE(g.pointBody);
    EXPECT_TRUE(g.gameObject().children().empty());
    // Moved after creation, so the check below passes only if the frame step copies the position
    // even with both hosts absent.
    obj->position = {1, 2, 3};
    Frames(1);
    EXPECT_EQ(g.transform().localPosition(), Engine::Vector3(1, 2, 3));
}

// Venus has no template of its own among the test resources and gets the one for its type. For the
// satellite the fallback is missing too, and both hosts stay null.
TEST_F(SolarGameObjectTest, AMissingTemplateFallsBackByTypeAndAMissingFallbackLeavesTheHostAbsent) {
    auto venus = Body(2, SkyObjectType::Planet, "Venus");
    SolarGameObject& v = Make(*venus);
    ASSERT_TRUE(v.surfaceBody);
    // A host carries the name of the template it was made from, which tells which of the two names
    // was used.
    EXPECT_EQ(v.surfaceBody->gameObject().name(), "PlanetBody");
    EXPECT_EQ(v.BodyObject(), v.surfaceBody.get());

    auto satellite = Body(25544, SkyObjectType::Satellite, "ISS");
    SolarGameObject& s = Make(*satellite);
    EXPECT_FALSE(s.surfaceBody);
    EXPECT_FALSE(s.pointBody);
    Frames(1);  // only the position
}

// Without an installed sorter the body is still made, unsorted, and the omission is logged.
TEST_F(SolarGameObjectTest, WithoutASorterTheBodyIsMadeUnsortedAndLogged) {
    auto mars = Body(4, SkyObjectType::Planet, "Mars");
    SolarGameObject& unsorted = Make(*mars);
    ASSERT_TRUE(unsorted.surfaceBody);
    EXPECT_FALSE(unsorted.surfaceBody->transparentSorter);
    EXPECT_TRUE(Logged("No transparent sorter is installed: the body Mars of Mars is not sorted"));
    Frames(1);
    // The sorter component exists in the scene, but the host was never given it, so showing the
    // body adds nothing to its list.
    EXPECT_TRUE(sorter().list().empty());

    // Installing affects hosts made from now on. The same object is given a second component,
    // which picks up the sorter while it is being built.
    SkyCore::Install(&sorter());
    SolarGameObject& sorted = Make(*mars);
    ASSERT_TRUE(sorted.surfaceBody);
    EXPECT_EQ(sorted.surfaceBody->transparentSorter.get(), &sorter());
    EXPECT_EQ(sorter().list().size(), 1u);  // the shown host registered itself
}

// Follows one planet through point, surface, point and surface again. Each stage starts from the
// opacities and active hosts the previous one left, so the stages can't be reordered.
TEST_F(SolarGameObjectTest, ANearPlanetShowsItsSurfaceOnceReadyAndCrossFadesWithThePoint) {
    SkyCore::Install(&sorter());
    auto mars = Body(4, SkyObjectType::Planet, "Mars");
    viewer.pixels = 0.5f;  // a point
    SolarGameObject& g = Make(*mars);
    ASSERT_TRUE(g.surfaceBody && g.pointBody);
    EXPECT_EQ(g.surfaceBody->gameObject().parent(), &g.gameObject());
    EXPECT_FALSE(Active(g.surfaceBody));
    EXPECT_GE(Solid(g.surfaceBody).loads, 1);  // needed by the viewer: loaded at once
    Frames(1);
    EXPECT_TRUE(Active(g.pointBody));
    EXPECT_FALSE(Active(g.surfaceBody));

    // It grows: the surface is loaded first and shown only once ready.
    Solid(g.surfaceBody).SetIsReady(false);
    viewer.pixels = 50;
    // Counters are compared with a value taken just before the change, because creation has
    // already caused loads.
    const int loads = Solid(g.surfaceBody).loads;
    Frames(2);
    EXPECT_GT(Solid(g.surfaceBody).loads, loads);
    EXPECT_FALSE(Active(g.surfaceBody));
    Solid(g.surfaceBody).SetIsReady(true);
    Frames(1);
    EXPECT_TRUE(Active(g.surfaceBody));
    EXPECT_TRUE(Active(g.pointBody));
    // It comes in from transparent, though it was never faded out: the point stays until the
    // fade-in (0.5 s) is over.
    EXPECT_LT(g.surfaceBody->opacity(), 0.5f);
    Frames(1);
    EXPECT_TRUE(Active(g.pointBody));
    EXPECT_GT(g.surfaceBody->opacity(), 0);
    EXPECT_LT(g.surfaceBody->opacity(), 1);
    // With the two single frames above this makes eight frames since the surface became ready,
    // enough for the whole fade.
    Frames(6);
    EXPECT_FALSE(Active(g.pointBody));
    EXPECT_TRUE(Active(g.surfaceBody));
    // Compared exactly, because the point host is dropped only at an opacity of exactly 1; a fade
    // that stopped at 0.999 would keep both hosts active.
    EXPECT_EQ(g.surfaceBody->opacity(), 1);

    // Small again: the point fades in, then the surface goes and frees its resources.
    viewer.pixels = 0.5f;
    const int unloads = Solid(g.surfaceBody).unloads;
    Frames(8);
    EXPECT_TRUE(Active(g.pointBody));
    EXPECT_FALSE(Active(g.surfaceBody));
    EXPECT_GT(Solid(g.surfaceBody).unloads, unloads);

    // Near again after a fade-out: the point stays until the surface has faded in to exactly 1
    // (seen on the frame after it got there, or on that frame itself, as the updates fall).
    viewer.pixels = 50;
    int frames = 0;
    // Holds the opacity at the end of the previous frame, starting with what the fade-out left.
    float before = g.surfaceBody->opacity();
    // The limit of 50 turns a fade that never finishes into a failed check instead of an endless
    // loop.
    while (Active(g.pointBody) && frames < 50) {
        Frames(1);
        ++frames;
        if (Active(g.pointBody)) {
            // If the last frame ended at 0.8 and this one at 1, the point may still be active now,
            // but after one more frame it must be gone.
            EXPECT_TRUE(before < 1) << frames;
        }
        before = g.surfaceBody->opacity();
    }
    EXPECT_EQ(g.surfaceBody->opacity(), 1);
    EXPECT_GE(frames, 2);  // not on the next frame: it fades in first
}

// With preloading, the surface of a selected object stays loaded while it shows as a point.
TEST_F(SolarGameObjectTest, ABusyObjectShownAsAPointKeepsItsSurfaceLoaded) {
    VisualState::SupportPreloadSelectedObject = [] { return true; };
    auto mars = Body(4, SkyObjectType::Planet, "Mars");
    SkyCoreBase::Instance().GetSelectedObject = [&] { return mars.get(); };
    viewer.pixels = 0.5f;
    SolarGameObject& g = Make(*mars);
    TestSurface& solid = Solid(g.surfaceBody);
    // While the surface isn't ready, the busy object asks for it once per frame, so two frames
    // raise the count by exactly two.
    solid.SetIsReady(false);
    const int loads = solid.loads;
    Frames(2);
    EXPECT_EQ(solid.loads, loads + 2);
    // The surface host is not shown, yet nothing was released: being selected with preloading on
    // is what holds the resources.
    EXPECT_EQ(solid.unloads, 0);

    // Loaded and no longer selected: released while it is not shown.
    solid.SetIsReady(true);
    SkyCoreBase::Instance().GetSelectedObject = [] { return nullptr; };
    Frames(1);
    // Exactly one release: dropping the selection is enough, without any change in size or
    // visibility.
    EXPECT_EQ(solid.unloads, 1);
    EXPECT_FALSE(Active(g.surfaceBody));
}

TEST_F(SolarGameObjectTest, AnInvisiblePlanetSwitchesToItsPoint) {
    auto mars = Body(4, SkyObjectType::Planet, "Mars");
    SolarGameObject& g = Make(*mars);
    EXPECT_TRUE(Active(g.surfaceBody));  // shown at once: not a point
    Frames(1);
    EXPECT_FALSE(Active(g.pointBody));
    // The pixel size stays at 10, well above the limit, so visibility alone causes the switch.
    viewer.visible = false;
    Frames(8);
    EXPECT_TRUE(Active(g.pointBody));
    EXPECT_FALSE(Active(g.surfaceBody));
    // The host can be active while its body is not visible; the two states are separate.
    EXPECT_FALSE(g.pointBody->IsVisible());
}

TEST_F(SolarGameObjectTest, TheSkyCoreStandInInstallsTheSorterAndMakesBodiesFromItsTemplate) {
    SkyCore::Install(&sorter());
    EXPECT_EQ(SkyGameObject::transparentSorter(), &sorter());
    auto mars = Body(4, SkyObjectType::Planet, "Mars");

    SolarGameObject* g = SkyCore::CreateSolarGameObject(mars.get(), nullptr);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->gameObject().name(), "Mars");
    EXPECT_TRUE(g->surfaceBody && g->pointBody);

    // The sorter is shared static state, so a null install takes it away for bodies made later.
    SkyCore::Install(nullptr);
    EXPECT_EQ(SkyGameObject::transparentSorter(), nullptr);
}

// The mission data names a model per mission and orbit type.
class MissionModels : public FakeObjectsDB {
public:
    std::optional<std::string> MissionModelTag(int id, const SolarOrbit& orbit) override {
        // Only mission 10 has models. The orbit type then picks between the two names, so the
        // answer shows which orbit was passed in.
        if (id != 10) return std::nullopt;
        return orbit.orbitType == SolarOrbit::OrbitType::Stationary ? "Lander" : "Cruiser";
    }
};

// "Lander" can come back only if the stationary segment reached the database, since any other
// orbit type gives "Cruiser".
TEST_F(SolarGameObjectTest, AMissionsModelTagIsTheMissionDatasForItsSegmentAtTheClocksDate) {
    ObjectsDB::SetDatabase(std::make_unique<MissionModels>());
    auto landed = std::make_shared<SolarOrbit>("landed", nullptr, SolarOrbit::OrbitType::Stationary,
                                               std::make_shared<Trails::Testing::CircleBodyMath>(1, 1), true, 0);
    SolarObject mission(10, SkyObjectType::Mission, "Probe", std::make_unique<BaseSolarObject>("Probe", landed, 1), false);
    SolarObject other(11, SkyObjectType::Mission, "Other", std::make_unique<BaseSolarObject>("Other", 1), false);
    EXPECT_EQ(SkyCore::MissionModelTag(mission), "Lander");
    EXPECT_EQ(SkyCore::MissionModelTag(other), "");  // no segment: no model
    // The database is global, so the fake is removed before another test runs. The checks above
    // don't abort on failure, so this line is still reached after one.
    ObjectsDB::SetDatabase(nullptr);
}

// --- The body provider.

class SolarBodyProviderTest : public SolarGameObjectTest {
protected:
    void SetUp() override {
        SolarGameObjectTest::SetUp();
        // Read through the fixture, so a test can turn the projection off just by clearing
        // highQuality.
        SkyCoreBase::Instance().GetProjectionHighQuality = [this] { return highQuality; };
        viewer.position = {0, 0, -30};
    }
    // The projected centre of a host drawn by that transform, in normalised device coordinates.
    static Engine::Vector2 Centre(const IBodyProvider& p, const Engine::Transform& t) {
        // CalculateMatrix works on the matrix in place, so it starts from a known value.
        Engine::Matrix4x4 m = Engine::Matrix4x4::identity();
        p.CalculateMatrix(m, t);
        // Takes the host's own origin through the matrix; dividing by w afterwards is the
        // perspective divide.
        const Engine::Vector4 c = m * Engine::Vector4(0, 0, 0, 1);
        return {c.x / c.w, c.y / c.w};
    }
    bool highQuality = true;
};

TEST_F(SolarBodyProviderTest, WithTheHighQualityProjectionOffTheMatrixStaysTheIdentity) {
    highQuality = false;
    auto mars = Body(4, SkyObjectType::Planet, "Mars");
    SolarGameObject& g = Make(*mars);
    Frames(2);
    ASSERT_TRUE(g.surfaceBody);
    // Both the host and its surface are checked, because the surface keeps its own copy of the
    // matrix.
    EXPECT_EQ(g.surfaceBody->mvp1, Engine::Matrix4x4::identity());
    EXPECT_EQ(Solid(g.surfaceBody).mvp1, Engine::Matrix4x4::identity());
}

// A landed object hosted with scale r is drawn 0.25 × √3 × r below its own up axis: where an
// object standing that much lower would be drawn without a shift.
TEST_F(SolarBodyProviderTest, ALandedObjectIsDrawnDisplacedAgainstItsUpAxis) {
    auto landedOrbit = std::make_shared<SolarOrbit>("landed", nullptr, SolarOrbit::OrbitType::Stationary,
                                                    std::make_shared<Trails::Testing::CircleBodyMath>(1, 1), true, 0);
    auto landed = std::make_shared<SolarObject>(10, SkyObjectType::Mission, "Lander",
                                                std::make_unique<BaseSolarObject>("Lander", landedOrbit, 1), false);
    auto plain = Body(11, SkyObjectType::Planet, "Plain");
    // Both providers are made before any position is set. They read the position when the matrix
    // is calculated, so the same pair serves for all comparisons below.
    SolarBodyProvider onGround(landed.get()), free(plain.get());
    EXPECT_EQ(onGround.shift, Engine::Vector3(0, 0.25f, 0));
    EXPECT_EQ(free.shift, Engine::Vector3(0, 0, 0));

    auto& host = Engine::GameObject::Create("host");
    const float r = 2;
    host.transform().SetLocalScale({r, r, r});
    host.transform().SetRotation(Engine::Quaternion::Euler({0, 0, 90}));  // up is world −x
    const MathLib::Vector3D at(3, 1, 5);
    landed->position = at;
    const MathLib::Vector3D up(host.transform().up());
    // √3 × r is the length of the scale vector (r, r, r). With r = 2 the drop is 0.25 × 3.464 ≈
    // 0.866, and as up is (−1, 0, 0) the plain body goes from (3, 1, 5) to about (3.866, 1, 5).
    plain->position = at - up * (0.25 * std::sqrt(3.0) * r);
    const Engine::Vector2 a = Centre(onGround, host.transform()), b = Centre(free, host.transform());
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    // Control case: back at the same position and without a shift, the centre must differ.
    // Otherwise the two matches above could come from a projection that ignores position.
    plain->position = at;
    EXPECT_GT(std::abs(Centre(free, host.transform()).y - a.y) + std::abs(Centre(free, host.transform()).x - a.x), 1e-3);

    // Decided once, when the provider was made.
    landedOrbit->orbitType = SolarOrbit::OrbitType::Orbiting;
    EXPECT_EQ(onGround.shift, Engine::Vector3(0, 0.25f, 0));
}

// Only the landed body's model host takes the lift: its point host is drawn round the object's
// position, where a lift along the point's unturned axes would move it sideways off its site.
TEST_F(SolarBodyProviderTest, ALandedObjectsPointIsDrawnAtItsPosition) {
    auto landedOrbit = std::make_shared<SolarOrbit>("landed", nullptr, SolarOrbit::OrbitType::Stationary,
                                                    std::make_shared<Trails::Testing::CircleBodyMath>(1, 1), true, 0);
    auto landed = std::make_shared<SolarObject>(4, SkyObjectType::Planet, "Mars",
                                                std::make_unique<BaseSolarObject>("Mars", landedOrbit, 1), false);
    landed->IsPointCustom = [] { return true; };  // shown as its point from the start
    SolarGameObject& g = Make(*landed);
    ASSERT_TRUE(g.surfaceBody && g.pointBody);
    // The reference cast throws if the provider has another type, so a wrong provider fails the
    // test instead of being read.
    EXPECT_EQ(dynamic_cast<const SolarBodyProvider&>(*g.surfaceBody->bodyObject).shift, Engine::Vector3(0, 0.25f, 0));
    EXPECT_EQ(dynamic_cast<const SolarBodyProvider&>(*g.pointBody->bodyObject).shift, Engine::Vector3(0, 0, 0));

    landed->position = {3, 1, 5};
    auto plain = Body(11, SkyObjectType::Planet, "Plain");
    plain->position = landed->position;
    SolarBodyProvider free(plain.get());
    Engine::Transform& t = g.pointBody->transform();
    // With this scale a lift applied by mistake would move the centre by about 0.87 units, far
    // more than the tolerance lets through.
    t.SetLocalScale({2, 2, 2});
    const Engine::Vector2 a = Centre(*g.pointBody->bodyObject, t), b = Centre(free, t);
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
}

TEST_F(SolarBodyProviderTest, TheProviderAnswersFromTheObjectTheViewerAndTheSun) {
    auto sun = Body(0, SkyObjectType::Planet, "Sun");
    auto mars = Body(4, SkyObjectType::Planet, "Mars");
    Trails::Testing::HandMadeObjects objects;
    // The provider looks the Sun up among the held objects, so both must be registered before the
    // light is asked for.
    objects.Hold({sun, mars});
    sun->position = {10, 0, 0};
    mars->position = {0, 0, 5};
    mars->currentRadiusScale = 3;
    SolarBodyProvider p(mars.get());
    EXPECT_EQ(p.LightPosition(), MathLib::Vector3D(10, 0, 0));
    const MathLib::Vector3D l = p.LightDirection();
    // From Mars to the Sun is (10, 0, −5) with length √125 ≈ 11.18, which gives about (0.894, 0,
    // −0.447): the direction points towards the light and has unit length.
    EXPECT_NEAR(l.x, 10 / std::sqrt(125.0), 1e-12);
    EXPECT_NEAR(l.z, -5 / std::sqrt(125.0), 1e-12);
    EXPECT_EQ(p.Position(), MathLib::Vector3D(0, 0, 5));
    EXPECT_EQ(p.PixelSize(), viewer.pixels);
    EXPECT_EQ(p.LODNumber(), 1);
    // The radius is the model's own; the scale of 3 is reported separately and not multiplied in.
    EXPECT_EQ(p.Radius(), mars->baseObject()->Radius());
    EXPECT_EQ(p.CurrentRadiusScale(), 3);
    EXPECT_TRUE(p.UseFakeDistance());
}

}  // namespace
}  // namespace Tarq::Sky::Bodies
