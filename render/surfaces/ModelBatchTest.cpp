// Many craft in one batch: each copy is the model placed by its own matrix with every submesh
// (the wings too), and drawn through one material per submesh the batch shows each copy's gold
// body between its dark-blue wings.
#include "render/surfaces/ModelBatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/testing/Pictures.h"
#include "framework/TestSupport.h"
#include "render/surfaces/SatelliteModel.h"
#include "render/surfaces/testdata/GlobeScene.h"

namespace Tarq::Sky {
namespace {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

class ModelBatchTest : public Tarq::Testing::EngineTest {};

TEST_F(ModelBatchTest, EachCopyIsTheModelPlacedByItsMatrixWithEverySubmesh) {
    const Engine::Mesh model = SatelliteModel::Mesh();
    ModelBatch batch(model);
    const std::vector<Matrix4x4> placements = {
        Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::identity(), Vector3(1, 1, 1)),
        Matrix4x4::TRS(Vector3(-4, 0, 9), Quaternion::Euler(30, 70, -10), Vector3(0.5f, 0.5f, 0.5f)),
        Matrix4x4::TRS(Vector3(0, -7, 1), Quaternion::Euler(0, 0, 90), Vector3(2, 0.5f, 1))};
    batch.Place(placements);
    const Engine::Mesh& m = batch.mesh();
    const size_t n = model.vertices.size();
    ASSERT_EQ(m.subMeshCount(), model.subMeshCount());
    ASSERT_EQ(m.vertices.size(), 3 * n);
    ASSERT_EQ(m.normals.size(), 3 * n);
    for (int s = 0; s < model.subMeshCount(); ++s) {
        const std::vector<int>& one = model.GetIndices(s);
        const std::vector<int>& all = m.GetIndices(s);
        ASSERT_EQ(all.size(), 3 * one.size());
        for (size_t c = 0; c < 3; ++c)
            for (size_t i = 0; i < one.size(); ++i) {
                const int k = all[c * one.size() + i];
                ASSERT_EQ(k, static_cast<int>(c * n) + one[i]);
            }
    }
    for (size_t c = 0; c < 3; ++c) {
        const Matrix4x4 normalMatrix = placements[c].inverse().transpose();
        for (size_t i = 0; i < n; ++i) {
            const Vector3 p = placements[c].MultiplyPoint3x4(model.vertices[i]);
            EXPECT_LT((m.vertices[c * n + i] - p).magnitude(), 1e-5f);
            const Vector3 normal = normalMatrix.MultiplyVector(model.normals[i]).normalized();
            EXPECT_LT((m.normals[c * n + i] - normal).magnitude(), 1e-5f);
            EXPECT_EQ(m.uv[c * n + i], model.uv[i]);
        }
    }
    // The box holds every copy: the third copy's wings, stretched twice and turned upright, reach
    // twice the half span down.
    EXPECT_NEAR(m.bounds().min().y, -7 - SatelliteModel::Span * SatelliteModel::Shrink(), 1e-4f);

    // Fewer copies: the indices are laid out again and reach no vertex beyond the last copy.
    batch.Place(std::vector<Matrix4x4>(placements.begin(), placements.begin() + 1));
    EXPECT_EQ(batch.copies(), 1);
    ASSERT_EQ(m.vertices.size(), n);
    for (int s = 0; s < m.subMeshCount(); ++s)
        for (int k : m.GetIndices(s)) ASSERT_LT(k, static_cast<int>(n));
    batch.Place({});
    EXPECT_TRUE(m.vertices.empty());
}

TEST_F(ModelBatchTest, OneDrawPerMaterialShowsEveryCopysBodyAndWings) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    SurfacesTest::GlobeScene scene(256, 128, 40);
    const Engine::Mesh model = SatelliteModel::Mesh();
    ModelBatch batch(model);
    // Two craft one above the other, the panels' faces toward the camera.
    const Quaternion facing = Quaternion::Euler(-60, 0, 0);
    const std::vector<Vector3> at = {Vector3(0, 1.2f, 14), Vector3(0, -1.2f, 14)};
    std::vector<Matrix4x4> placements;
    // Each half the size of the model's proportions (its wings 4.1 units across).
    const float half = 0.5f / SatelliteModel::Shrink();
    for (const Vector3& p : at) placements.push_back(Matrix4x4::TRS(p, facing, Vector3(half, half, half)));
    batch.Place(placements);
    auto drawn = scene.Add("Satellites", &batch.mesh(), "Sky/Model");
    drawn.material->SetColor("_Color", Engine::Color(0.83f, 0.66f, 0.27f, 1));
    scene.AddSubmeshMaterial(drawn)->SetColor("_Color", Engine::Color(0.12f, 0.18f, 0.42f, 1));
    // The Sun toward the camera and a little to the side, as in the single model's picture.
    scene.Render(Vector3(0.3f, 0.2f, -1) * 1000.0f);
    Engine::Testing::SavePicture(scene.target, "spacecraft-batch");

    for (const Vector3& p : at) {
        const Engine::Color body = scene.At(p);
        const Engine::Color wing = scene.At(p + Vector3(1.3f, 0, 0));
        const Engine::Color otherWing = scene.At(p - Vector3(1.3f, 0, 0));
        EXPECT_GT(body.r, body.b + 0.2f) << "gold foil at " << p.y;
        EXPECT_GT(wing.b, wing.r + 0.1f) << "solar cells at " << p.y;
        EXPECT_GT(otherWing.b, otherWing.r + 0.1f) << "solar cells at " << p.y;
        EXPECT_LT(SurfacesTest::GlobeScene::Brightness(scene.At(p + Vector3(2.5f, 0, 0))), 0.02f);
    }
}

}  // namespace
}  // namespace Tarq::Sky
