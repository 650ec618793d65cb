// The asteroid belt: its seeded layout, its grouping by texture pair, the meshes cut at the
// builder's vertex limit, the vertex contract, the group material and a drawn ring of asteroids.
#include "render/effects/Belt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/testing/Pictures.h"
#include "framework/TestSupport.h"

namespace Tarq::Sky::Wexa {
namespace {

// The belts' sprites refer to these textures by plain pointer, so the fixture keeps all three
// alive for the whole test. They are filled with white, which leaves the belt's own colour
// unchanged where a test looks at drawn pixels.
class BeltTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        main = Helper::CreateTempTexture2D(8, 8, Engine::TextureFormat::RGBA32, false, false);
        height = Helper::CreateTempTexture2D(8, 8, Engine::TextureFormat::RGBA32, false, false);
        other = Helper::CreateTempTexture2D(8, 8, Engine::TextureFormat::RGBA32, false, false);
        for (auto* t : {main.get(), height.get(), other.get()}) {
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) t->SetPixel(x, y, Engine::Color(1, 1, 1, 1));
            t->Apply();
        }
    }
    // Nothing is generated here. The settings are filled in first and generation waits for
    // `Regenerate()` or the next frame, so a test may still change radii, speeds or thickness on
    // the belt it gets back. Thickness stays 0 unless the test sets it.
    Belt& MakeBelt(int count, std::vector<BeltAsteroidVariant> variants, int seed = 0) {
        Belt& belt = Engine::GameObject::Create("belt").AddComponent<Belt>();
        belt.AsteroidCount = count;
        belt.AsteroidVariants = std::move(variants);
        belt.Seed = seed;
        return belt;
    }
    // The height picture is the same for all variants made here, so two of them differ in their
    // texture pair exactly when their main pictures differ.
    BeltAsteroidVariant Variant(Engine::Texture* picture, Engine::Rect rect = Engine::Rect(0, 0, 8, 8)) {
        return {SpriteRect{picture, rect}, SpriteRect{height.get(), rect}};
    }
    std::unique_ptr<Engine::Texture2D> main, height, other;
};

TEST_F(BeltTest, WithoutVariantsNothingIsMade) {
    Belt& belt = MakeBelt(500, {});
    Frames(1);
    // An empty result still counts as generated; otherwise the belt would go on being treated as
    // one that never generated.
    EXPECT_TRUE(belt.meshGenerated);
    EXPECT_TRUE(belt.groups().empty());
    EXPECT_TRUE(belt.gameObject().children().empty());
}

TEST_F(BeltTest, TwentyThousandAsteroidsOfOneVariantGiveOneGroupOfTwoMeshes) {
    Belt& belt = MakeBelt(20000, {Variant(main.get())});
    belt.Regenerate();
    ASSERT_EQ(belt.groups().size(), 1u);
    BeltGroup& group = *belt.groups()[0];
    EXPECT_EQ(group.gameObject().name(), "Group");
    EXPECT_EQ(group.asteroids.size(), 20000u);
    ASSERT_EQ(group.models.size(), 2u);
    std::vector<int> quads;
    for (BeltModel* model : group.models) {
        ASSERT_NE(model->mesh, nullptr);
        EXPECT_EQ(model->gameObject().name(), "Model");
        EXPECT_EQ(model->mesh->vertexCount() % 4, 0);
        // Two triangles a quad, so four vertices go with six indices: the mesh of 16250 quads has
        // 97500.
        EXPECT_EQ(model->mesh->triangles.size(), static_cast<size_t>(model->mesh->vertexCount() / 4 * 6));
        quads.push_back(model->mesh->vertexCount() / 4);
    }
    // The full mesh holds 16250 x 4 = 65000 vertices, and the remaining 20000 - 16250 = 3750 quads
    // take 15000 in the second. Sorting keeps the check independent of the order in which the
    // models were appended.
    std::sort(quads.begin(), quads.end());
    EXPECT_EQ(quads, (std::vector<int>{3750, 16250}));
    // Updating gives the models a filter and renderer with their mesh and the group's material.
    belt.UpdateState();
    for (BeltModel* model : group.models) {
        ASSERT_NE(model->meshFilter, nullptr);
        EXPECT_EQ(model->meshFilter->sharedMesh(), model->mesh.get());
        EXPECT_EQ(model->meshRenderer->sharedMaterial(), group.material.get());
    }
}

