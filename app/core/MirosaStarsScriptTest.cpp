/*
 * Checks the sizing rule by itself, then the component running in a small scene. The fixture puts
 * in a viewer whose position and zero point a test sets directly, and Make builds the layers from
 * real meshes so that Start has quads to copy. The scene tests run a frame before they ask
 * anything, because the copies and the layers' scales are not there earlier.
 */
#include "app/core/MirosaStarsScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "render/stars/StarQuad.h"
#include "render/stars/testdata/StarFieldFixture.h"

namespace Tarq::Mirosa {
namespace {

using MathLib::Vector3D;
using Sky::Stars::StarMesh;

// A viewer away from the zero point.
class MovedViewer : public Sky::Trails::Testing::CameraViewer {
public:
    using CameraViewer::CameraViewer;
    Vector3D position, zeroPoint;
    Vector3D Position() const override { return position; }
    Vector3D ZeroPoint() const override { return zeroPoint; }
};

class MirosaStarsScriptTest : public Sky::Stars::Testing::StarFieldTest {
protected:
    void SetUp() override {
        StarFieldTest::SetUp();
        moved = std::make_unique<MovedViewer>(&target);
        // Reads moved at each call, so once TearDown has reset it the core gets a null viewer and
        // not a dangling one.
        Sky::SkyCoreBase::Instance().GetViewer = [this] { return moved.get(); };
    }
    void TearDown() override {
        // The scene goes first, while the viewer, meshes and materials it refers to still exist.
        // root stays null in a test that never calls Make.
        if (root) Engine::GameObject::DestroyImmediate(root);
        moved.reset();
        StarFieldTest::TearDown();
    }
    // Three layers of two stars: star j of layer k at (k, j, 1) with the corner offset sizes[k][j].
    MirosaStarsScript& Make(const std::vector<std::vector<float>>& sizes) {
        root = &Engine::GameObject::Create("Stars");
        std::vector<StarMesh*> layers;
        for (size_t k = 0; k < sizes.size(); ++k) {
            auto& mesh = *meshes.emplace_back(std::make_unique<Engine::Mesh>());
            std::vector<Engine::Vector3> vertices;
            std::vector<Engine::Vector2> uv2;
            for (size_t j = 0; j < sizes[k].size(); ++j)
                for (const Engine::Vector2 corner : Sky::Stars::corners) {
                    // All four vertices share the star's position; only uv2 spreads the quad. With
                    // size 200 the third corner has x = 200, which is what GetStarSize reads.
                    vertices.emplace_back(static_cast<float>(k), static_cast<float>(j), 1.0f);
                    uv2.push_back(corner * sizes[k][j]);
                }
            mesh.vertices = vertices;
            mesh.uv2 = uv2;
            // Being children of root lets Start find root as the layers' parent, since Make leaves
            // starMeshObjects unset.
            auto& object = Engine::GameObject::Create("Stars" + std::to_string(k), root);
            object.AddComponent<Engine::MeshFilter>().SetSharedMesh(&mesh);
            layers.push_back(&object.AddComponent<StarMesh>(
                materials.emplace_back(std::make_unique<Engine::Material>("Tarq/Stars")).get()));
        }
        return root->AddComponent<MirosaStarsScript>(layers);
    }

