// The sky a person sees toward Orion from Paris on a January evening, drawn offscreen from the
// packaged star field: Betelgeuse, Rigel and the belt are bright where ERFA puts them and the sky
// between them is dark; the constellation's figure passes through them; Sirius is drawn bigger
// than a star of magnitude 5; Betelgeuse is reddish and Rigel bluish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/testing/Pictures.h"
#include "render/stars/StarGraph.h"
#include "render/stars/testdata/SkyDirections.h"
#include "render/stars/testdata/StarFieldFixture.h"
#include "sky/TimeManager.h"
#include "sky/VisualState.h"

namespace Tarq::Sky::Stars {
namespace {

using MathLib::Vector3D;

constexpr int Betelgeuse = 27989, Rigel = 24436, Alnitak = 26727, Alnilam = 26311, Mintaka = 25930, Sirius = 32349;
// Paris, 15 January 2026 at 21:00 UTC: Orion stands high in the south-south-east.
constexpr double Latitude = 48.8566, Longitude = 2.3522, JD = 2461056.375;

class StarFieldPictureTest : public Testing::StarFieldTest {
protected:
    void SetUp() override {
        StarFieldTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available()) << "the offscreen GL context must exist";
        catalogue = Testing::ReadCatalogue(ZANDREL_OBJECTS_DB);
        ASSERT_GT(catalogue.size(), 5000u);
        zenith = Testing::Zenith(Latitude, Longitude, JD);
        scene = std::make_unique<StarFieldScene>(Engine::GameObject::Create("Sky"));
        ASSERT_NE(scene->script, nullptr);
        ASSERT_TRUE(scene->script->indexError().empty()) << scene->script->indexError();
    }
    Vector3D At(int hip) const {
        const auto& s = catalogue.at(hip);
        return Testing::SceneDirection(s.raHours, s.decDeg);
    }
    // The camera at the observer, looking toward a direction with the sky's up upward.
    void LookAt(const Vector3D& direction, float fov) {
        viewer->camera.fieldOfView = fov;
        viewer->Look(Vector3D::zero, direction, zenith);
        Frame();
    }
    void Frame() {
        Engine::FrameLoop::Step(0.1);
        viewer->camera.Render();
        Engine::GraphicsDevice::Finish();
    }
    Engine::Vector3 Screen(const Vector3D& direction) const {
        return viewer->camera.WorldToScreenPoint(static_cast<Engine::Vector3>(direction));
    }
    static float Value(const Engine::Color& c) { return std::max({c.r, c.g, c.b}); }
    // The brightest pixel within 2 pixels of where the direction is seen.
    float Peak(const Vector3D& direction) const {
        const Engine::Vector3 s = Screen(direction);
        float best = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                best = std::max(best, Value(target.GetPixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy)));
        return best;
    }
    // The median brightness of the 21 x 21 pixels about a screen point.
    float Median(float x, float y) const {
        std::vector<float> v;
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -10; dx <= 10; ++dx) v.push_back(Value(target.GetPixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy)));
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    }
    // The mean brightness of the 9 x 9 pixels about a screen point.
    float Mean(float x, float y) const {
        float sum = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) sum += Value(target.GetPixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy));
        return sum / 81;
    }
    // Pixels brighter than 0.15 within 14 pixels of the direction.
    int LitPixels(const Vector3D& direction) const {
        const Engine::Vector3 s = Screen(direction);
        int lit = 0;
        for (int dy = -14; dy <= 14; ++dy)
            for (int dx = -14; dx <= 14; ++dx)
                if (dx * dx + dy * dy <= 196 &&
                    Value(target.GetPixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy)) > 0.15f)
                    ++lit;
        return lit;
    }

    std::map<int, Testing::CatalogueStar> catalogue;
    Vector3D zenith;
    std::unique_ptr<StarFieldScene> scene;
};

TEST_F(StarFieldPictureTest, OrionsBrightStarsShineWhereTheyAreWithDarkSkyBetween) {
    for (int hip : {Betelgeuse, Rigel, Alnilam}) ASSERT_GT(Vector3D::Dot(At(hip), zenith), std::sin(15 * std::numbers::pi / 180));
    LookAt(At(Alnilam), 40);
    Engine::Testing::SavePicture(target, "orion");
    for (int hip : {Betelgeuse, Rigel, Alnitak, Alnilam, Mintaka}) {
        const Engine::Vector3 s = Screen(At(hip));
        ASSERT_TRUE(s.x > 20 && s.x < Side - 20 && s.y > 20 && s.y < Side - 20) << hip;
        EXPECT_GT(Peak(At(hip)), 0.6f) << "HIP " << hip << " at " << s.x << ", " << s.y;
    }
    // The sky a quarter and three quarters of the way from Rigel to Betelgeuse is dark: the
    // median of 21 x 21 pixels there (a few faint stars may lie in it).
    const Engine::Vector3 r = Screen(At(Rigel)), b = Screen(At(Betelgeuse));
    for (float t : {0.25f, 0.75f}) {
        const float x = r.x + (b.x - r.x) * t, y = r.y + (b.y - r.y) * t;
        EXPECT_LT(Median(x, y), 0.03f) << t;
    }
    // Betelgeuse (B-V 1.5) is drawn redder than Rigel (B-V -0.03): their halos are tinted.
    const auto redness = [&](const Engine::Vector3& p) {
        float sum = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const Engine::Color c = target.GetPixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
                sum += c.r - c.b;
            }
        return sum / 169;
    };
    EXPECT_GT(redness(b), 0.01f);
    EXPECT_LT(redness(r), 0.0f);
}

