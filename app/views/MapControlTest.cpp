// The map's mesh, the track's unwrapping and the marker's rings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/views/MapControl.h"
#include "app/views/PlaneTrackerLineMesh.h"
#include "engine/render/Mesh.h"

namespace Tarq::Zandrel {
namespace {

constexpr double Deg = 180 / std::numbers::pi;

TEST(MapControlTest, ATwoToOneMapShowsExactlyOneTurnAndAWiderOneRepeats) {
    Engine::Mesh mesh;
    MapControl::BuildMesh(mesh, 720, 360);
    ASSERT_EQ(mesh.vertexCount(), 32768);
    ASSERT_EQ(mesh.GetIndices(0).size(), 196608u);
    EXPECT_FLOAT_EQ(mesh.uv[0].x, 0);
    EXPECT_FLOAT_EQ(mesh.uv[255].x, 1);
    EXPECT_FLOAT_EQ(mesh.vertices[0].x, -360);
    EXPECT_FLOAT_EQ(mesh.vertices[32767].y, 180);
    // The bottom row is the south pole; the centre column sits half a column east of longitude 0.
    EXPECT_NEAR(mesh.normals[128].y, -1, 1e-6);
    const auto n = mesh.normals[64 * 256 + 128];
    EXPECT_NEAR(std::atan2(n.z, n.x) * Deg, 180.0 / 255, 1e-3);
    // 4:1 shows two turns about the same centre.
    MapControl::BuildMesh(mesh, 1440, 360);
    EXPECT_NEAR(mesh.uv[255].x - mesh.uv[0].x, 2, 1e-3);
    EXPECT_NEAR(mesh.uv[128].x, 128.0 / 255, 1e-6);
    // The last row and column give degenerate triangles only.
    const auto& idx = mesh.GetIndices(0);
    const size_t last = 6 * (32768 - 1);
    EXPECT_EQ(idx[last], idx[last + 1]);
}

TEST(MapControlTest, To180MovesByWholeTurnsToWithinHalfATurnOfTheLast) {
    struct Case {
        double x, last, expected;
    } cases[] = {{-179, 179, 181}, {179, -179, -181}, {10, 0, 10}, {190, 0, -170}, {-170, 530, 550}, {0, 0, 0}};
    for (const auto& c : cases) EXPECT_NEAR(PlaneTrackerLineMesh::to180(c.x, c.last), c.expected, 1e-9) << c.x << " " << c.last;
}

TEST(MapControlTest, RingsGrowFromTheDotAndFadeHalfAPeriodApart) {
    using R = TrackerPointSurface;
    // Phase 0: ring 1 at its full size and faded out (it starts again at the dot); ring 2 half
    // grown, fully opaque.
    R::Ring r1 = R::RingAt(0, 0, 9, 30, 0.4f), r2 = R::RingAt(1, 0, 9, 30, 0.4f);
    EXPECT_NEAR(r1.size, 30, 1e-4);
    EXPECT_NEAR(r1.alpha, 0, 1e-6);
    EXPECT_NEAR(r2.size, 19.5, 1e-4);
    EXPECT_NEAR(r2.alpha, 0.4f, 1e-6);
    // Just after: ring 1 leaves the dot at full opacity.
    r1 = R::RingAt(0, 0.01f, 9, 30, 0.4f);
    EXPECT_NEAR(r1.size, 0.99 * 9 + 0.01 * 30, 1e-3);
    EXPECT_NEAR(r1.alpha, 0.4f, 1e-6);
    // Three quarters of a period on (w = 0.75): ring 1 three quarters grown and half faded.
    r1 = R::RingAt(0, 0.75f, 9, 30, 0.4f);
    EXPECT_NEAR(r1.size, 0.25 * 9 + 0.75 * 30, 1e-4);
    EXPECT_NEAR(r1.alpha, 0.2f, 1e-6);
    // Ring 2 is ring 1 half a period later.
    for (float w : {0.1f, 0.3f, 0.45f}) {
        EXPECT_NEAR(R::RingAt(1, w, 9, 30, 0.4f).size, R::RingAt(0, w + 0.5f, 9, 30, 0.4f).size, 1e-4);
    }
}

}  // namespace
}  // namespace Tarq::Zandrel
