// The lens flares: the distance table, the per-camera parameters and their writing only on change,
// the fade when the Sun is hidden (by the screen's edge, by the camera's back, by a collider in the
// line of sight but not by one beyond the Sun), the mesh of the items, the packaged flare template,
// and the drawn flares as a person sees them: bright on the line through the Sun, gone when a body
// hides the Sun.
#include "render/effects/Flares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/testing/Pictures.h"
#include "render/bodies/testdata/BodiesTestSupport.h"
#include "render/effects/EffectComponents.h"
#include "render/effects/FlareTextures.h"

namespace Tarq::Sky {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using WillRenderInfo = Bodies::BaseBody::WillRenderInfo;

constexpr float Pi = 3.14159265f;
constexpr float Dt = 0.05f;

// A sphere collider that notes the casts that reach it.
class CountingCollider : public Engine::SphereCollider {
public:
    std::optional<Engine::RaycastHit> Raycast(const Engine::Ray& ray, float maxDistance) override {
        ++casts;
        lastMaxDistance = maxDistance;
        return SphereCollider::Raycast(ray, maxDistance);
    }
    int casts = 0;
    float lastMaxDistance = 0;
};

class FlaresTest : public Bodies::Testing::BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        RegisterEffectComponents();
        body = &MakeBody({});
        camera = &MakeCamera("camera");
        sheet = FlareTextures::Sheet(16);
    }
    void TearDown() override {
        Engine::Camera::SetCurrent(nullptr);
        BodiesTest::TearDown();
    }

    Engine::Camera& MakeCamera(const char* name) {
        auto& c = Engine::GameObject::Create(name).AddComponent<Engine::Camera>();
        c.targetTexture = &target;
        c.fieldOfView = 60;
        c.nearClipPlane = 1;
        c.farClipPlane = 1e8f;
        c.clearFlags = Engine::CameraClearFlags::SolidColor;
        c.backgroundColor = Engine::Color(0, 0, 0, 1);
        return c;
    }
    FlareItem Item(FlareTextures::Cell cell, float position, float size, Engine::Color color = {1, 1, 1, 1}) {
        FlareItem item;
        item.sprite = {sheet.get(), FlareTextures::CellRect(cell, 16)};
        item.position = position;
        item.size = size;
        item.color = color;
        return item;
    }
    // A flare object on the Sun's host, started (its first frame run).
    Flares& MakeFlares(std::vector<FlareItem> items, bool immediate = false) {
        auto& o = Engine::GameObject::Create("Flares");
        flares = &o.AddComponent<Flares>();
        flares->items = std::move(items);
        flares->baseBody = body;
        flares->immediateFlares = immediate;
        Frames(1, Dt);
        return *flares;
    }
    // The Sun at the viewport point (x, y), `depth` in front of the camera.
    void PlaceSun(float x, float y, float depth) {
        flares->transform().SetPosition(camera->ViewportToWorldPoint(Vector3(x, y, depth)));
    }
    // The Sun's host tells that its main surface is about to be drawn by c.
    void Tell(const Engine::Camera& c) {
        WillRenderInfo info;
        info.cameraId = WillRenderInfo::CameraIdOf(&c);
        body->RaiseMainSurfaceWillRender(info);
    }
    // The flares' step for c, as when c is about to draw them.
    void Step(Engine::Camera& c) {
        Engine::Camera::SetCurrent(&c);
        flares->OnWillRenderObject();
        Engine::Camera::SetCurrent(nullptr);
    }
    // One frame of Dt seconds in which the host tells and the camera takes its step.
    void Frame() {
        Frames(1, Dt);
        Tell(*camera);
        Step(*camera);
    }
    float Drawn(const char* name) const { return flares->material->GetFloat(name); }
    Engine::Collider& Sphere(const Vector3& at, float radius) {
        auto& collider = Engine::GameObject::Create("occluder").AddComponent<CountingCollider>();
        collider.transform().SetPosition(at);
        collider.radius = radius;
        return collider;
    }

    Engine::RenderTexture target{320, 240, 24, Engine::RenderTextureFormat::ARGB32};
    Bodies::BaseBody* body = nullptr;
    Engine::Camera* camera = nullptr;
    std::unique_ptr<Engine::Texture2D> sheet;
    Flares* flares = nullptr;
};