TEST_F(StarFieldPictureTest, OrionsFigurePassesThroughItsStars) {
    LookAt(At(Alnilam), 40);
    const auto orion = [] {
        for (auto& c : ObjectsDB::ConstellationObjects())
            if (c->tag() == "Ori" || c->name() == "Ori") return std::shared_ptr<Constellation>(std::move(c));
        return std::shared_ptr<Constellation>();
    }();
    ASSERT_NE(orion, nullptr);
    auto& graph = Engine::GameObject::Create("Orion").AddComponent<StarGraph>();
    graph.Set(*orion);
    ASSERT_NE(graph.graph, nullptr);
    // The figure's lines between the stars of the probes, as screen segments.
    std::vector<std::pair<Engine::Vector3, Engine::Vector3>> segments;
    for (const auto& [a, c] : graph.graph->arcs) {
        const auto named = [](const Star& s) {
            return s.HIP == Betelgeuse || s.HIP == Rigel || s.HIP == Alnitak || s.HIP == Alnilam || s.HIP == Mintaka;
        };
        if (named(*a) || named(*c)) segments.emplace_back(Screen(At(a->HIP)), Screen(At(c->HIP)));
    }
    ASSERT_GE(segments.size(), 5u);
    const auto midpoints = [&] {
        std::vector<float> v;
        for (const auto& [p, q] : segments) v.push_back(Mean((p.x + q.x) / 2, (p.y + q.y) / 2));
        return v;
    };
    const std::vector<float> without = midpoints();
    for (int i = 0; i < 25; ++i) {  // the figure fades in
        graph.UpdateParameters(true, false, 0);
        Frame();
    }
    Engine::Testing::SavePicture(target, "orion-figure");
    const std::vector<float> with = midpoints();
    for (size_t i = 0; i < segments.size(); ++i)
        EXPECT_GT(with[i] - without[i], 0.03f) << "line " << i << " from " << segments[i].first.x << ", "
                                              << segments[i].first.y;
    for (int hip : {Betelgeuse, Rigel, Alnilam}) EXPECT_GT(Peak(At(hip)), 0.6f) << hip;
}

TEST_F(StarFieldPictureTest, SiriusIsDrawnBiggerThanAStarOfMagnitudeFive) {
    // The star of magnitude 4.9 to 5.1 nearest Sirius, but 3 degrees (24 pixels) from it or more,
    // with no other star within 1.5 degrees.
    const Vector3D sirius = At(Sirius);
    int faint = 0;
    double nearest = 1e9;
    for (const auto& [hip, s] : catalogue) {
        if (s.magnitude < 4.9 || s.magnitude > 5.1) continue;
        const Vector3D d = Testing::SceneDirection(s.raHours, s.decDeg);
        const double angle = Vector3D::Angle(d, sirius) * 180 / std::numbers::pi;
        if (angle < 3 || angle > 15 || angle > nearest) continue;
        const bool alone = std::none_of(catalogue.begin(), catalogue.end(), [&](const auto& other) {
            return other.first != hip &&
                   Vector3D::Angle(Testing::SceneDirection(other.second.raHours, other.second.decDeg), d) * 180 /
                           std::numbers::pi <
                       1.5;
        });
        if (alone) {
            nearest = angle;
            faint = hip;
        }
    }
    ASSERT_NE(faint, 0);
    LookAt((sirius + At(faint)).normalized(), 40);
    Engine::Testing::SavePicture(target, "sirius");
    const int big = LitPixels(sirius), small = LitPixels(At(faint));
    EXPECT_GT(small, 0) << "the faint star is drawn";
    EXPECT_GT(big, 3 * small) << big << " against " << small << " (HIP " << faint << ", " << nearest << " degrees; at "
                              << Screen(sirius).x << ", " << Screen(sirius).y << " and " << Screen(At(faint)).x << ", "
                              << Screen(At(faint)).y << ")";
}

TEST_F(StarFieldPictureTest, WhileTimeRunsTheStarsDrawTrailsAboutThePole) {
    VisualState::SupportStarTrails = [] { return true; };
    TimeManager::SetInstance(std::make_unique<TimeManager>([] { return JD; }, [] { return 0.1; }));
    TimeManager::Instance().SetJDspeed(0.1);  // 3.6 degrees of sky in a frame of 0.1 s
    // The trails alone: the star layers are switched off.
    for (StarMesh* layer : scene->script->stars) layer->gameObject().SetActive(false);
    LookAt(At(Alnilam), 90);
    for (int i = 0; i < 40; ++i) Frame();
    Engine::Testing::SavePicture(target, "orion-trails");
    auto* trails = scene->root->FindDescendant("StarTrails");
    ASSERT_NE(trails, nullptr);
    EXPECT_TRUE(trails->activeSelf());
    // An arc starts at every bright star: at Rigel, at Betelgeuse, and not in the dark between.
    for (int hip : {Rigel, Betelgeuse}) EXPECT_GT(Peak(At(hip)), 0.3f) << hip;
    const Engine::Vector3 r = Screen(At(Rigel)), b = Screen(At(Betelgeuse));
    EXPECT_LT(Median((r.x + b.x) / 2 + 20, (r.y + b.y) / 2 - 20), 0.03f);
    // The clock stops: the arcs shrink away and the trails switch off.
    TimeManager::Instance().SetJDspeed(0);
    for (int i = 0; i < 300 && trails->activeSelf(); ++i) Frame();
    EXPECT_FALSE(trails->activeSelf());
    EXPECT_LT(Peak(At(Rigel)), 0.3f);
    VisualState::SupportStarTrails = nullptr;
    TimeManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace Tarq::Sky::Stars