TEST_F(BeltTest, OneSeedGivesOneLayoutAndLeavesOtherDrawsAlone) {
    // Flattens a belt into eight floats an asteroid, group by group, so comparing two results
    // compares the order as well as the values. The eighth float is 1 or 0 for the main picture
    // and so covers the choice of variant; the thickness lets the heights vary too.
    auto layout = [&](int seed) {
        Belt& belt = MakeBelt(300, {Variant(main.get()), Variant(other.get())}, seed);
        belt.Thickness = 0.1f;
        belt.Regenerate();
        std::vector<float> values;
        for (BeltGroup* g : belt.groups())
            for (const BeltAsteroid& a : g->asteroids)
                values.insert(values.end(), {a.Radius, a.Height, a.Angle, a.Spin, a.OrbitAngle, a.OrbitDistance,
                                             a.OrbitSpeed, static_cast<float>(g->mainTex == main.get())});
        return values;
    };
    Engine::Random::InitState(77);
    // The comma operator drops the first draw and keeps the second. After the same seeding one
    // draw is taken, then a belt is generated, and the next draw must again be the second of the
    // sequence. A belt that used up shared draws, or left its own seed in place, would change it.
    const float expected = (Engine::Random::value(), Engine::Random::value());
    Engine::Random::InitState(77);
    Engine::Random::value();
    const std::vector<float> first = layout(5);
    EXPECT_EQ(Engine::Random::value(), expected);
    EXPECT_EQ(first.size(), 300u * 8);
    EXPECT_EQ(layout(5), first);
    EXPECT_NE(layout(6), first);
}

TEST_F(BeltTest, OrbitDistanceAndSpeedFollowOneDrawAndStayInTheirRanges) {
    Belt& belt = MakeBelt(400, {Variant(main.get())});
    belt.InnerRadius = 3;
    belt.OuterRadius = 5;
    belt.InnerSpeed = 0.2f;
    belt.OuterSpeed = 0.1f;
    belt.AsteroidSpin = 2;
    belt.Regenerate();
    ASSERT_EQ(belt.groups().size(), 1u);
    for (const BeltAsteroid& a : belt.groups()[0]->asteroids) {
        // Recovers the draw from the distance. The same t must also give the speed, from 0.2 at
        // the inner edge to 0.1 at the outer: distance 4 means t = 0.5 and speed 0.15. Two
        // separate draws would fail here.
        const float t = (a.OrbitDistance - 3) / 2;
        ASSERT_GE(t, 0);
        ASSERT_LE(t, 1);
        EXPECT_NEAR(a.OrbitSpeed, 0.2f - 0.1f * t, 1e-5);
        EXPECT_GE(a.Radius, 0.025f);
        EXPECT_LE(a.Radius, 0.05f);
        EXPECT_LE(std::fabs(a.Spin), 2);
        EXPECT_EQ(a.Height, 0);  // Thickness 0
    }
    // The bounds: the outermost reach across, the largest radius up and down.
    float r = 0, h = 0;
    // The vertex positions hold orbit data rather than places, so the bounds have to come from the
    // asteroids themselves and cover the whole orbit. The 400 quads fit into one mesh, so
    // `models[0]` stands for the entire group.
    for (const BeltAsteroid& a : belt.groups()[0]->asteroids) {
        r = std::max(r, a.Radius + a.OrbitDistance);
        h = std::max(h, a.Radius);
    }
    const Engine::Bounds& b = belt.groups()[0]->models[0]->mesh->bounds();
    EXPECT_FLOAT_EQ(b.extents.x, r);
    EXPECT_FLOAT_EQ(b.extents.y, h);
    EXPECT_FLOAT_EQ(b.extents.z, r);
    EXPECT_EQ(b.center, Engine::Vector3(0, 0, 0));
}

TEST_F(BeltTest, VariantsSharingTheirTexturesLandInOneGroup) {
    // Two rectangles of one atlas and a variant of its own.
    Belt& belt = MakeBelt(200, {Variant(main.get(), Engine::Rect(0, 0, 4, 8)), Variant(main.get(), Engine::Rect(4, 0, 4, 8)),
                                Variant(other.get())});
    belt.Regenerate();
    // Three variants but two texture pairs: the halves of `main` share a group because the
    // rectangle travels in each quad's uv and need not separate groups.
    ASSERT_EQ(belt.groups().size(), 2u);
    size_t total = 0;
    for (BeltGroup* g : belt.groups()) {
        total += g->asteroids.size();
        EXPECT_EQ(g->models.size(), 1u);
        EXPECT_EQ(g->heightTex, height.get());
    }
    EXPECT_EQ(total, 200u);
    // A regeneration replaces the groups.
    belt.Seed = 9;
    belt.Regenerate();
    // Two again, not four: the groups of the earlier generation have left the list.
    EXPECT_EQ(belt.groups().size(), 2u);
}

