// What a person sees of the globes the surface shaders draw from the packaged textures: the
// Earth's lit hemisphere faces the Sun and its night side shows city lights once it is large on
// the screen; the Moon at first quarter is lit on the Sun's half; Saturn's rings pass in front of
// the globe below it and behind it above, the ring throws its shadow on the globe and the globe
// its shadow on the ring; the Moon's shadow darkens the Earth where the eclipse parameters put it;
// two translucent bodies are drawn far to near, as the camera's sorter orders them.
#include "render/surfaces/SurfaceShaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/testing/Pictures.h"
#include "framework/TestSupport.h"
#include "render/surfaces/EclipseShadow.h"
#include "render/surfaces/GlobeParameters.h"
#include "render/surfaces/RingShadow.h"
#include "render/surfaces/RingTextures.h"
#include "render/surfaces/testdata/GlobeScene.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "render/bodies/TransparentSorter.h"
#include "render/surfaces/NewSolidSurface.h"
#include "render/surfaces/SurfaceComponents.h"

namespace Tarq::Sky {
namespace {

using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;
using SurfacesTest::GlobeScene;

constexpr float Deg = 3.14159265f / 180;

class SurfaceShadersTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available()) << "the offscreen GL context must exist";
    }
    // The point of a globe of radius r at c in direction d from its centre.
    static Vector3 On(Vector3 c, float r, Vector3 d) { return c + d.normalized() * r; }
};

// Pixels of the globe's right (night) half that glow warm, as city lights do.
int WarmLights(const GlobeScene& scene, Vector3 centre, float radius) {
    int count = 0;
    const Vector3 s = scene.camera->WorldToScreenPoint(centre);
    const Vector3 edge = scene.camera->WorldToScreenPoint(centre + Vector3(radius, 0, 0));
    const float r = edge.x - s.x;
    for (int y = 0; y < scene.target.height(); ++y)
        for (int x = 0; x < scene.target.width(); ++x) {
            const float dx = x - s.x, dy = y - s.y;
            if (dx < 0.2f * r || dx * dx + dy * dy > 0.9f * r * r) continue;
            const Color c = scene.target.GetPixel(x, y);
            if (c.r > 0.15f && c.r > c.b + 0.08f) ++count;
        }
    return count;
}

TEST_F(SurfaceShadersTest, TheEarthsLitHemisphereFacesTheSunAndItsNightSideShowsCityLights) {
    GlobeScene scene;
    const Vector3 earth(0, 0, 3);
    const float radius = 1;
    auto globe = scene.AddGlobe("Earth", earth, radius);
    Engine::Texture* day = scene.Keep(SurfacesTest::LoadDds("Planets/Main/Earth", 512));
    Engine::Texture* night = scene.Keep(SurfacesTest::LoadDds("Planets/Night/Earth", 512));
    Engine::Texture* clouds = scene.Keep(SurfacesTest::LoadDds("Planets/Clouds/Earth", 512));
    ASSERT_TRUE(day && night && clouds) << "the packaged Earth textures";
    globe.material->SetTexture("_MainTex", day);
    globe.material->SetTexture("_NightTex", night);
    globe.material->SetTexture("_CloudsTex", clouds);
    globe.material->EnableKeyword("NIGHT_ON");
    globe.material->EnableKeyword("CLOUDS_ON");
    globe.material->SetVector("_AnimPhase", GlobeParameters::AnimPhase(2.5f, 10));
    // The Sun far off to the left (-x): Europe, Africa and Asia (east of the central meridian,
    // which faces the camera) are in the night.
    const Vector3 sun(-1.5e4f, 0, 3);

    // Small on the screen the night side stays dark; large, its city lights show.
    globe.material->SetVector("_NightColor", GlobeParameters::NightColor(0.05f));
    scene.Render(sun);
    const int lightsWhenSmall = WarmLights(scene, earth, radius);
    globe.material->SetVector("_NightColor", GlobeParameters::NightColor(1));
    scene.Render(sun);
    Engine::Testing::SavePicture(scene.target, "earth-day-night");

    const float sunward = GlobeScene::Brightness(scene.At(On(earth, radius, Vector3(-0.7f, 0.1f, -0.7f))));
    const float away = GlobeScene::Brightness(scene.At(On(earth, radius, Vector3(0.7f, 0.1f, -0.7f))));
    EXPECT_GT(sunward, 0.2f);
    EXPECT_LT(away, 0.25f * sunward);
    EXPECT_LT(lightsWhenSmall, 3);
    EXPECT_GT(WarmLights(scene, earth, radius), 30);
    // Beyond the limb the sky stays black.
    EXPECT_LT(GlobeScene::Brightness(scene.At(earth + Vector3(1.4f, 1.4f, 0))), 0.02f);
}