    std::unique_ptr<MovedViewer> moved;
    Engine::GameObject* root = nullptr;
    // Held through pointers, so growth of these vectors does not move a mesh or material that the
    // scene already refers to by address.
    std::vector<std::unique_ptr<Engine::Mesh>> meshes;
    std::vector<std::unique_ptr<Engine::Material>> materials;
};

TEST(MirosaStarsScriptRule, TheSizeArgumentFallsFromOneToAHalfAndSwellsCloseToTheZeroPoint) {
    struct Case {
        double k;
        float parameter;
    };
    // 2.0 would give a negative value and is clamped to 0; 0.00020001 and 0.0002 lie on either
    // side of the change of formula; 2e-6 gives a root of 10, which is cut to 3 and so ends at 2.
    for (const Case c : {Case{0.8, 0.5f}, Case{2.0, 0.5f}, Case{0.4, 0.5f + 0.5f * 0.4f / 0.7998f},
                         Case{0.00020001, 1.0f}, Case{0.0002, 1.0f}, Case{0.00005, 1.5f}, Case{2e-6, 2.0f}}) {
        SCOPED_TRACE(c.k);
        EXPECT_NEAR(MirosaStarsScript::StarParameter(c.k), c.parameter, 1e-5);
    }
}

// Each frame the layers' parent stands at minus the zero point and the layers are sized for
// k = 30 AU / |viewer + zero point| / the viewer's tangent; each layer gets "_CameraPos".
TEST_F(MirosaStarsScriptTest, TheLayersFollowTheZeroPointAndTheViewersDistance) {
    MirosaStarsScript& script = Make({{2, 4}, {2, 4}, {1, 1}});
    moved->zeroPoint = {100, 0, 0};
    // k = 0.4: 30 AU / 0.4 / tan away.
    const double tan = moved->UniversalTan();
    // The 100 is taken off because Update adds the zero point back before it measures the
    // distance.
    moved->position = Vector3D(MirosaStarsScript::ThirtyAU / 0.4 / tan - 100, 0, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(root->transform().position().x, -100);
    const float parameter = MirosaStarsScript::StarParameter(0.4);
    for (int i = 0; i < 3; ++i) {
        const float r = script.RadiusScale(i, parameter, 0);
        // The first two layers take the computed scale unchanged, while the third is raised to
        // MinRadius when it falls below it.
        EXPECT_FLOAT_EQ(script.stars[static_cast<size_t>(i)]->scale, i < 2 ? r : std::max(r, MirosaStarsScript::MinRadius()))
            << "layer " << i;
    }
    const Engine::Vector4 camera = script.stars[0]->material->GetVector("_CameraPos");
    EXPECT_FLOAT_EQ(camera.x, static_cast<float>(moved->position.x + 100));
    EXPECT_FLOAT_EQ(camera.w, 0);
}

// Where a star of the layers is, the size of its quad, the radius it is drawn at, and the layer and
// quad of a catalogue star id (layer = value >> 14, quad = value & 0x3FFF).
TEST_F(MirosaStarsScriptTest, ItAnswersForTheStarsOfItsLayers) {
    MirosaStarsScript& script = Make({{1, 200}, {3, 3}, {5, 5}});
    Frames(1);
    const Engine::Vector3 p = script.GetStarPosition(2, 1);
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_FLOAT_EQ(script.GetStarSize(0, 1), 200);
    EXPECT_FLOAT_EQ(script.GetStarSize(1, 0), 3);

    const float min = MirosaStarsScript::MinRadius();
    // Scales are set by hand from here on, so no further frame may run: Update would size the
    // layers again. Star 0 has size 1 and gives min / 2; star 1 has size 200 and gives 100 * min,
    // which is then limited to 8 * min.
    script.stars[0]->scale = min / 2;
    EXPECT_FLOAT_EQ(script.GetStarRadius(0, 0), min / 2) << "at or below the smallest radius, as it is";
    EXPECT_FLOAT_EQ(script.GetStarRadius(0, 1), 8 * min) << "above it, through the first layers' limit";
    script.stars[1]->scale = min;
    EXPECT_FLOAT_EQ(script.GetStarRadius(1, 0), 3 * min);
    script.stars[2]->scale = 6;
    script.stars[2]->SetAlpha(0.5f);
    // 6 * 0.5 = 3; the quad size of 5 is left out.
    EXPECT_FLOAT_EQ(script.GetStarRadius(2, 0), 3) << "the faint layers: scale × alpha";

    // 0x3FFF sets every quad bit, so a wrong shift or mask would show in the layer number. Id 2 is
    // the first one past the end of the map.
    script.bufferMap = {Sky::Stars::PackLocation(2, 5), Sky::Stars::PackLocation(1, 0x3FFF)};
    EXPECT_EQ(script.GetStarBufferAndIndex(0), std::pair(2, 5));
    EXPECT_EQ(script.GetStarBufferAndIndex(1), std::pair(1, 0x3FFF));
    EXPECT_EQ(script.GetStarBufferAndIndex(2), std::nullopt);
    EXPECT_EQ(script.GetStarBufferAndIndex(-1), std::nullopt);
    EXPECT_EQ(script.GetStarSize(5, 0), 0) << "no such layer";
}

}  // namespace
}  // namespace Tarq::Mirosa
