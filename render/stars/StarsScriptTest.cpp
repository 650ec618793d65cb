// The star field's own numbers: the layer sizes of SetStarParameters, the twinkle clock, the
// radius a star is drawn at, the lookups through the index and their refusals, the highlight of
// the selected star and the trails' tail angle.
#include "render/stars/StarsScript.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "framework/Utils.h"
#include "render/stars/StarQuad.h"
#include "render/stars/StarSelectedGameObject.h"
#include "render/stars/StarTrails.h"
#include "render/stars/testdata/StarFieldFixture.h"
#include "sky/SimpleObjects.h"
#include "sky/TimeManager.h"
#include "sky/VisualState.h"

namespace Tarq::Sky::Stars {
namespace {

std::string Bytes(const std::vector<int32_t>& values) {
    std::string b;
    for (int32_t v : values)
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xff));
    return b;
}

// A registry holding the stars a test made.
class StarRegistry : public SimpleObjects {
public:
    void Hold(const std::shared_ptr<Star>& star) { Table(SkyObjectType::Star)->Add(star->id(), star); }
};

class StarsScriptTest : public Testing::StarFieldTest {
protected:
    // Layers of 3, 2, 2 and 6 quads; entry i of the index places star id i.
    StarsScript& Make(const std::vector<int32_t>& index, StarTrails* trails = nullptr) {
        PackageFile("StarsIndex", Bytes(index));
        std::vector<StarMesh*> layers;
        auto& root = Engine::GameObject::Create("Stars");
        for (int k = 0; k < 4; ++k) {
            auto& mesh = *meshes.emplace_back(std::make_unique<Engine::Mesh>());
            mesh.vertices = std::vector<Engine::Vector3>(4 * static_cast<size_t>(Counts[k]), Engine::Vector3(0, 0, 1));
            auto& object = Engine::GameObject::Create("Stars" + std::to_string(k), &root);
            object.AddComponent<Engine::MeshFilter>().SetSharedMesh(&mesh);
            layers.push_back(&object.AddComponent<StarMesh>(materials.emplace_back(std::make_unique<Engine::Material>("Tarq/Stars")).get()));
        }
        auto& highlightObject = Engine::GameObject::Create("StarSelected", &root);
        highlight = &highlightObject.AddComponent<StarSelectedGameObject>(
            materials.emplace_back(std::make_unique<Engine::Material>("Tarq/StarSelected")).get());
        return root.AddComponent<StarsScript>(layers, trails, highlight);
    }
    static std::shared_ptr<Star> MakeStar(int id, float magnitude) {
        auto s = std::make_shared<Star>();
        s->SetId(id);
        s->SetMagnitude(magnitude);
        return s;
    }

    const std::vector<int> Counts{3, 2, 2, 6};
    const std::vector<int32_t> Index{PackLocation(0, 0), PackLocation(0, 1), PackLocation(3, 5), PackLocation(2, 1)};
    std::vector<std::unique_ptr<Engine::Mesh>> meshes;
    std::vector<std::unique_ptr<Engine::Material>> materials;
    StarSelectedGameObject* highlight = nullptr;
    const float px = Utils::PixelScale(1);
};

TEST_F(StarsScriptTest, StarParametersSizeTheLayerClasses) {
    auto& field = Make(Index);
    ASSERT_EQ(field.starCounts, Counts);
    field.SetStarParameters(0.5f, 0.5f);
    const std::vector<float> half{54.6875f, 54.6875f, 45.3125f, 35.9375f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(field.stars[k]->scale, half[k] * px) << k;
        EXPECT_EQ(field.stars[k]->Alpha(), 1) << k;
    }
    // Bright and zoomed out: the bright layers at 12 x the pixel scale, the faint ones faded out
    // at the smallest radius, their objects off until a later call brings them back.
    field.SetStarParameters(1, 0);
    EXPECT_FLOAT_EQ(field.stars[0]->scale, 12 * px);
    EXPECT_FLOAT_EQ(field.stars[1]->scale, 12 * px);
    for (int k : {2, 3}) {
        EXPECT_EQ(field.stars[k]->Alpha(), 0) << k;
        EXPECT_FLOAT_EQ(field.stars[k]->scale, StarsScript::MinRadius()) << k;
        EXPECT_FALSE(field.stars[k]->gameObject().activeSelf()) << k;
    }
    field.SetStarParameters(0.5f, 0.5f);
    EXPECT_TRUE(field.stars[3]->gameObject().activeSelf());
}