TEST_F(BeltTest, EachQuadCarriesItsAsteroidByTheVertexContract) {
    Belt& belt = MakeBelt(1, {Variant(main.get(), Engine::Rect(2, 4, 2, 4))});
    belt.Thickness = 0.5f;
    belt.Regenerate();
    ASSERT_EQ(belt.groups().size(), 1u);
    const BeltAsteroid& a = belt.groups()[0]->asteroids[0];
    const Engine::Mesh& m = *belt.groups()[0]->models[0]->mesh;
    ASSERT_EQ(m.vertexCount(), 4);
    // Corners and uvs are listed in the same vertex order. The rectangle at (2, 4), 2 wide and 4
    // high, in an 8 x 8 texture spans u from 2/8 = 0.25 to 4/8 = 0.5 and v from 4/8 = 0.5 to 8/8 =
    // 1; the top corners take the smaller v.
    const Engine::Vector3 corners[4] = {{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
    const Engine::Vector2 uvs[4] = {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}, {0.5f, 1}};
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.vertices[i], Engine::Vector3(a.OrbitAngle, a.OrbitDistance, a.OrbitSpeed));
        EXPECT_EQ(m.normals[i], corners[i]);
        EXPECT_FLOAT_EQ(m.tangents[i].x, a.Angle / pi);
        EXPECT_FLOAT_EQ(m.tangents[i].y, a.Spin / pi);
        EXPECT_FLOAT_EQ(m.uv[i].x, uvs[i].x);
        EXPECT_FLOAT_EQ(m.uv[i].y, uvs[i].y);
        EXPECT_EQ(m.uv2[i], Engine::Vector2(a.Radius, a.Height));
        EXPECT_EQ(m.colors[i], Engine::Color(1, 1, 1, 1));
    }
}

TEST_F(BeltTest, ADirtyMarkRegeneratesOnlyWhenAutoRegenerateIsSet) {
    Belt& belt = MakeBelt(10, {Variant(main.get())});
    belt.AutoRegenerate = false;
    Frames(1);
    ASSERT_TRUE(belt.meshGenerated);  // the first generation happens anyway
    const BeltGroup* first = belt.groups()[0];
    belt.MarkMeshAsDirty();
    Frames(1);
    EXPECT_EQ(belt.groups()[0], first);
    // No second mark is made: the one set before the skipped frame must still be pending for the
    // next frame to rebuild the groups.
    belt.AutoRegenerate = true;
    Frames(1);
    EXPECT_NE(belt.groups()[0], first);
}

TEST_F(BeltTest, TheGroupMaterialCarriesTheBeltsSettings) {
    Belt& belt = MakeBelt(10, {Variant(main.get())});
    belt.Color = Engine::Color(0.5f, 0.25f, 1, 0.8f);
    belt.Brightness = 2;
    belt.RenderQueueOffset = 5;
    belt.TimeScale = 3;
    belt.keywords = {"FOO_ON"};
    belt.transform().SetLocalScale(Engine::Vector3(4, 1, 1));
    // Two frames of 0.5 at `TimeScale` 3 bring the age to 2 x 0.5 x 3 = 3.
    Frames(2, 0.5);
    const Engine::Material* m = belt.groups()[0]->material.get();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->shader(), nullptr);
    EXPECT_EQ(m->shader()->name, "Tarq/WexaBelt");
    EXPECT_EQ(m->renderQueue(), 2005);
    // Brightness 2 multiplies red, green and blue but not alpha, and nothing is clamped at 1: blue
    // 1 becomes 2 while alpha stays 0.8.
    EXPECT_EQ(m->GetColor("_Color"), Engine::Color(1, 0.5f, 2, 0.8f));
    EXPECT_FLOAT_EQ(m->GetFloat("_Scale"), 4);
    EXPECT_FLOAT_EQ(m->GetFloat("_Age"), 3);
    EXPECT_EQ(m->GetTexture("_MainTex"), main.get());
    EXPECT_EQ(m->shaderKeywords(), std::vector<std::string>{"FOO_ON"});
}

TEST_F(BeltTest, TheBeltIsDrawnAsARingOfAsteroids) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    const int size = 256;
    Engine::RenderTexture target(size, size, 24, Engine::RenderTextureFormat::Default);
    Engine::Camera& camera = Engine::Testing::MakePixelCamera(&target, size, size);
    Belt& belt = MakeBelt(3000, {Variant(main.get())});
    belt.Color = Engine::Color(1, 0.8f, 0.6f, 1);
    // The belt's plane (x-z) turned to face the camera, centred, 50 pixels a unit: the ring
    // lies between 50 and 100 pixels from the centre.
    belt.transform().SetPosition(Engine::Vector3(128, 128, 0));
    belt.transform().SetRotation(Engine::Quaternion::Euler(90, 0, 0));
    belt.transform().SetLocalScale(Engine::Vector3(50, 50, 50));
    Frames(1);
    camera.Render();
    Engine::Testing::SavePicture(target, "belt");
    int ring = 0, ringLit = 0, inner = 0, innerLit = 0, outer = 0, outerLit = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the half.
            const float d = std::hypot(x + 0.5f - 128, y + 0.5f - 128);
            const bool lit = target.GetPixel(x, y).r > 0.3f;
            // The margins of 5 pixels allow for the asteroids' own size: the largest radius, 0.05,
            // is 2.5 pixels at this scale, so a quad may reach a little over either edge of the
            // ring. The outer zone ends at 125 to stay within the picture's half width of 128.
            if (d > 55 && d < 95) ++ring, ringLit += lit;
            if (d < 45) ++inner, innerLit += lit;
            if (d > 105 && d < 125) ++outer, outerLit += lit;
        }
    EXPECT_GT(ringLit, ring / 3);
    EXPECT_EQ(innerLit, 0);
    EXPECT_EQ(outerLit, 0);
}

}  // namespace
}  // namespace Tarq::Sky::Wexa