TEST_F(FlaresTest, TheDistanceTableInterpolatesBetweenItsRows) {
    Flares table;
    const struct {
        float d, size, opacity;
    } cases[] = {{2500, 0.15f, 0}, {15500, 0.225f, 0.19f}, {1.2e7f, 0.1f, 0.15f}, {0, 0, 0}, {7500, 0.3f, 0.08f}};
    for (const auto& c : cases) {
        const Flares::VisibilityInfo& entry = table.GetVisibilityInfoByDistance(c.d);
        EXPECT_NEAR(entry.GetSize(c.d), c.size, 1e-6f) << c.d;
        EXPECT_NEAR(entry.GetOpacity(c.d), c.opacity, 1e-6f) << c.d;
    }
}

TEST_F(FlaresTest, TheCameraDistanceGivesSizeAndOpacity) {
    MakeFlares({Item(FlareTextures::Cell::Glow, 0, 1)}, true);
    // The Sun straight ahead at the table's distances (in view and unhidden: the opacity is the table's).
    const struct {
        float d, size, opacity;
    } cases[] = {{2500, 0.15f, 0}, {15500, 0.225f, 0.19f}, {2e7f, 0.1f, 0.15f}};
    for (const auto& c : cases) {
        PlaceSun(0.5f, 0.5f, c.d);
        Frame();
        EXPECT_NEAR(Drawn("_Size"), c.size, 1e-5f) << c.d;
        EXPECT_NEAR(Drawn("_Opacity"), c.opacity, 1e-5f) << c.d;
    }
}

TEST_F(FlaresTest, ACameraTheHostDidNotTellAboutSeesNoFlares) {
    MakeFlares({Item(FlareTextures::Cell::Glow, 0, 1)}, true);
    PlaceSun(0.5f, 0.5f, 15500);
    Engine::Camera& other = MakeCamera("other");
    Tell(*camera);
    Step(*camera);
    EXPECT_NEAR(Drawn("_Opacity"), 0.19f, 1e-5f);
    Step(other);
    EXPECT_FLOAT_EQ(Drawn("_Size"), 0.15f);
    EXPECT_FLOAT_EQ(Drawn("_Opacity"), 0);
}

TEST_F(FlaresTest, TheSunPositionAndTheAngleFollowTheSunOnScreen) {
    MakeFlares({Item(FlareTextures::Cell::Glow, 0, 1)});
    // At the centre first: the new record's angle, 0.
    PlaceSun(0.5f, 0.5f, 10000);
    Frame();
    EXPECT_FLOAT_EQ(Drawn("_Angle"), 0);
    PlaceSun(0.75f, 0.75f, 10000);
    Frame();
    const Engine::Vector4 sun = flares->material->GetVector("_SunPosition");
    EXPECT_NEAR(sun.x, 0.5f, 1e-4f);
    EXPECT_NEAR(sun.y, 0.5f, 1e-4f);
    EXPECT_NEAR(Drawn("_Angle"), Pi / 4 + 0.7853982f, 1e-4f);
    EXPECT_FLOAT_EQ(Drawn("_CameraAspect"), 320.0f / 240.0f);
    // Back at the centre the line has no direction: the camera's last angle stays.
    PlaceSun(0.5f, 0.5f, 10000);
    Frame();
    EXPECT_NEAR(Drawn("_Angle"), Pi / 4 + 0.7853982f, 1e-4f);
    EXPECT_NEAR(flares->material->GetVector("_SunPosition").x, 0, 1e-4f);
}