TEST_F(StarsScriptTest, TheTwinkleClockIsATriangleWaveOfTenSeconds) {
    struct Case {
        double t;
        int whole;
        float fraction;
    };
    for (const Case& c : {Case{0, 11, 0}, Case{2.5, 6, 0}, Case{5, 1, 0}, Case{7.25, 5, 0.5f}, Case{12.5, 6, 0}}) {
        const auto [whole, fraction] = StarMesh::TwinkleClock(c.t);
        EXPECT_EQ(whole, c.whole) << c.t;
        EXPECT_FLOAT_EQ(fraction, c.fraction) << c.t;
    }
    // What a layer sends after 7.25 s of frames.
    auto& field = Make(Index);
    for (int i = 0; i < 29; ++i) Engine::FrameLoop::Step(0.25);
    const Engine::Material& m = *field.stars[0]->material;
    EXPECT_EQ(m.GetFloat("_IntTime"), 5);
    EXPECT_FLOAT_EQ(m.GetFloat("_FracTime"), 0.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_MinRadius"), 4 * px);
    EXPECT_EQ(m.GetMatrix("mvp1"), StarsScript::mvp1);
}

TEST_F(StarsScriptTest, AStarIsDrawnAtItsLayersRadius) {
    auto& field = Make(Index);
    field.stars[0]->scale = 0.5f;
    field.stars[3]->scale = 7;
    // A bright-layer star of magnitude 0: 16 x the layer's scale, held between the radii.
    EXPECT_FLOAT_EQ(*field.StarVisualRadius(*MakeStar(1, 0)), std::clamp(8.0f, 4 * px, 32 * px));
    field.stars[0]->scale = 10;
    EXPECT_FLOAT_EQ(*field.StarVisualRadius(*MakeStar(1, 0)), 32 * px);
    // A faint-layer star: the layer's scale whatever its magnitude.
    EXPECT_FLOAT_EQ(*field.StarVisualRadius(*MakeStar(2, -1)), 7);
    EXPECT_FLOAT_EQ(*field.StarVisualRadius(*MakeStar(2, 6)), 7);
    // No entry for the id: no radius.
    EXPECT_FALSE(field.StarVisualRadius(*MakeStar(4, 0)));
    EXPECT_FALSE(field.StarVisualRadius(*MakeStar(-1, 0)));
}

TEST_F(StarsScriptTest, AQuadOfALayerIsItsCatalogueStar) {
    auto& field = Make(Index);
    // Entry 2 is layer 3, quad 5: the packaged catalogue's star 2 (from the database, as the
    // registry has none).
    auto star = field.GetStar(3, 5);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->id(), 2);
    // The registry's star comes first.
    StarRegistry registry;
    auto own = MakeStar(2, 3);
    registry.Hold(own);
    field._objects = &registry;
    EXPECT_EQ(field.GetStar(3, 5), own);
    // Outside the layers or their quads: none.
    for (auto [layer, quad] : {std::pair{3, 6}, {4, 0}, {9, 0}, {-1, 0}, {0, -1}, {0, 16384}})
        EXPECT_EQ(field.GetStar(layer, quad), nullptr) << layer << ", " << quad;
}

TEST_F(StarsScriptTest, ARefusedIndexLeavesTheFieldWithoutHighlights) {
    auto star = MakeStar(1, 1);
    SkyCoreBase::Instance().GetSelectedObject = [&] { return star.get(); };
    // Entry 2 names quad 6 of layer 3, which holds 6 stars.
    auto& field = Make({PackLocation(0, 0), PackLocation(0, 1), PackLocation(3, 6)});
    EXPECT_NE(field.indexError().find("entry 2"), std::string::npos) << field.indexError();
    EXPECT_FALSE(log.errors.empty());
    Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(highlight->CurrentStar(), nullptr);
    EXPECT_EQ(field.GetStar(0, 1), nullptr);
    EXPECT_FALSE(field.StarVisualRadius(*star));
}

TEST_F(StarsScriptTest, AnIndexOfOtherLayersIsRefused) {
    auto star = MakeStar(1, 1);
    SkyCoreBase::Instance().GetSelectedObject = [&] { return star.get(); };
    std::vector<StarMesh*> layers;
    auto& root = Engine::GameObject::Create("Stars");
    for (int k = 0; k < 2; ++k)
        layers.push_back(&Engine::GameObject::Create("Stars" + std::to_string(k), &root)
                              .AddComponent<StarMesh>(materials.emplace_back(std::make_unique<Engine::Material>("Tarq/Stars")).get()));
    auto& h = Engine::GameObject::Create("StarSelected", &root)
                  .AddComponent<StarSelectedGameObject>(materials.emplace_back(std::make_unique<Engine::Material>("Tarq/StarSelected")).get());
    // No index of its own: the packaged one names quads of the packaged layers, which these
    // layers without meshes lack.
    auto& field = root.AddComponent<StarsScript>(layers, nullptr, &h);
    EXPECT_FALSE(field.indexError().empty());
    Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(h.CurrentStar(), nullptr);
}

