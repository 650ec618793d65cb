// The ring disk's turn toward the Sun and its fades, and the ring shadow the globe writes.
#include "render/surfaces/RingSurface.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "framework/TestSupport.h"
#include "render/surfaces/SolidRingSurface.h"
#include "render/surfaces/testdata/SurfaceHost.h"

namespace Tarq::Sky {
namespace {

using MathLib::Vector3D;
using SurfacesTest::SurfaceHost;

class RingSurfaceTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Time::Reset();
        registry.Initialize();
    }
    Sky::Testing::RegistryDatabase database;
    SurfacesTest::SizedObjects registry;
    Trails::Testing::RegisteredObjects registered{registry};
};

TEST_F(RingSurfaceTest, TheRingFacesTheSunAndStretchesThePlanetsShadowNearTheRingPlane) {
    SurfaceHost<RingSurface> host(registry.Earth(), "Sky/Ring");
    host.Init();
    const double deg = 3.14159265358979 / 180;
    for (auto [elevation, scale] : {std::pair{0.0, 0.1f}, {30.0, 0.866f}}) {
        host.provider->lightPosition = Vector3D(0, std::sin(elevation * deg), std::cos(elevation * deg)) * 1000.0;
        host.surface->UpdateMaterial();
        EXPECT_FLOAT_EQ(host.drawn().GetTextureScale("_ShadowTex").x, 1);
        EXPECT_NEAR(host.drawn().GetTextureScale("_ShadowTex").y, scale, 1e-3) << elevation;
        // The disk's local -z points toward the Sun.
        const Engine::Vector3 towardSun = host.surface->transform().rotation() * Engine::Vector3(0, 0, -1);
        EXPECT_NEAR(towardSun.z, 1, 1e-4) << elevation;
    }
}

TEST_F(RingSurfaceTest, FadesReportTheirEndWhenTheyStart) {
    SurfaceHost<RingSurface> host(registry.Earth(), "Sky/Ring");
    host.Init();
    int finished = 0;
    host.surface->VisibilityChangeFinished = [&] { ++finished; };
    // Active, no fade running: Show only reports.
    host.surface->Show();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(host.surface->anim.Processing());
    // Hide reports at once and fades out; the object goes when the fade ends.
    host.surface->Hide();
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(host.surface->gameObject().activeSelf());
    host.surface->anim.Update(0.2f);
    const float half = host.surface->anim.Current();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 1);
    // Show during the fade-out turns it back from where it stands.
    host.surface->Show();
    EXPECT_EQ(finished, 3);
    EXPECT_FLOAT_EQ(host.surface->anim.src, half);
    EXPECT_FLOAT_EQ(host.surface->anim.target, 1);
    host.surface->Hide();
    for (int i = 0; i < 10; ++i) host.surface->anim.Update(0.1f);
    EXPECT_FALSE(host.surface->gameObject().activeSelf());
    // Hiding an inactive ring reports at once and leaves it inactive.
    host.surface->Hide();
    EXPECT_EQ(finished, 5);
    EXPECT_FALSE(host.surface->gameObject().activeSelf());
}

TEST_F(RingSurfaceTest, TheGlobeWritesTheRingShadowWithItsDefaultRadii) {
    SurfaceHost<SolidRingSurface> host(registry.Earth());
    host.provider->lightPosition = Vector3D(1000, 300, 0);
    host.Init();
    host.surface->UpdateMaterial();
    Engine::Material& m = host.drawn();
    EXPECT_TRUE(m.IsKeywordEnabled("RINGSHADOW_ON"));
    const Engine::Vector4 v = m.GetVector("shadowValues");
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 2);
    EXPECT_FLOAT_EQ(v.z, 41);
    EXPECT_FLOAT_EQ(v.w, 0);
    // The ring's outer edge on the side away from the Sun lands on the unit circle.
    const Engine::Vector4 edge = m.GetMatrix("shadowMatrix") * Engine::Vector4(0, 0, 40, 1);
    EXPECT_NEAR(std::hypot(edge.x, edge.y), 1, 1e-4);
    // A bigger radius scale widens the ring with it.
    host.provider->radiusScale = 2;
    host.surface->UpdateMaterial();
    EXPECT_FLOAT_EQ(m.GetVector("shadowValues").z, 81);
    EXPECT_FLOAT_EQ(m.GetVector("shadowValues").x, 0.5f);
}

}  // namespace
}  // namespace Tarq::Sky
