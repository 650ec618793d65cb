/*
 * Checks the arrays and material parameters that line meshes hand over for drawing, by building
 * lines from a few hand-picked points and reading the results back. The fixture makes one line on
 * its own object; the tests feed it samples through GenerateMesh, move its window with
 * RefreshParameters or step a frame, then compare mesh channels and shader values. The last test
 * builds a PlainLineMesh of its own from a ring of positions.
 */
#include "render/trails/LineMesh.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/Utils.h"
#include "render/trails/PlainLineMesh.h"
#include "render/trails/testdata/TrailsTestSupport.h"

namespace Tarq::Sky::Trails {
namespace {

using Engine::Vector3;
using Engine::Vector4;
using MathLib::IndexedDeque;
using MathLib::Vector3D;

class LineMeshTest : public Testing::TrailsTest {
protected:
    void SetUp() override {
        TrailsTest::SetUp();
        // The fixture owns the material and the line gets a plain pointer to it, so the material
        // has to live as long as the line may use it.
        material = std::make_unique<Engine::Material>("Tarq/OrbitLine");
        auto& object = Engine::GameObject::Create("line");
        object.SetActive(false);  // the template's fields are set before the line wakes
        line = &object.AddComponent<LineMesh>();
        line->material = material.get();
        object.SetActive(true);
    }
    IndexedDeque<Vector3D> Samples(std::initializer_list<Vector3D> points, int firstIndex = 0) {
        IndexedDeque<Vector3D> d;
        for (const auto& p : points) d.AddLast(p);
        // Renumbers the samples once they are all in: three points with firstIndex -5 get the
        // indexes -5, -4 and -3.
        d.SetFirstIndex(firstIndex);
        return d;
    }
    std::unique_ptr<Engine::Material> material;
    LineMesh* line = nullptr;
};

TEST_F(LineMeshTest, EverySampleIsAQuadCarryingItsNeighboursAndItsIndex) {
    const Vector3D base(100, 0, 0);
    line->GenerateMesh(Samples({{100, 0, 0}, {101, 0, 0}, {101, 1, 0}}, -5), -4, -5, -3, base, {1, 2, 3});
    const Engine::Mesh& mesh = line->meshFilter->mesh();
    ASSERT_EQ(mesh.vertexCount(), 12);
    // Vertices 4 to 7 are the second sample's quad: (101, 0, 0) less the base (100, 0, 0). The
    // corners share that one point, and uv tells them apart.
    EXPECT_EQ(mesh.vertices[4], Vector3(1, 0, 0));  // relative to the origin the mesh is placed at
    EXPECT_EQ(mesh.vertices[7], Vector3(1, 0, 0));
    EXPECT_EQ(mesh.normals[4], Vector3(0, 0, 0));   // the previous sample
    EXPECT_EQ(mesh.tangents[4], Vector4(1, 1, 0, -4));  // the next sample and the index
    // The ends' missing neighbours are mirrored about them.
    EXPECT_EQ(mesh.normals[0], Vector3(-1, 0, 0));
    // The last sample has no next one, so its previous is mirrored: 2 × (1, 1, 0) - (1, 0, 0) =
    // (1, 2, 0), with the index -3 in w.
    EXPECT_EQ(mesh.tangents[8], Vector4(1, 2, 0, -3));
    EXPECT_EQ((std::vector<Engine::Vector2>(mesh.uv.begin(), mesh.uv.begin() + 4)),
              (std::vector<Engine::Vector2>{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}));
    // Each quad is two triangles, 0 1 2 and 2 1 3; the second quad repeats the pattern shifted by
    // 4.
    EXPECT_EQ((std::vector<int>(mesh.triangles.begin(), mesh.triangles.begin() + 12)),
              (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    // The object is placed at the base plus the last argument: (100, 0, 0) + (1, 2, 3).
    EXPECT_EQ(line->transform().localPosition(), Vector3(101, 2, 3));
    Engine::Material* drawn = line->DrawnMaterial();
    EXPECT_EQ(drawn->GetInt("_From"), -4);
    EXPECT_EQ(drawn->GetInt("_FirstVisible"), -5);
    EXPECT_EQ(drawn->GetInt("_LastVisible"), -3);
    EXPECT_EQ(drawn->GetVector("_FromPoint"), Vector4(0, 0, 0, 0));
    // No base is passed here, so the one given to GenerateMesh must have been kept: (101, 0.5, 0)
    // less that base is the new from point, and a zero offset puts the object back on the base.
    line->RefreshParameters(-3, -4, -3, {101, 0.5, 0}, {});
    EXPECT_EQ(drawn->GetVector("_FromPoint"), Vector4(1, 0.5f, 0, 0));
    EXPECT_EQ(line->transform().localPosition(), Vector3(100, 0, 0));
}

TEST_F(LineMeshTest, FewerThanTwoSamplesEmptyTheMeshAndLeaveTheWindowAlone) {
    line->GenerateMesh(Samples({{0, 0, 0}, {1, 0, 0}}), 0, 0, 1, {}, {});
    // Moves _From to 7, a value that neither GenerateMesh call passes, so the last check can tell
    // that the one-sample build did not write its own 0.
    line->RefreshParameters(7, 6, 8, {}, {});
    line->GenerateMesh(Samples({{0, 0, 0}}), 0, 0, 0, {}, {});
    EXPECT_EQ(line->meshFilter->mesh().vertexCount(), 0);
    EXPECT_TRUE(line->vertices.empty());
    EXPECT_TRUE(line->indices.empty());
    EXPECT_EQ(line->DrawnMaterial()->GetInt("_From"), 7);
}

TEST_F(LineMeshTest, AShorterRebuildKeepsTheLargerArraysAndDrawsOnlyItsOwnQuads) {
    line->GenerateMesh(Samples({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), 0, 0, 3, {}, {});
    line->GenerateMesh(Samples({{0, 0, 0}, {0, 1, 0}}), 0, 0, 1, {}, {});
    const Engine::Mesh& mesh = line->meshFilter->mesh();
    // Four samples need 16 vertices, and the two-sample rebuild does not shrink them. The 12
    // triangle indexes, 2 quads × 6, are what keeps the leftover quads from being drawn.
    EXPECT_EQ(line->vertices.size(), 16u);
    EXPECT_EQ(mesh.vertexCount(), 16);
    EXPECT_EQ(mesh.triangles.size(), 12u);
    EXPECT_EQ(mesh.vertices[4], Vector3(0, 1, 0));
}

TEST_F(LineMeshTest, WidthsAndColoursReachTheMaterialEveryFrameWithTheAlpha) {
    line->GenerateMesh(Samples({{0, 0, 0}, {1, 0, 0}}), 0, 0, 1, {}, {});
    line->lineColor = Engine::Color(0.2f, 0.4f, 0.6f, 0.5f);
    line->alpha = 0;
    // The fields set above reach the drawn material when a frame runs, so the step has to come
    // before the checks.
    Engine::FrameLoop::Step(0.1);
    Engine::Material* drawn = line->DrawnMaterial();
    EXPECT_EQ(drawn->GetColor("_LineColor"), Engine::Color(0.2f, 0.4f, 0.6f, 0));
    EXPECT_EQ(drawn->GetColor("_DotColor"), Engine::Color(1, 1, 1, 0));
    EXPECT_EQ(line->lineColor, Engine::Color(0.2f, 0.4f, 0.6f, 0.5f));  // the colour itself is kept
    EXPECT_EQ(drawn->GetFloat("_LineWidth"), 10 * Tarq::Utils::PixelScale(1));
}

TEST_F(LineMeshTest, ATrailRunsFromTheOldestRingEntryToTheCurrentPosition) {
    auto& object = Engine::GameObject::Create("trail");
    object.SetActive(false);
    auto& trail = object.AddComponent<PlainLineMesh>();
    trail.material = material.get();
    object.SetActive(true);
    // Keys 0 … 3; the newest was written at key 1, so the oldest is key 2.
    const std::map<int, Vector3D> ring{{0, {3, 0, 0}}, {1, {4, 0, 0}}, {2, {1, 0, 0}}, {3, {2, 0, 0}}};
    // With n = 1 the only point is also the last one, so it is the current position and not key
    // 0's (3, 0, 0); relative to itself that is zero.
    trail.GenerateMesh(ring, 0, 1, {5, 0, 0});
    EXPECT_EQ(trail.vertices[0], Vector3(0, 0, 0));
    EXPECT_EQ(trail.normals, std::vector<Vector3>(4));  // one point: only the positions are written
    trail.GenerateMesh(ring, 2, 4, {5, 0, 0});
    const Engine::Mesh& mesh = trail.meshFilter->mesh();
    ASSERT_EQ(mesh.vertexCount(), 16);
    EXPECT_EQ(trail.transform().position(), Vector3(5, 0, 0));
    // The points are keys 2, 3 and 0, then the current position: x = 1, 2, 3, 5 less 5 gives -4,
    // -3, -2, 0. Key 1's entry gives way to the current position.
    EXPECT_EQ(mesh.vertices[0], Vector3(-4, 0, 0));
    EXPECT_EQ(mesh.vertices[8], Vector3(-2, 0, 0));
    EXPECT_EQ(mesh.vertices[12], Vector3(0, 0, 0));  // the last point is exactly current
    EXPECT_EQ(mesh.tangents[4], Vector4(-2, 0, 0, 1));
    EXPECT_EQ(trail.DrawnMaterial()->GetInt("_LastVisible"), 3);
}

}  // namespace
}  // namespace Tarq::Sky::Trails