TEST_F(StarsScriptTest, TheSelectedStarIsHighlightedAtItsLayersScale) {
    auto star = MakeStar(2, 0.5f);
    SkyObject* selected = star.get();
    SkyCoreBase::Instance().GetSelectedObject = [&] { return selected; };
    auto& field = Make(Index);
    field.stars[3]->scale = 9;
    Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(highlight->CurrentStar(), star.get());
    EXPECT_EQ(highlight->scale, 9);
    EXPECT_TRUE(highlight->meshRenderer->enabled());
    const float started = highlight->selectionTime;
    // Another object of the same star keeps the animation running.
    auto same = MakeStar(2, 0.5f);
    selected = same.get();
    Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(highlight->selectionTime, started);
    EXPECT_GT(highlight->material->GetFloat("_AnimationTime"), 0);
    // Another star restarts it.
    auto other = MakeStar(1, 6);
    selected = other.get();
    Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(highlight->CurrentStar(), other.get());
    EXPECT_GT(highlight->selectionTime, started);
    EXPECT_EQ(highlight->material->GetFloat("_AnimationTime"), 0);
    // A faint star is the small sprite with its corners unscaled; a bright one is its atlas cell.
    const auto& mesh = *highlight->meshFilter->sharedMesh();
    EXPECT_EQ(mesh.uv2.get()[3], Engine::Vector2(1, 1));
    auto bright = MakeStar(0, 0);
    bright->bv = 0.65f;  // index 36: cell 2, column 0, row 2
    selected = bright.get();
    Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(highlight->meshFilter->sharedMesh()->uv2.get()[3], Engine::Vector2(16, 16));
    EXPECT_EQ(highlight->meshFilter->sharedMesh()->uv.get()[0], Engine::Vector2(0, 0.25f));
    EXPECT_EQ(highlight->meshFilter->sharedMesh()->uv.get()[3], Engine::Vector2(0.5f, 0.5f));
    // Nothing of type Star selected: no highlight.
    selected = nullptr;
    Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(highlight->CurrentStar(), nullptr);
    EXPECT_FALSE(highlight->meshRenderer->enabled());
}

TEST_F(StarsScriptTest, TheTailAngleIsSmoothedAndTheTrailsSwitchOffOnceSettled) {
    auto& trailsObject = Engine::GameObject::Create("StarTrails");
    auto& trails = trailsObject.AddComponent<StarTrails>(nullptr);
    trailsObject.SetActive(false);
    trails.SetTailAngle(2);
    EXPECT_FLOAT_EQ(trails.TailAngle(), -0.1f);
    EXPECT_TRUE(trailsObject.activeSelf());
    trails.SetTailAngle(2);
    EXPECT_FLOAT_EQ(trails.TailAngle(), -0.195f);
    for (int i = 0; i < 300; ++i) trails.SetTailAngle(10);  // clamped to 4
    EXPECT_FLOAT_EQ(trails.TailAngle(), -4);
    int frames = 0;
    while (trailsObject.activeSelf() && frames < 1000) {
        trails.SetTailAngle(0);
        ++frames;
    }
    EXPECT_FALSE(trailsObject.activeSelf());
    EXPECT_GT(frames, 100);
    EXPECT_EQ(trails.TailAngle(), 0);
}

TEST_F(StarsScriptTest, TrailsFollowTheClockOnlyAtWideFieldsOfView) {
    auto& trailsObject = Engine::GameObject::Create("StarTrails");
    auto& trails = trailsObject.AddComponent<StarTrails>(nullptr);
    VisualState::SupportStarTrails = [] { return true; };
    TimeManager::SetInstance(std::make_unique<TimeManager>([] { return 2461000.5; }, [] { return 0.1; }));
    Make(Index, &trails);
    TimeManager::Instance().SetJDspeed(0);
    viewer->camera.fieldOfView = 90;
    Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(trails.TailAngle(), 0) << "a stopped clock";
    TimeManager::Instance().SetJDspeed(0.01);
    viewer->camera.fieldOfView = 30;
    Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(trails.TailAngle(), 0) << "a narrow field";
    viewer->camera.fieldOfView = 60;
    Engine::FrameLoop::Step(0.1);
    // 0.01 days per second for 0.1 s is 0.36 degrees; the smoothing passes 5 % of it.
    EXPECT_NEAR(trails.TailAngle(), -0.05 * 0.36, 1e-5);
    VisualState::SupportStarTrails = nullptr;
    TimeManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace Tarq::Sky::Stars
