/*
 * Checks the mesh builder by pushing small or numbered vertex sets, splitting them and popping the
 * results. The builder's lists are static and outlive a test, so the fixture empties both the
 * waiting meshes and the attributes before each one. The numbered x positions show at which source
 * vertex a mesh starts.
 */
#include "resources/helpers/ProceduralMesh.h"

#include <gtest/gtest.h>

#include "framework/TestSupport.h"

namespace Tarq::EngineLib {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class ProceduralMeshTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ProceduralMesh::Discard(false);
        ProceduralMesh::Clear();
    }
    // n vertices, each with its index in x and a texture coordinate.
    static void PushVertices(int n) {
        for (int i = 0; i < n; ++i) {
            ProceduralMesh::PushPosition(static_cast<float>(i), 0, 0);
            ProceduralMesh::PushCoord1(static_cast<float>(i), 1);
        }
    }
};

TEST_F(ProceduralMeshTest, QuadsAreCutIntoMeshesUnderTheVertexLimit) {
    struct Case {
        int vertices;
        std::vector<int> meshVertices;  // in the order Pop gives them: the last mesh first
    };
    // 65004 is one quad over the limit, so a second mesh of 4 vertices follows; the last vertex of
    // 4001 completes no quad and drops out.
    for (const Case& c : {Case{4000, {4000}}, Case{65004, {4, 65000}}, Case{4001, {4000}}}) {
        ProceduralMesh::Clear();
        PushVertices(c.vertices);
        ProceduralMesh::SplitQuads();
        ASSERT_EQ(ProceduralMesh::Count(), static_cast<int>(c.meshVertices.size())) << c.vertices;
        // Pop begins with the last mesh, so the expected start counts down: for 65004 vertices
        // first 65000, then 0.
        int firstIndex = static_cast<int>(c.meshVertices.size() - 1) * ProceduralMesh::VertexLimit;
        for (int expected : c.meshVertices) {
            auto mesh = ProceduralMesh::Pop();
            ASSERT_EQ(mesh->vertexCount(), expected) << c.vertices;
            // Six indices per quad: 97500 for 65000 vertices, 6 for 4.
            EXPECT_EQ(mesh->triangles.size(), static_cast<size_t>(expected / 4 * 6));
            EXPECT_EQ(mesh->vertices[0].x, static_cast<float>(firstIndex));
            EXPECT_EQ(mesh->uv.size(), static_cast<size_t>(expected));
            EXPECT_TRUE(mesh->normals.empty());  // an attribute never pushed is not set
            firstIndex -= ProceduralMesh::VertexLimit;
        }
        EXPECT_EQ(ProceduralMesh::Pop(), nullptr);
    }
}

TEST_F(ProceduralMeshTest, AQuadBecomesTwoTrianglesCoveringTheSquare) {
    for (Vector3 p : {Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(-1, -1, 0), Vector3(1, -1, 0)})
        ProceduralMesh::PushPosition(p);
    // A single call with count 4 keeps the colours level with the four positions.
    ProceduralMesh::PushColor(Engine::Color(1, 0, 0, 1), 4);
    ProceduralMesh::SplitQuads();
    auto mesh = ProceduralMesh::Pop();
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(mesh->colors.size(), 4u);
}

TEST_F(ProceduralMeshTest, AStripJoinsConsecutivePairs) {
    PushVertices(6);
    ProceduralMesh::SplitStrip();
    auto mesh = ProceduralMesh::Pop();
    // 6 / 2 - 1 = 2 quads; the second starts at vertex 2 and shares vertices 2 and 3 with the
    // first.
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2, 3, 2, 1, 2, 3, 4, 5, 4, 3}));
}

TEST_F(ProceduralMeshTest, WaitingMeshesStayAheadOfTheNextSplit) {
    PushVertices(4);
    ProceduralMesh::SplitQuads();
    // Without this the second split would cut 12 vertices, the first 4 included.
    ProceduralMesh::Clear();
    PushVertices(8);
    ProceduralMesh::SplitQuads();
    ASSERT_EQ(ProceduralMesh::Count(), 2);
    EXPECT_EQ(ProceduralMesh::Pop()->vertexCount(), 8);
    EXPECT_EQ(ProceduralMesh::Pop()->vertexCount(), 4);
}

TEST_F(ProceduralMeshTest, DiscardWarnsOnlyWhenMeshesWaited) {
    ProceduralMesh::Discard(true);
    // No mesh waits yet, so Discard returns before it reaches the log.
    EXPECT_TRUE(log.infos.empty());
    PushVertices(8);
    ProceduralMesh::SplitQuads();
    ProceduralMesh::Discard(true);
    EXPECT_EQ(ProceduralMesh::Count(), 0);
    EXPECT_TRUE(log.HasInfo("ProceduralMesh generated too many meshes!"));
}

TEST_F(ProceduralMeshTest, IndicesRepeatTheStructurePerStep) {
    EXPECT_EQ(ProceduralMesh::CalculateIndices({0, 1, 2}, 4, 2), (std::vector<int>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(ProceduralMesh::GetRange(std::vector<int>{5, 6, 7, 8}, 1, 2), (std::vector<int>{6, 7}));
}

}  // namespace
}  // namespace Tarq::EngineLib