TEST_F(FlaresTest, AParameterIsWrittenOnlyWhenItChanges) {
    MakeFlares({Item(FlareTextures::Cell::Glow, 0, 1)});
    PlaceSun(0.7f, 0.6f, 10000);
    Frame();
    // Marks the material; a step that writes nothing leaves the marks.
    Engine::Material& m = *flares->material;
    m.SetVector("_SunPosition", Engine::Vector4(9, 9, 0, 0));
    m.SetFloat("_Angle", 9);
    m.SetFloat("_CameraAspect", 9);
    Step(*camera);
    EXPECT_FLOAT_EQ(m.GetVector("_SunPosition").x, 9);
    EXPECT_FLOAT_EQ(m.GetFloat("_Angle"), 9);
    EXPECT_FLOAT_EQ(m.GetFloat("_CameraAspect"), 9);
    PlaceSun(0.3f, 0.6f, 10000);
    Step(*camera);
    EXPECT_NEAR(m.GetVector("_SunPosition").x, -0.4f, 1e-4f);
    EXPECT_NEAR(m.GetFloat("_Angle"), std::atan2(0.2f, -0.4f) + 0.7853982f, 1e-4f);
    EXPECT_FLOAT_EQ(m.GetFloat("_CameraAspect"), 9);
}

TEST_F(FlaresTest, TheSunOutOfViewFadesOutOverAQuarterSecondWithoutARay) {
    MakeFlares({Item(FlareTextures::Cell::Glow, 0, 1)});
    auto& counter = static_cast<CountingCollider&>(Sphere(Vector3(1e6f, 1e6f, 1e6f), 1));
    PlaceSun(0.5f, 0.5f, 15500);
    // The record starts unseen: the flares fade in.
    Frame();
    EXPECT_FLOAT_EQ(Drawn("_Opacity"), 0);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_NEAR(Drawn("_Opacity"), 0.19f, 1e-5f);
    EXPECT_EQ(counter.casts, 6);
    // Beyond the right edge, then behind the camera.
    for (const Vector3 viewport : {Vector3(1.2f, 0.5f, 15500), Vector3(0.5f, 0.5f, -15500)}) {
        flares->transform().SetPosition(camera->ViewportToWorldPoint(viewport));
        const float d = flares->transform().position().magnitude();
        const float table = flares->GetVisibilityInfoByDistance(d).GetOpacity(d);
        counter.casts = 0;
        Frame();  // the fade starts from where it was
        EXPECT_NEAR(Drawn("_Opacity"), table, 1e-5f);
        Frame();
        Frame();
        EXPECT_NEAR(Drawn("_Opacity"), table * 0.6f, 1e-4f);
        Frame();
        Frame();
        Frame();
        EXPECT_NEAR(Drawn("_Opacity"), 0, 1e-6f);
        EXPECT_EQ(counter.casts, 0);
        EXPECT_NEAR(flares->material->GetVector("_SunPosition").x, 2 * viewport.x - 1, 1e-3f);
        PlaceSun(0.5f, 0.5f, 15500);
        for (int i = 0; i < 6; ++i) Frame();
        ASSERT_NEAR(Drawn("_Opacity"), 0.19f, 1e-5f);
    }
}

TEST_F(FlaresTest, ImmediateFlaresSwitchAtOnce) {
    MakeFlares({Item(FlareTextures::Cell::Glow, 0, 1)}, true);
    PlaceSun(0.5f, 0.5f, 15500);
    Frame();
    EXPECT_NEAR(Drawn("_Opacity"), 0.19f, 1e-5f);
    PlaceSun(-0.1f, 0.5f, 15500);
    Frame();
    EXPECT_FLOAT_EQ(Drawn("_Opacity"), 0);
}

TEST_F(FlaresTest, AColliderHidesTheSunOnlyBetweenTheCameraAndTheSun) {
    MakeFlares({Item(FlareTextures::Cell::Glow, 0, 1)}, true);
    PlaceSun(0.6f, 0.55f, 15500);
    const Vector3 e = camera->transform().position(), p = flares->transform().position();
    const Vector3 toward = (p - e).normalized();
    const float d = (p - e).magnitude();
    // Beyond the Sun on the same line, and large: the cast ends at the Sun.
    auto& beyond = static_cast<CountingCollider&>(Sphere(p + toward * 3000, 1000));
    Frame();
    EXPECT_GT(Drawn("_Opacity"), 0.1f);
    EXPECT_EQ(beyond.casts, 1);
    EXPECT_NEAR(beyond.lastMaxDistance, d, 1e-3f * d);
    // Half way.
    Engine::Collider& between = Sphere(e + toward * (d / 2), 50);
    Frame();
    EXPECT_FLOAT_EQ(Drawn("_Opacity"), 0);
    between.SetEnabled(false);
    Frame();
    EXPECT_GT(Drawn("_Opacity"), 0.1f);
}