TEST_F(SurfaceShadersTest, TheMoonIsLitOnTheHalfTowardTheSunWhateverItsOwnTurn) {
    GlobeScene scene;
    const Vector3 moon(0, 0, 3);
    const float radius = 1;
    // The globe turned as libration and its own rotation leave it: the light still comes from the Sun.
    auto globe = scene.AddGlobe("Moon", moon, radius, Quaternion::Euler(20, 130, -10));
    Engine::Texture* texture = scene.Keep(SurfacesTest::LoadDds("Moons/Main/Moon", 512));
    ASSERT_NE(texture, nullptr);
    globe.material->SetTexture("_MainTex", texture);
    // First quarter: the Sun 90 degrees from the Moon, to the west (right, looking south with
    // north up); then last quarter (east, left) and nearly full (behind the observer).
    struct Case {
        const char* name;
        Vector3 sunDirection;
        Vector3 lit, dark;
    } cases[] = {
        {"first-quarter", Vector3(1, 0, 0), Vector3(0.5f, 0, -0.85f), Vector3(-0.5f, 0, -0.85f)},
        {"last-quarter", Vector3(-1, 0, 0), Vector3(-0.5f, 0, -0.85f), Vector3(0.5f, 0, -0.85f)},
        {"waxing-gibbous", Vector3(0.7f, 0, -0.7f), Vector3(0, 0, -1), Vector3(-0.9f, 0, -0.3f)},
    };
    for (const Case& c : cases) {
        scene.Render(moon + c.sunDirection * 1.5e4f);
        Engine::Testing::SavePicture(scene.target, std::string("moon-") + c.name);
        const float lit = GlobeScene::Brightness(scene.At(On(moon, radius, c.lit)));
        const float dark = GlobeScene::Brightness(scene.At(On(moon, radius, c.dark)));
        EXPECT_GT(lit, 0.2f) << c.name;
        EXPECT_LT(dark, 0.1f * lit) << c.name;
    }
}

