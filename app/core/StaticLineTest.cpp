// The line meshes: the four-vertex scheme of every point, palettes, open ends and colours given
// to only some of the calls.
#include "app/core/StaticLine.h"

#include <gtest/gtest.h>

#include "app/core/ColorizedLineMesh.h"
#include "engine/core/GameObject.h"
#include "framework/TestSupport.h"

namespace Tarq::Zandrel {
namespace {

using Engine::Color;
using Engine::Vector3;

class LineMeshTest : public Testing::EngineTest {};

std::vector<Vector3> Points(int n) {
    std::vector<Vector3> p;
    for (int i = 0; i < n; ++i) p.emplace_back(static_cast<float>(i), 0, static_cast<float>(i * i));
    return p;
}

TEST_F(LineMeshTest, AStaticLineOfAHundredPointsHasFourHundredVerticesAndSixHundredIndices) {
    auto& line = Engine::GameObject::Create("line").AddComponent<StaticLine>();
    const auto points = Points(100);
    line.GenerateMesh(points);
    Engine::Mesh& mesh = *line.mesh();
    ASSERT_EQ(mesh.vertexCount(), 400);
    EXPECT_EQ(mesh.triangles.size(), 600u);
    EXPECT_EQ(mesh.GetIndices(0)[6], 4);  // quad 1: (4, 5, 6) and (6, 5, 7)
    EXPECT_EQ(mesh.GetIndices(0)[9], 6);
    EXPECT_EQ(mesh.GetIndices(0)[11], 7);
    // White and red alternate point by point.
    EXPECT_EQ(mesh.colors.get()[0], Color(1, 1, 1, 1));
    EXPECT_EQ(mesh.colors.get()[3], Color(1, 1, 1, 1));
    EXPECT_EQ(mesh.colors.get()[4], Color(1, 0, 0, 1));
    EXPECT_EQ(mesh.colors.get()[8], Color(1, 1, 1, 1));
    // Cyclic: the first point's previous is the last, the last one's next the first; w is 0.
    EXPECT_EQ(mesh.normals.get()[0], points[99]);
    EXPECT_EQ(mesh.tangents.get()[399], Engine::Vector4(0, 0, 0, 0));
    EXPECT_EQ(mesh.uv.get()[1], Engine::Vector2(-1, 1));
    EXPECT_EQ(mesh.uv.get()[2], Engine::Vector2(1, -1));
}

TEST_F(LineMeshTest, AnOpenStaticLineContinuesItsEndsStraightOn) {
    auto& line = Engine::GameObject::Create("line").AddComponent<StaticLine>();
    line.cyclic = false;
    line.GenerateMesh({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(3, 0, 0)});
    const auto& mesh = *line.mesh();
    EXPECT_EQ(mesh.normals.get()[0], Vector3(-1, 0, 0));
    EXPECT_EQ(mesh.tangents.get()[0], Engine::Vector4(1, 0, 0, 1));
    EXPECT_EQ(mesh.tangents.get()[4], Engine::Vector4(3, 0, 0, 0));
    EXPECT_EQ(mesh.tangents.get()[8], Engine::Vector4(5, 0, 0, -1));
}

TEST_F(LineMeshTest, TheHorizonIsACircleOfAHundredPointsOfRadius1024) {
    auto& horizon = Engine::GameObject::Create("horizon").AddComponent<HorizonLine>();
    const auto& v = horizon.mesh()->vertices.get();
    ASSERT_EQ(v.size(), 400u);
    EXPECT_NEAR(v[0].x, 1024, 1e-3);
    EXPECT_NEAR(v[100].z, 1024, 1e-2);  // point 25 is a quarter turn on
    for (const auto& p : v) EXPECT_NEAR(p.y, 0, 1e-6);
}

TEST_F(LineMeshTest, AnOpenColorizedLineOfTwoPointsFlagsItsEnds) {
    auto& line = Engine::GameObject::Create("line").AddComponent<ColorizedLineMesh>();
    const Vector3 a(1, 2, 3), b(4, 5, 6);
    line.GenerateMesh({a, b}, {}, false);
    const auto& mesh = *line.mesh();
    ASSERT_EQ(mesh.vertexCount(), 8);
    EXPECT_EQ(mesh.tangents.get()[0], Engine::Vector4(4, 5, 6, 1));
    EXPECT_EQ(mesh.tangents.get()[4], Engine::Vector4(4, 5, 6, -1));  // the last one's next is itself
    EXPECT_EQ(mesh.normals.get()[0], a);                              // the first one's previous is itself
    EXPECT_TRUE(mesh.colors.get().empty());
    EXPECT_EQ(mesh.triangles.size(), 12u);
}

// Colours given to one call and not the next: every vertex still has its colour.
TEST_F(LineMeshTest, ColoursOfOneCallCarryOnThroughACallWithout) {
    auto& line = Engine::GameObject::Create("line").AddComponent<ColorizedLineMesh>();
    line.AddVertices(Points(2), {}, false);
    line.AddVertices(Points(3), {Color(1, 0, 0, 1), Color(0, 1, 0, 1)}, false);
    line.AddVertices(Points(2), {}, false);
    line.GenerateMesh();
    const auto& mesh = *line.mesh();
    ASSERT_EQ(mesh.vertexCount(), 28);
    ASSERT_EQ(mesh.colors.size(), 28u);
    EXPECT_EQ(mesh.colors.get()[0], Color(1, 0, 0, 1));   // before any colour: the first given
    EXPECT_EQ(mesh.colors.get()[12], Color(0, 1, 0, 1));  // min(i, count - 1)
    EXPECT_EQ(mesh.colors.get()[16], Color(0, 1, 0, 1));
    EXPECT_EQ(mesh.colors.get()[27], Color(0, 1, 0, 1));  // after: the last there is
}

}  // namespace
}  // namespace Tarq::Zandrel
