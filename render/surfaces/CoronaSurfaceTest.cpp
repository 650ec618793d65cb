// The corona's seeded planes, its corona image's render texture, its fades, its place in the
// drawing order and its apparent-size switch.
#include "render/surfaces/CoronaSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Random.h"
#include "render/surfaces/CoronaTextures.h"
#include "render/surfaces/testdata/SunGlowHost.h"

namespace Tarq::Sky {
namespace {

using Engine::RenderTextureFormat;
using Engine::Vector3;

// Adds a forced rebuild of the plane mesh, which is static and would otherwise carry over from one
// surface to the next.
class CoronaSurfaceTest : public SurfacesTest::SunGlowTest {
protected:
    // The plane mesh built anew for that seed.
    std::vector<Vector3> Planes(CoronaSurface& corona, int seed) {
        // Dropped first, so a mesh found afterwards can only come from this build.
        CoronaSurface::planeMesh.reset();
        corona.Seed = seed;
        corona.BuildPlaneMesh();
        EXPECT_NE(CoronaSurface::planeMesh, nullptr);
        // EXPECT_NE lets the test run on after a failure, so a null mesh yields an empty list here
        // instead of being dereferenced.
        return CoronaSurface::planeMesh ? CoronaSurface::planeMesh->vertices.get() : std::vector<Vector3>();
    }
};

// Covers both device classes, checking the random sequence, the plane count, the effect of the
// seed and the geometry of each plane.
TEST_F(CoronaSurfaceTest, OneSeedGivesTheSamePlanesOnEveryRunAndLeavesTheOutsideDrawsAlone) {
    CoronaSurface* corona = Corona();
    ASSERT_NE(corona, nullptr);
    for (auto [hiEarth, count] : {std::pair{true, 20}, {false, 10}}) {
        // The init-capture copies the flag, since a structured binding can't be captured directly
        // before C++20.
        VisualState::SupportHiEarth = [hiEarth = hiEarth] { return hiEarth; };
        // The draws outside go on as if the planes had not been built.
        Engine::Random::InitState(77);
        // The first two values after seed 77 are recorded, then the generator is seeded again and
        // the planes are built between the same two draws. The second value must still come out as
        // recorded.
        const float first = Engine::Random::value();
        const float expected = Engine::Random::value();
        Engine::Random::InitState(77);
        EXPECT_EQ(Engine::Random::value(), first);
        const std::vector<Vector3> a = Planes(*corona, 1919);
        EXPECT_EQ(Engine::Random::value(), expected);

        EXPECT_EQ(corona->PlaneCount, count);
        // Four corners and two triangles a plane: 20 planes make 80 vertices and 120 indices, 10
        // planes make 40 and 60.
        ASSERT_EQ(a.size(), static_cast<size_t>(4 * count));
        EXPECT_EQ(CoronaSurface::planeMesh->triangles.size(), static_cast<size_t>(6 * count));
        // Compared exactly, without a tolerance: the same seed repeats the same draws and the same
        // arithmetic.
        EXPECT_EQ(Planes(*corona, 1919), a);
        const std::vector<Vector3> other = Planes(*corona, 1920);
        ASSERT_EQ(other.size(), a.size());
        EXPECT_NE(other, a);

        // Each plane is a square of half side Radius through the centre, its normal across it.
        CoronaSurface::planeMesh.reset();
        // The last build used seed 1920, so the mesh is built again with 1919 for its normals to
        // belong to the positions in a.
        corona->Seed = 1919;
        corona->BuildPlaneMesh();
        const Engine::Mesh& mesh = *CoronaSurface::planeMesh;
        for (int q = 0; q < count; ++q) {
            // The corners are up - right, up + right, -up - right and right - up. Opposite corners
            // therefore cancel: c0 + c3 and c1 + c2 are zero when the plane passes through the
            // centre.
            const Vector3 c0 = a[4 * q], c1 = a[4 * q + 1], c2 = a[4 * q + 2], c3 = a[4 * q + 3];
            EXPECT_NEAR((c0 + c3).magnitude(), 0, 1e-5) << q;
            EXPECT_NEAR((c1 + c2).magnitude(), 0, 1e-5) << q;
            // c1 - c0 is twice right and c2 - c0 is minus twice up, so both sides measure 2 ×
            // Radius.
            EXPECT_NEAR((c1 - c0).magnitude(), 2 * corona->Radius, 1e-5) << q;
            EXPECT_NEAR((c2 - c0).magnitude(), 2 * corona->Radius, 1e-5) << q;
            const Vector3 n = mesh.normals[4 * q];
            EXPECT_NEAR(n.magnitude(), 1, 1e-5) << q;
            // Being perpendicular to two edges that meet at a corner makes the normal
            // perpendicular to the whole plane.
            EXPECT_NEAR(Vector3::Dot(n, c1 - c0), 0, 1e-5) << q;
            EXPECT_NEAR(Vector3::Dot(n, c2 - c0), 0, 1e-5) << q;
        }
        // The first corner shows the image's (0, 1) and the last its (1, 0), matching the order in
        // which the positions are pushed.
        EXPECT_EQ(mesh.uv[0], Engine::Vector2(0, 1));
        EXPECT_EQ(mesh.uv[3], Engine::Vector2(1, 0));
    }
}

// Runs the texture through its whole life for each case: taken, given back on disable, taken again
// on enable, and given back on removal.
TEST_F(CoronaSurfaceTest, TheCoronaImageTakesItsSizeAndFormatFromTheDevice) {
    struct Case {
        int resolution;
        bool halfFloat;
        RenderTextureFormat format;
    };
    // Each case settles one half of the condition: 256 is too small even with half-float support,
    // 1024 is large enough but lacks support, and 512 is the smallest side that gets the
    // half-float format.
    for (const Case& c : {Case{256, true, RenderTextureFormat::Default}, Case{1024, false, RenderTextureFormat::Default},
                          Case{512, true, RenderTextureFormat::ARGBHalf}}) {
        // Both hooks are set before the corona is fetched, because size and format are read only
        // when the texture is taken. They capture by copy, so they don't refer to the loop
        // variable after its round ends.
        VisualState::StarCoronaResolution = [n = c.resolution] { return n; };
        CoronaSurface::supportsRenderTextureFormat = [c](RenderTextureFormat f) {
            // Refuses only ARGBHalf, and only in the case without half-float support.
            return f != RenderTextureFormat::ARGBHalf || c.halfFloat;
        };
        CoronaSurface* corona = Corona();
        ASSERT_NE(corona, nullptr);
        Frames(1);
        ASSERT_NE(corona->coronaTexture, nullptr) << c.resolution;
        EXPECT_EQ(corona->coronaTexture->width(), c.resolution);
        EXPECT_EQ(corona->coronaTexture->height(), c.resolution);
        EXPECT_EQ(corona->coronaTexture->format(), c.format) << c.resolution;
        EXPECT_EQ(corona->coronaTexture->depth(), 0);
        EXPECT_EQ(corona->planesMaterial->GetTexture("_MainTex"), corona->coronaTexture);
        // Disabling gives the texture back; the next frame after enabling takes a new one.
        const int taken = Engine::RenderTexture::TemporaryCount();
        corona->gameObject().SetActive(false);
        EXPECT_EQ(corona->coronaTexture, nullptr);
        EXPECT_EQ(Engine::RenderTexture::TemporaryCount(), taken - 1);
        // The material outlives the disabling and must not keep pointing at a texture that was
        // given back.
        EXPECT_EQ(corona->planesMaterial->GetTexture("_MainTex"), nullptr);
        corona->gameObject().SetActive(true);
        Frames(1);
        EXPECT_NE(corona->coronaTexture, nullptr);
        EXPECT_EQ(Engine::RenderTexture::TemporaryCount(), taken);
        // Removing an enabled corona must release its texture too, and the next case then starts
        // without this surface.
        body->RemoveSurface("Corona");
        Frames(1);
        EXPECT_EQ(Engine::RenderTexture::TemporaryCount(), taken - 1);
    }
}

TEST_F(CoronaSurfaceTest, TheCoronaImageIsARingAtTheLimbFadingOutward) {
    VisualState::StarCoronaResolution = [] { return 256; };
    CoronaSurface* corona = Corona();
    ASSERT_NE(corona, nullptr);
    // The three channels differ, so the checks below can tell them apart: red should equal alpha,
    // and blue should be a quarter of it.
    corona->mainColor = Engine::Color(1, 0.5f, 0.25f, 1);
    // Drawn aside: the target active before is active after.
    Engine::RenderTexture screen(8, 8);
    // A target other than null is made active, so that restoring the previous one can be told from
    // merely clearing it.
    Engine::RenderTexture::SetActive(&screen);
    corona->UpdateMaterial();
    EXPECT_EQ(Engine::RenderTexture::active(), &screen);
    // screen is a local object, so it is unset before it goes out of scope.
    Engine::RenderTexture::SetActive(nullptr);
    ASSERT_NE(corona->coronaTexture, nullptr);
    const Engine::RenderTexture& image = *corona->coronaTexture;
    // Mean brightness (alpha) and red over a circle at r half sides from the image's centre.
    auto ring = [&](float r) {
        float alpha = 0, red = 0;
        // Averaging 64 points evens out variation around the ring. With a half side of 128 pixels,
        // r = 0.5 samples 64 pixels from the centre; r must stay below 1, since 128 + 128 would
        // already be outside the image.
        for (int i = 0; i < 64; ++i) {
            const float a = 6.2831853f * i / 64;
            const Engine::Color c = image.GetPixel(static_cast<int>(128 + 128 * r * std::cos(a)),
                                                   static_cast<int>(128 + 128 * r * std::sin(a)));
            alpha += c.a / 64;
            red += c.r / 64;
        }
        return std::pair{alpha, red};
    };
    const float limb = CoronaTextures::LimbFraction;
    // Well inside the limb the image is practically empty.
    EXPECT_LT(ring(0.5f * limb).first, 0.01f);
    const auto [atLimb, redAtLimb] = ring(1.05f * limb);
    EXPECT_GT(atLimb, 0.4f);
    // Tinted with the star's colour, premultiplied.
    EXPECT_NEAR(redAtLimb, atLimb, 0.02f);
    // Checks one pixel straight right of the centre: blue 0.25 times alpha, as in mainColor.
    EXPECT_NEAR(image.GetPixel(128 + static_cast<int>(128 * 1.05f * limb), 128).b,
                0.25f * image.GetPixel(128 + static_cast<int>(128 * 1.05f * limb), 128).a, 0.02f);
    // Halfway out from the limb to twice its radius, the brightness must have dropped below half.
    EXPECT_GT(atLimb, 2 * ring(1.5f * limb).first);
    EXPECT_LT(ring(1.98f * limb).first, 0.02f);
    // The corner lies outside the ring and keeps exactly the transparent clear colour.
    EXPECT_EQ(image.GetPixel(2, 2), Engine::Color(0, 0, 0, 0));
}

// Follows one corona through show, hide, a show that interrupts the hide, and a complete hide,
// counting the reports at each stage.
TEST_F(CoronaSurfaceTest, ShowReportsAtOnceWhenIdleAndReversesAFadeOut) {
    CoronaSurface* corona = Corona();
    ASSERT_NE(corona, nullptr);
    int finished = 0;
    corona->VisibilityChangeFinished = [&] { ++finished; };
    corona->Show();
    // The corona is already at full alpha, so the report comes inside the call, before a frame
    // runs.
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(corona->alphaAnim.Current(), 1);

    corona->Hide();
    // One short step leaves the fade partway, which the two bounds on fadingOut confirm.
    Frames(1, 0.1);
    const float fadingOut = corona->alphaAnim.Current();
    EXPECT_LT(fadingOut, 1);
    EXPECT_GT(fadingOut, 0);
    EXPECT_EQ(finished, 1);
    // Show during the fade-out turns it back from where it is, and reports when it reaches 1.
    corona->Show();
    // The interrupted hide reports nothing, and Show itself doesn't move alpha; only the following
    // frames do.
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(corona->alphaAnim.Current(), fadingOut);
    ASSERT_TRUE(FramesUntil([&] { return finished == 2; }));
    EXPECT_FLOAT_EQ(corona->alphaAnim.Current(), 1);
    EXPECT_TRUE(corona->gameObject().activeSelf());
    // "_Color" carries the fade.
    EXPECT_FLOAT_EQ(corona->planesMaterial->GetColor("_Color").a, 1);

    corona->Hide();
    ASSERT_TRUE(FramesUntil([&] { return finished == 3; }));
    // A completed hide also deactivates the object, whereas the interrupted one above left it
    // active.
    EXPECT_FALSE(corona->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(corona->alphaAnim.Current(), 0);
    // Hiding what is hidden reports at once.
    corona->Hide();
    // The fourth report comes without a frame in between.
    EXPECT_EQ(finished, 4);
}

TEST_F(CoronaSurfaceTest, WritesItsParametersAndFollowsTheBodysOrder) {
    // Created before the corona is fetched, so errors logged while its template is loaded are
    // caught.
    Tarq::Testing::LogCapture log;
    CoronaSurface* corona = Corona();
    ASSERT_NE(corona, nullptr);
    // The template's values and pictures.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(corona->Seed, 1919);
    EXPECT_NE(corona->ringMesh, nullptr);
    EXPECT_NE(corona->noiseTexture, nullptr);
    EXPECT_NE(corona->maskTexture, nullptr);
    EXPECT_EQ(corona->coronaMaterial->GetTexture("_MainTex"), corona->noiseTexture);
    EXPECT_EQ(corona->coronaMaterial->GetTexture("_MaskTex"), corona->maskTexture);
    corona->mainColor = Engine::Color(1, 0.8f, 0.6f, 1);
    // Half opacity scales every channel of the planes' colour: 1, 0.8 and 0.6 become 0.5, 0.4 and
    // 0.3, with alpha 0.5.
    corona->SetOpacity(0.5f);
    body->transform().SetPosition(Vector3(3, 4, 5));
    Frames(1);
    Engine::Material& m = *corona->planesMaterial;
    EXPECT_EQ(corona->meshRenderer->sharedMaterial(), &m);
    EXPECT_EQ(corona->meshFilter->sharedMesh(), CoronaSurface::planeMesh.get());
    const Engine::Color c = m.GetColor("_Color");
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.3f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_EQ(m.GetVector("_WorldPosition"), Engine::Vector4(3, 4, 5, 0));
    EXPECT_FLOAT_EQ(m.GetFloat("_FadePower"), 2);
    EXPECT_FLOAT_EQ(m.GetFloat("_ClipPower"), 2);
    // The corona image is drawn with the full main colour; opacity acts only on the planes, so it
    // isn't applied twice.
    EXPECT_EQ(corona->coronaMaterial->GetColor("_Color"), corona->mainColor);
    corona->UpdateFadeColor(Engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetColor("_FadeColor"), Engine::Color(0.1f, 0.2f, 0.3f, 0.4f));

    // Order 0 gives queue 2001 and order 3 gives 2031.
    for (int order : {0, 3}) {
        body->eventTransparentSort.Raise({order});
        EXPECT_EQ(m.renderQueue(), 2001 + 10 * order);
    }
    // Disabled, it no longer follows.
    corona->gameObject().SetActive(false);
    // Order 7 would give 2071 if the link were still live; the queue must stay at 2031 from the
    // last order received.
    body->eventTransparentSort.Raise({7});
    EXPECT_EQ(m.renderQueue(), 2031);
}

// Tries a value on either side of the switch, then the same switch with fake distances turned off.
TEST_F(CoronaSurfaceTest, ASmallSunSwitchesToTheFakeDistanceVariant) {
    CoronaSurface* corona = Corona();
    ASSERT_NE(corona, nullptr);
    Engine::Material& m = *corona->planesMaterial;
    WillRender(0.01f);
    EXPECT_TRUE(m.IsKeywordEnabled("FAKE_DISTANCE"));
    EXPECT_NEAR(m.GetFloat("_FakeDistance"), 1.5f, 1e-5);
    // The keyword stays on through the frame's own keyword lists.
    Frames(1);
    EXPECT_TRUE(m.IsKeywordEnabled("FAKE_DISTANCE"));
    // 0.015 is already large enough to turn the variant off, so the switch lies above 0.01 and no
    // higher than 0.015.
    WillRender(0.015f);
    EXPECT_FALSE(m.IsKeywordEnabled("FAKE_DISTANCE"));
    // A frame's own update must not bring the keyword back either.
    Frames(1);
    EXPECT_FALSE(m.IsKeywordEnabled("FAKE_DISTANCE"));
    // Without fake distances nothing switches.
    provider->fakeDistance = false;
    // Smaller than the 0.01 that switched above, so only the provider's setting can be what keeps
    // the keyword off.
    WillRender(0.001f);
    EXPECT_FALSE(m.IsKeywordEnabled("FAKE_DISTANCE"));
}

}  // namespace
}  // namespace Tarq::Sky