// Saturn tilted 25 degrees toward the viewer, its rings between 1.239 and 2.269 planet radii,
// the Sun low over the rings to the right.
class SaturnScene {
public:
    SaturnScene() {
        globe = scene.AddGlobe("Saturn", centre, radius, tilt);
        globe.material->SetTexture("_MainTex", scene.Keep(SurfacesTest::LoadDds("Planets/Main/Saturn", 512)));
        // The ring in the globe's own frame, where the mesh's radius is 0.5.
        ringMesh = std::make_unique<Engine::Mesh>(RingTextures::Annulus(RingTextures::SaturnInner * radius,
                                                                        RingTextures::SaturnOuter * radius));
        ring = scene.Add("SaturnRings", ringMesh.get(), "Sky/Ring");
        ring.material->SetTexture("_MainTex", scene.Keep(RingTextures::SaturnProfile()));
        ring.material->SetFloat("_OuterRadius", RingTextures::SaturnOuter * radius);
        ring.material->SetRenderQueue(2005);
        globe.material->SetRenderQueue(2000);
    }
    // The ring turned toward the Sun and the planet's shadow on it, the ring's shadow on the globe,
    // as the ring surfaces set them each frame.
    void Place(bool ringShadows) {
        const Vector3 sunLocal = Quaternion::Inverse(tilt) * (sun - centre);
        ring.object->transform().SetPosition(centre);
        ring.object->transform().SetRotation(
            tilt * Quaternion::AngleAxis(RingShadow::YawTowardSun(sunLocal), Vector3(0, 1, 0)));
        if (!ringShadows) return;
        const Vector3 ringSun =
            Quaternion::Inverse(ring.object->transform().rotation()) * (sun - centre);
        ring.material->SetTexture("_ShadowTex", planetShadow);
        ring.material->SetTextureScale("_ShadowTex", RingShadow::ShadowTexScale(ringSun));
        // The globe's frame is its mesh's: the ring radii there are half the world's.
        const float outer = 0.5f * RingTextures::SaturnOuter, inner = 0.5f * RingTextures::SaturnInner;
        globe.material->EnableKeyword("RINGSHADOW_ON");
        globe.material->SetMatrix("shadowMatrix", RingShadow::CalculateCircleShadowMatrix(
                                                      outer, Vector3(0, 0, 0), Vector3(0, 1, 0), sunLocal,
                                                      Vector3(0, 0, 0), 1));
        globe.material->SetVector("shadowValues", RingShadow::ShadowValues(inner, outer, 1));
        globe.material->SetTexture("shadowTexture", ringProfile);
    }
    // A point of the ring plane at distance `r` (planet radii) in direction `azimuth` degrees (0
    // toward the viewer).
    Vector3 RingPoint(float r, float azimuthDegrees) const {
        const Vector3 local(std::sin(azimuthDegrees * Deg), 0, -std::cos(azimuthDegrees * Deg));
        return centre + tilt * (local * (r * radius));
    }

    GlobeScene scene;
    const Vector3 centre{0, 0, 9};
    const float radius = 1;
    const Quaternion tilt = Quaternion::AngleAxis(-25, Vector3(1, 0, 0));
    // 20 degrees above the ring plane, to the right and a little toward the viewer.
    const Vector3 sun = Vector3(0, 0, 9) + tilt * Vector3(0.85f, 0.35f, -0.4f).normalized() * 1.5e4f;
    GlobeScene::Drawn globe, ring;
    std::unique_ptr<Engine::Mesh> ringMesh;
    Engine::Texture* planetShadow = scene.Keep(RingTextures::PlanetShadow(1 / RingTextures::SaturnOuter));
    Engine::Texture* ringProfile = scene.Keep(RingTextures::SaturnProfile());
};