TEST_F(FlaresTest, TheMeshHasAQuadPerItem) {
    const Engine::Color red(1, 0, 0, 0.5f), blue(0, 0, 1, 1);
    MakeFlares({Item(FlareTextures::Cell::Glow, 0.2f, 0.5f, red), Item(FlareTextures::Cell::Disc, 0.8f, 0.25f, blue)});
    ASSERT_NE(flares->meshFilter, nullptr);
    const Engine::Mesh* mesh = flares->meshFilter->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), 8);
    EXPECT_EQ(mesh->triangles.size(), 12u);
    const Vector3 corners[4] = {{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
    // The disc's cell is the fourth of a sheet 64 wide: u from 48/64 to 1.
    const Vector2 discUv[4] = {{0.75f, 0}, {1, 0}, {0.75f, 1}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(mesh->vertices[k], Vector3(1, 0.2f, 0)) << k;
        EXPECT_EQ(mesh->vertices[4 + k], Vector3(0.5f, 0.8f, 0)) << k;
        EXPECT_EQ(mesh->normals[k], corners[k]) << k;
        EXPECT_EQ(mesh->normals[4 + k], corners[k]) << k;
        EXPECT_EQ(mesh->colors[k], red) << k;
        EXPECT_EQ(mesh->colors[4 + k], blue) << k;
        EXPECT_NEAR(mesh->uv[4 + k].x, discUv[k].x, 1e-6f) << k;
        EXPECT_NEAR(mesh->uv[4 + k].y, discUv[k].y, 1e-6f) << k;
    }
    EXPECT_NEAR(mesh->uv[1].x, 0.25f, 1e-6f);
    // Never culled.
    EXPECT_GT(mesh->bounds().extents.x, 1e37f);
    EXPECT_EQ(flares->material->mainTexture(), sheet.get());
    EXPECT_EQ(flares->meshRenderer->sharedMaterial(), flares->material.get());
}

TEST_F(FlaresTest, AnEmptyItemListMakesNoQuadAndNoTexture) {
    MakeFlares({});
    ASSERT_NE(flares->material, nullptr);
    const Engine::Mesh* mesh = flares->meshFilter->sharedMesh();
    EXPECT_TRUE(mesh == nullptr || mesh->vertexCount() == 0);
    EXPECT_EQ(flares->material->mainTexture(), nullptr);
    // The step still runs.
    PlaceSun(0.5f, 0.5f, 15500);
    Frame();
    EXPECT_NEAR(Drawn("_Size"), 0.225f, 1e-5f);
}

TEST_F(FlaresTest, TheFlareTemplateCarriesItsItemsOnTheGeneratedSheet) {
    Engine::Resources::ResetForTesting();
    auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>("Prefabs/Solar/Flares");
    ASSERT_NE(prefab, nullptr);
    const auto& errors = Tarq::Testing::EngineTest::log.errors;
    EXPECT_TRUE(errors.empty()) << errors.front();
    Engine::GameObject* made = prefab->Instantiate();
    ASSERT_NE(made, nullptr);
    auto* f = made->GetComponent<Flares>();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->items.size(), 8u);
    const Engine::Texture* texture = f->items.front().sprite.texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4 * texture->height());
    for (const FlareItem& item : f->items) EXPECT_EQ(item.sprite.texture, texture);
    EXPECT_FALSE(f->immediateFlares);
}

