// The map's mesh, the track's unwrapping and the marker's rings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/views/MapControl.h"
#include "app/views/PlaneTrackerLineMesh.h"
#include "engine/render/Mesh.h"

namespace Tarq::Zandrel {
namespace {

TEST(MapControlTest, ATwoToOneMapShowsExactlyOneTurnAndAWiderOneRepeatsAboutTheSameCentre) {
    // u across the control, from the corners' texture coordinates: the quad carries them exactly
    // (they are affine in x), and u turns into longitude 360 u - 180 before the scroll.
    struct Case {
        float W, H;
        double turns;
    } cases[] = {{720, 360, 1}, {1440, 360, 2}, {1920, 405, 1920.0 / 405 / 2}, {500, 500, 0.5}};
    for (const Case c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H));
        Engine::Mesh mesh;
        MapControl::BuildMesh(mesh, c.W, c.H);
        ASSERT_EQ(mesh.vertexCount(), 4);
        EXPECT_FLOAT_EQ(mesh.vertices[0].x, -c.W / 2);
        EXPECT_FLOAT_EQ(mesh.vertices[3].y, c.H / 2);
        const float left = mesh.uv[0].x, right = mesh.uv[1].x;
        EXPECT_NEAR(right - left, c.turns, 1e-5);
        // The centre of the control is longitude 0 (the scroll's own centre), whatever its shape:
        // the overlays are placed about that centre.
        EXPECT_NEAR((left + right) / 2 * 360 - 180, 0, 1e-3);
        // The bottom edge is the south pole, the top the north.
        EXPECT_FLOAT_EQ(mesh.uv[0].y, 0);
        EXPECT_FLOAT_EQ(mesh.uv[2].y, 1);
    }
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