TEST_F(SurfaceShadersTest, SaturnsRingsPassInFrontOfTheGlobeBelowItAndBehindItAbove) {
    SaturnScene s;
    s.Place(false);
    // The B ring (1.75 planet radii) in front of the globe's lower half, behind its upper half,
    // and beside it on both sides (the ansae).
    const Vector3 front = s.RingPoint(1.75f, 0), behind = s.RingPoint(1.75f, 180);
    const Vector3 ansa = s.RingPoint(1.75f, 90);
    ASSERT_LT(s.scene.camera->WorldToScreenPoint(front).y, s.scene.camera->WorldToScreenPoint(s.centre).y);
    ASSERT_GT(s.scene.camera->WorldToScreenPoint(behind).y, s.scene.camera->WorldToScreenPoint(s.centre).y);

    s.ring.object->SetActive(false);
    s.scene.Render(s.sun);
    const Color globeFront = s.scene.At(front), globeBehind = s.scene.At(behind);
    EXPECT_LT(GlobeScene::Brightness(s.scene.At(ansa)), 0.02f) << "black sky beside the bare globe";
    s.ring.object->SetActive(true);
    s.scene.Render(s.sun);
    Engine::Testing::SavePicture(s.scene.target, "saturn-rings");

    const Color ringFront = s.scene.At(front), ringBehind = s.scene.At(behind);
    auto difference = [](Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    EXPECT_GT(difference(ringFront, globeFront), 0.1f) << "the near ring covers the globe";
    EXPECT_LT(difference(ringBehind, globeBehind), 0.02f) << "the far ring is hidden by the globe";
    EXPECT_GT(GlobeScene::Brightness(s.scene.At(ansa)), 0.2f) << "the ring beside the globe";
}

// Of the pixels the ring's outer edge crosses beside the globe, those between the black sky and
// the ring just inside (brightness 0.15 to 0.85 of it): few where each pixel takes one sample
// (the edge is stair-stepped), many where it takes four.
TEST_F(SurfaceShadersTest, SaturnsRingEdgeIsSmoothedInAnAntiAliasedTarget) {
    int partial[2] = {0, 0}, crossed[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const int samples = i == 0 ? 1 : 4;
        SaturnScene s;
        s.scene.target.SetAntiAliasing(samples);
        s.Place(false);
        s.scene.Render(s.sun);
        Engine::Testing::SavePicture(s.scene.target, "saturn-ring-edge-" + std::to_string(samples));
        std::set<std::pair<int, int>> seen;
        for (float azimuth = 25; azimuth < 335; azimuth += 0.25f) {
            // Where the edge is near the globe (in front of it or behind it) it does not meet the sky.
            if (std::abs(azimuth - 180) < 25) continue;
            const Vector3 edge = s.scene.camera->WorldToScreenPoint(s.RingPoint(RingTextures::SaturnOuter, azimuth));
            const Vector3 inside = s.scene.camera->WorldToScreenPoint(s.RingPoint(RingTextures::SaturnOuter - 0.12f, azimuth));
            const int x = static_cast<int>(std::floor(edge.x)), y = static_cast<int>(std::floor(edge.y));
            if (!seen.insert({x, y}).second) continue;
            const float ring = GlobeScene::Brightness(s.scene.target.GetPixel(static_cast<int>(inside.x), static_cast<int>(inside.y)));
            if (ring < 0.1f) continue;  // the ring in the planet's shadow
            const float b = GlobeScene::Brightness(s.scene.target.GetPixel(x, y)) / ring;
            ++crossed[i];
            if (b > 0.15f && b < 0.85f) ++partial[i];
        }
    }
    ASSERT_GT(crossed[0], 100);
    ASSERT_GT(crossed[1], 100);
    EXPECT_GT(partial[1], crossed[1] / 3) << "four samples: the edge's pixels are partly covered";
    EXPECT_LT(partial[0], crossed[0] / 10) << "one sample: the edge's pixels are ring or sky";
}

TEST_F(SurfaceShadersTest, TheRingShadowsTheGlobeAndTheGlobeShadowsTheRing) {
    SaturnScene s;
    // A point of the globe, facing the viewer and the Sun, whose ray toward the Sun crosses the B
    // ring (the shadow falls on the hemisphere away from the Sun, here the southern one).
    const Vector3 sunLocal = (Quaternion::Inverse(s.tilt) * (s.sun - s.centre)).normalized();
    const Vector3 toCamera = (Quaternion::Inverse(s.tilt) * (s.scene.camera->position() - s.centre)).normalized();
    Vector3 shaded;
    bool found = false;
    for (float lat = -5; lat > -60 && !found; lat -= 1)
        for (float lon = -90; lon <= 90 && !found; lon += 2) {
            const Vector3 n(std::cos(lat * Deg) * std::sin(lon * Deg), std::sin(lat * Deg),
                            -std::cos(lat * Deg) * std::cos(lon * Deg));
            if (Vector3::Dot(n, sunLocal) < 0.4f || Vector3::Dot(n, toCamera) < 0.5f) continue;
            const float t = -n.y / sunLocal.y;
            const Vector3 hit = n + sunLocal * t;
            const float r = std::sqrt(hit.x * hit.x + hit.z * hit.z);
            if (r > 1.6f && r < 1.9f) {
                shaded = s.centre + s.tilt * n * s.radius;
                found = true;
            }
        }
    ASSERT_TRUE(found);
    // The ring's far side straight away from the Sun: in the planet's shadow.
    const Vector3 awayLocal = Vector3(-sunLocal.x, 0, -sunLocal.z).normalized();
    const Vector3 inShadow = s.centre + s.tilt * (awayLocal * (1.75f * s.radius));
    const Vector3 sunlit = s.centre + s.tilt * (Vector3(-awayLocal.z, 0, awayLocal.x) * (1.75f * s.radius));

    // The globe's point may lie behind the near ring in the picture: it is probed on the bare globe.
    s.Place(false);
    s.ring.object->SetActive(false);
    s.scene.Render(s.sun);
    const float globeLit = GlobeScene::Brightness(s.scene.At(shaded));
    s.ring.object->SetActive(true);
    s.scene.Render(s.sun);
    const float ringLit = GlobeScene::Brightness(s.scene.At(inShadow));
    s.Place(true);
    s.ring.object->SetActive(false);
    s.scene.Render(s.sun);
    const float globeShaded = GlobeScene::Brightness(s.scene.At(shaded));
    s.ring.object->SetActive(true);
    s.scene.Render(s.sun);
    Engine::Testing::SavePicture(s.scene.target, "saturn-ring-shadows");

    EXPECT_GT(globeLit, 0.15f);
    EXPECT_LT(globeShaded, 0.5f * globeLit) << "the B ring's shadow on the globe";
    EXPECT_GT(ringLit, 0.15f);
    EXPECT_LT(GlobeScene::Brightness(s.scene.At(inShadow)), 0.4f * ringLit) << "the globe's shadow on the ring";
    EXPECT_GT(GlobeScene::Brightness(s.scene.At(sunlit)), 0.15f) << "the ring beside the shadow stays lit";
}

TEST_F(SurfaceShadersTest, TheMoonsShadowDarkensTheEarthWhereTheEclipseParametersPutIt) {
    // Scene units of 1000 km: the Sun nearly behind the camera, the Moon between it and the
    // Earth, its shadow falling on Africa at the middle of the Earth's face.
    GlobeScene scene(256, 256, 40);
    const Vector3 earth(0, 0, 30);
    const float earthRadius = 6.371f, moonRadius = 1.7374f, sunRadius = 696;
    const Vector3 toSun = Vector3(0.15f, 0.1f, -1).normalized();
    const Vector3 sun = earth + toSun * 149600;
    const Vector3 moon = earth + toSun * 384.4f;
    auto globe = scene.AddGlobe("Earth", earth, earthRadius);
    globe.material->SetTexture("_MainTex", scene.Keep(SurfacesTest::LoadDds("Planets/Main/Earth", 512)));
    std::unique_ptr<Engine::Texture2D> shadowLut;
    Engine::Gradient umbraToDaylight;
    umbraToDaylight.SetKeys({{Color(0.02f, 0.02f, 0.03f, 1), 0}, {Color(0.05f, 0.05f, 0.08f, 1), 0.5f},
                             {Color(1, 1, 1, 1), 1}},
                            {{1, 0}, {1, 1}});
    LookupTexture::Regenerate(shadowLut, umbraToDaylight, true);

    scene.Render(sun);
    const Vector3 subSolar = On(earth, earthRadius, toSun);
    const Vector3 farFromAxis = On(earth, earthRadius, Vector3(-0.8f, 0.2f, -0.55f));
    const float clear = GlobeScene::Brightness(scene.At(subSolar));
    const float clearFar = GlobeScene::Brightness(scene.At(farFromAxis));

    Engine::Material* materials[] = {globe.material};
    const EclipseShadow shadow = EclipseShadow::Compute(earth, earthRadius, sun, sunRadius, moon, moonRadius);
    ASSERT_TRUE(shadow.on);
    shadow.Write(materials, shadowLut.get());
    scene.Render(sun);
    Engine::Testing::SavePicture(scene.target, "earth-eclipse");

    EXPECT_GT(clear, 0.15f);
    EXPECT_LT(GlobeScene::Brightness(scene.At(subSolar)), 0.3f * clear) << "under the Moon's shadow";
    EXPECT_NEAR(GlobeScene::Brightness(scene.At(farFromAxis)), clearFar, 0.03f) << "outside the penumbra";
}

}  // namespace
}  // namespace Tarq::Sky