TEST_F(FlaresTest, AFlareItemThatIsNoRecordIsRefusedWithItsReason) {
    Engine::Resources::ResetForTesting();
    std::string error;
    auto prefab = Engine::ObjectTemplate::Parse(
        R"({"components": [{"component": "Flares", "items": [{"position": 0.5, "colour": [1, 1, 1]}]}]})", "bad",
        Engine::Resources::source(), error);
    ASSERT_NE(prefab, nullptr) << error;
    bool reported = false;
    for (const std::string& line : log) reported |= line.find("colour") != std::string::npos;
    EXPECT_TRUE(reported);
    Engine::GameObject* made = prefab->Instantiate();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetComponent<Flares>(), nullptr);
    EXPECT_TRUE(made->GetComponent<Flares>()->items.empty());
}

TEST_F(FlaresTest, ADestroyedFlareObjectIsNoLongerCalled) {
    MakeFlares({Item(FlareTextures::Cell::Glow, 0, 1)});
    PlaceSun(0.5f, 0.5f, 15500);
    Frame();
    EXPECT_TRUE(body->eventMainSurfaceWillRender.HasHandlers());
    Engine::GameObject::Destroy(&flares->gameObject());
    flares = nullptr;
    Frames(1, Dt);
    EXPECT_FALSE(body->eventMainSurfaceWillRender.HasHandlers());
    // The host goes on telling and the camera goes on drawing.
    Tell(*camera);
    if (Engine::GraphicsDevice::Available()) camera->Render();
    Frames(1, Dt);
}

// The drawn flares of the packaged template, looked at with a camera 320 x 240.
class FlaresPictureTest : public FlaresTest {
protected:
    void SetUp() override {
        FlaresTest::SetUp();
        Engine::Resources::ResetForTesting();
        auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>("Prefabs/Solar/Flares");
        ASSERT_NE(prefab, nullptr);
        flares = prefab->Instantiate()->GetComponent<Flares>();
        ASSERT_NE(flares, nullptr);
        flares->baseBody = body;
        PlaceSun(0.75f, 0.7f, 20000);
    }
    void DrawnFrame() {
        Frames(1, Dt);
        Tell(*camera);
        camera->Render();
    }
    // Brightness at the viewport point.
    float At(float x, float y) const {
        return Engine::Testing::BrightestNear(target, static_cast<int>(x * target.width()), static_cast<int>(y * target.height()));
    }
    // On the flare line: the Sun (0), a ghost at the far end (1); off it: a corner.
    float AtSun() const { return At(0.75f, 0.7f); }
    float AtFarGhost() const { return At(0.25f, 0.3f); }
    float OffTheLine() const { return At(0.1f, 0.9f); }
};

TEST_F(FlaresPictureTest, AFlareFadesWhenABodyHidesTheSunAndStaysWhenTheBodyIsBeyond) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    for (int i = 0; i < 7; ++i) DrawnFrame();
    Engine::Testing::SavePicture(target, "flares-visible");
    const float sun = AtSun(), ghost = AtFarGhost();
    EXPECT_GT(sun, 0.15f);
    EXPECT_GT(ghost, 0.02f);
    EXPECT_LT(OffTheLine(), 0.005f);

    const Vector3 e = camera->transform().position(), p = flares->transform().position();
    const Vector3 toward = (p - e).normalized();
    const float d = (p - e).magnitude();
    Engine::Collider& between = Sphere(e + toward * (d / 3), 200);
    DrawnFrame();  // the fade starts
    DrawnFrame();
    DrawnFrame();
    const float fading = AtSun();
    EXPECT_LT(fading, 0.8f * sun);
    EXPECT_GT(fading, 0.2f * sun);
    DrawnFrame();
    DrawnFrame();
    DrawnFrame();  // a quarter second after the body came
    Engine::Testing::SavePicture(target, "flares-hidden");
    EXPECT_LT(AtSun(), 0.005f);
    EXPECT_LT(AtFarGhost(), 0.005f);

    Engine::GameObject::Destroy(&between.gameObject());
    Sphere(p + toward * 5000, 2000);
    for (int i = 0; i < 12; ++i) DrawnFrame();
    Engine::Testing::SavePicture(target, "flares-body-beyond");
    EXPECT_NEAR(AtSun(), sun, 0.02f);
    EXPECT_NEAR(AtFarGhost(), ghost, 0.02f);
}

}  // namespace
}  // namespace Tarq::Sky