namespace Tarq::Sky {
namespace {

// Two half-transparent globes, one behind the other on the screen, sorted by the camera's
// transparent sorter through their hosts: the far one is drawn first, so it shows through the near
// one, whichever of the two is nearer.
TEST_F(SurfaceShadersTest, OverlappingTranslucentBodiesAreDrawnFarToNear) {
    RegisterSurfaceComponents();
    GlobeScene scene;
    auto& sorter = scene.camera->gameObject().AddComponent<Bodies::TransparentSorter>();
    Sky::Testing::RegistryDatabase database;
    SimpleObjects registry;
    registry.Initialize();
    struct Globe {
        std::unique_ptr<SurfacesTest::SurfaceHost<NewSolidSurface>> host;
        Engine::Color color;
    } globes[] = {{std::make_unique<SurfacesTest::SurfaceHost<NewSolidSurface>>(registry.Earth()), Color(1, 0, 0, 0.5f)},
                  {std::make_unique<SurfacesTest::SurfaceHost<NewSolidSurface>>(registry.Moon()), Color(0, 1, 0, 0.5f)}};
    for (Globe& g : globes) {
        g.host->surface->meshFilter->SetSharedMesh(scene.sphere.get());
        g.host->surface->mainColor = g.color;
        g.host->Init();
        g.host->provider->lightPosition = MathLib::Vector3D(0, 0, -1000);  // behind the camera
        g.host->surface->transform().SetLocalScale(Engine::Vector3(2, 2, 2));
        sorter.AddObject(g.host->body, Bodies::BaseBody::SortMethodName);
    }
    // Red at 4, green at 6, then the other way round; the overlap is where both cover the centre.
    for (bool redNear : {true, false}) {
        globes[0].host->body->transform().SetPosition(Engine::Vector3(-0.4f, 0, redNear ? 4.0f : 6.0f));
        globes[1].host->body->transform().SetPosition(Engine::Vector3(0.4f, 0, redNear ? 6.0f : 4.0f));
        const Engine::Matrix4x4 vp = scene.camera->projectionMatrix() * scene.camera->worldToCameraMatrix();
        for (Globe& g : globes) {
            g.host->provider->position = MathLib::Vector3D(g.host->body->transform().position());
            g.host->surface->UpdateTransformation(vp * g.host->surface->transform().localToWorldMatrix());
            g.host->surface->UpdateMaterial();
        }
        scene.camera->Render();
        Engine::Testing::SavePicture(scene.target, redNear ? "overlap-red-near" : "overlap-green-near");
        const Color overlap = scene.At(Vector3(0, 0, 3));
        // Near colour at half strength over the far one's half: both channels show.
        const Color nearColor = redNear ? Color(overlap.r, 0, 0) : Color(overlap.g, 0, 0);
        const Color farColor = redNear ? Color(overlap.g, 0, 0) : Color(overlap.r, 0, 0);
        EXPECT_NEAR(nearColor.r, 0.5f, 0.08f) << redNear;
        EXPECT_NEAR(farColor.r, 0.25f, 0.08f) << redNear << " the far globe shows through";
        // The sorter's order reached the materials: the farther body is drawn first.
        EXPECT_EQ(globes[redNear ? 0 : 1].host->drawn().renderQueue(), 2010) << redNear;
        EXPECT_EQ(globes[redNear ? 1 : 0].host->drawn().renderQueue(), 2000) << redNear;
    }
}

}  // namespace
}  // namespace Tarq::Sky
