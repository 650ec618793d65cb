/*
 * Draws a world map as one textured quad with day and night images, lit for the clock's date, and
 * in a derived control adds a satellite's track and two markers. Each frame of that control runs
 * in a fixed order: the track is updated, its current x becomes mapShift, the base class lights
 * the map for that shift, and then the markers are placed. The track, the markers and the map
 * share one scale, the control's height divided by 180 degrees. The trajectory works on plain
 * pointers to objects this control owns, which sets the order of setup and teardown.
 */
#include "app/views/MapControl.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "app/core/NaturalViewer.h"
#include "app/core/SkyCore.h"
#include "app/views/PlaneTrackerLineMesh.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "framework/Styles.h"
#include "framework/UtilsDisplay.h"
#include "math/MathEx.h"
#include "satellites/Satellite.h"
#include "sky/BaseSolarObject.h"
#include "sky/IObjects.h"
#include "sky/PlanetNavigator.h"
#include "sky/SolarObject.h"
#include "sky/TimeManager.h"

extern const char* const zandrel_app_shaders[];

namespace Tarq::Zandrel {

using Engine::Vector2;
using Engine::Vector3;
using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

constexpr double Pi = std::numbers::pi;

// The function-local static makes the registration happen once, however many markers and maps call
// this before making their materials by shader name.
void RegisterShaders() {
    static const bool once = [] {
        Engine::Shader::RegisterEmbedded(zandrel_app_shaders);
        return true;
    }();
    (void)once;
}

int UiLayer() { return std::max(0, Engine::LayerMask::NameToLayer("UI")); }

std::shared_ptr<Engine::Texture2D> LoadPackaged(const char* file) {
    const std::string path = Engine::Application::streamingAssetsPath() + "/textures/" + file;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = std::make_shared<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGB24, true);
    // The wrap is the sampler's, read at each draw: set before the load, whose Apply computes the
    // mip levels and uploads them once.
    texture->wrapMode = Engine::TextureWrapMode::Repeat;
    // Once uploaded, nothing reads the pixels back: the 8 MB copy of each map with its levels goes.
    // Without a device there is no upload, and the copy is what a later one would send.
    const bool uploaded = Engine::GraphicsDevice::Available();
    // A missing file reads as no bytes, so it ends here as well, with a log line and a null result
    // that UpdateMesh checks for.
    if (bytes.empty() || !texture->LoadImage(bytes, uploaded)) {
        Engine::Log::Error(std::string("MapControl.LoadPackaged: cannot read ") + path);
        return nullptr;
    }
    return texture;
}

// The colour starts as white and a missing key is logged, so a gap in the styles does not stop a
// marker or a track from being built.
Engine::Color StyleColor(const char* key) {
    Engine::Color c(1, 1, 1, 1);
    if (!Styles::Instance().ColorByKey(key, c)) Engine::Log::Error(std::string("MapControl: no style colour ") + key);
    return c;
}

// A unit quad about the origin (corners in uv 0..1).
std::unique_ptr<Engine::Mesh> Quad() {
    auto mesh = std::make_unique<Engine::Mesh>();
    mesh->vertices = std::vector<Vector3>{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    mesh->uv = std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Both triangles run clockwise seen with x to the right and y up, the same order as in
    // MapControl::BuildMesh.
    mesh->triangles = std::vector<int>{0, 2, 1, 1, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

// ---- Markers ------------------------------------------------------------------------------------

void MapMarker::Build(const Engine::Color& color, const Engine::Color& ringColor, float dot) {
    // width has to be set before this call, because the quad's scale is taken from it here. Each
    // call adds a mesh filter and a renderer, so a marker is built once.
    RegisterShaders();
    gameObject().SetLayer(UiLayer());
    auto& filter = gameObject().AddComponent<Engine::MeshFilter>();
    filter.SetMesh(Quad());
    meshRenderer = &gameObject().AddComponent<Engine::MeshRenderer>();
    _material = std::make_unique<Engine::Material>("Zandrel/MapMarker");
    _material->SetColor("_Color", color);
    _material->SetColor("_RingColor", ringColor);
    _material->SetFloat("_Dot", dot);
    meshRenderer->SetSharedMaterial(_material.get());
    const float w = width * UtilsDisplay::PixelScale(1);
    transform().SetLocalScale({w, w, 1});
    // The edge is given as a fraction of the quad: a width of 40 pixels gives 2 / 40 = 0.05. The
    // max keeps a tiny or zero width from dividing by zero.
    if (auto* m = DrawnMaterial()) m->SetFloat("_EdgeWidth", 2 / std::max(w, 1.0f));
}

void MapMarker::SetAlpha(float alpha) {
    if (auto* m = DrawnMaterial()) m->SetFloat("_Alpha", alpha);
}

TrackerPointSurface::Ring TrackerPointSurface::RingAt(int i, float w, float dot, float ring, float waveAlpha) {
    // The two rings run half a cycle apart. With w = 0.25, dot 14 and ring 40, ring 0 has a =
    // 0.75, size 20.5 and full waveAlpha, while ring 1 has a = 0.25, size 33.5 and half of it.
    float a = (i == 0 ? 1.0f : 0.5f) - w;
    a = std::clamp(a - std::floor(a), 0.0f, 1.0f);
    // Grows from the dot to the full ring as the phase falls from 1 to 0, and fades out in the
    // second half.
    return {a * dot + (1 - a) * ring, std::clamp(2 * a, 0.0f, 1.0f) * waveAlpha};
}

TrackerPointSurface& TrackerPointSurface::CreateSatelliteMarker(Engine::GameObject& parent, float waveAlpha) {
    Engine::GameObject& node = Engine::GameObject::Create("SatellitePointSurface", &parent);
    auto& marker = node.AddComponent<TrackerPointSurface>();
    marker.WaveAlpha = waveAlpha;
    marker.width = marker.ringWidth = 40;
    marker.dotWidth = 14;
    marker.rimWidth = 3;
    marker.Build(StyleColor("dotSelectedColor"), Engine::Color(1, 1, 1, 1), 0.3f);
    if (auto* m = marker.DrawnMaterial()) m->SetColor("_RimColor", Engine::Color(1, 1, 1, 1));
    // Replaces the dot size of 0.3 passed to Build with the one derived from dotWidth, before the
    // first frame is drawn.
    marker.UpdateSprites();
    return marker;
}

void TrackerPointSurface::UpdateSprites() {
    auto* m = DrawnMaterial();
    if (m == nullptr) return;
    const Ring r1 = RingAt(0, waveAnimation, dotWidth, ringWidth, WaveAlpha);
    const Ring r2 = RingAt(1, waveAnimation, dotWidth, ringWidth, WaveAlpha);
    // Radii as fractions of the quad's half-size (the quad is `width` points across).
    const float half = width / 2;
    // With a width of 40 the half-size is 20, so a dot of 14 gives 7 / 20 = 0.35 and a rim of 3
    // gives 10 / 20 = 0.5.
    m->SetFloat("_Dot", dotWidth / 2 / half);
    m->SetFloat("_Rim", (dotWidth / 2 + rimWidth) / half);
    m->SetVector("_Rings", Engine::Vector4(r1.size / 2 / half, animating ? r1.alpha : 0, r2.size / 2 / half,
                                           animating ? r2.alpha : 0));
}

void TrackerPointSurface::Update() {
    // The phase gains 0.5 a second, so a wave takes 2 s; taking off the floor keeps it within 0 to
    // 1 even after a long frame.
    waveAnimation += 0.5f * Engine::Time::deltaTime();
    waveAnimation -= std::floor(waveAnimation);
    UpdateSprites();
}

// ---- The map ------------------------------------------------------------------------------------

std::shared_ptr<Engine::Texture2D> MapControl::DayTexture() {
    // Loaded at the first call and shared by all maps. A failed load is kept as null too and is
    // not tried again.
    static std::shared_ptr<Engine::Texture2D> t = LoadPackaged("earth.jpg");
    return t;
}

std::shared_ptr<Engine::Texture2D> MapControl::NightTexture() {
    static std::shared_ptr<Engine::Texture2D> t = LoadPackaged("earth-night.jpg");
    return t;
}

void MapControl::BuildMesh(Engine::Mesh& mesh, float W, float H) {
    // Texture coordinates are affine in the control's x and y, so the four corners carry them
    // exactly; the shader turns (u, v) into the sphere normal of each map point.
    const double k = 0.5 * (W / 2) / std::max(H / 2, 1e-6f);
    const auto u = [&](double j) { return static_cast<float>(((j - GridCentre) * k + GridCentre) / (Columns - 1)); };
    mesh.Clear();
    mesh.vertices = std::vector<Vector3>{{-W / 2, -H / 2, 1}, {W / 2, -H / 2, 1}, {-W / 2, H / 2, 1}, {W / 2, H / 2, 1}};
    mesh.uv = std::vector<Vector2>{{u(0), 0}, {u(Columns - 1), 0}, {u(0), 1}, {u(Columns - 1), 1}};
    mesh.triangles = std::vector<int>{0, 2, 1, 1, 2, 3};
    mesh.RecalculateBounds();
}

void MapControl::Awake() {
    RegisterShaders();
    gameObject().SetLayer(UiLayer());
    // Earth can still be null after this; UpdateLighting looks for it again on later frames.
    if (SkyCore::Objects != nullptr) Earth = SkyCore::Objects->Earth();
}

void MapControl::OnLayout() {
    const Vector2 s = size();
    const float dx = s.x - prevSize.x, dy = s.y - prevSize.y;
    // Changes of less than 1e-5 in length do not rebuild the mesh.
    if (dx * dx + dy * dy < 1e-10f) return;
    // UpdateMesh builds from prevSize, so the new size has to be stored first.
    prevSize = s;
    UpdateMesh();
}

void MapControl::UpdateMesh() {
    // A null meshRenderer means that nothing has been built yet. Later calls keep the components
    // and the material and rewrite just the four corners.
    if (meshRenderer == nullptr) {
        meshFilter = &gameObject().AddComponent<Engine::MeshFilter>();
        meshFilter->SetMesh(std::make_unique<Engine::Mesh>());
        meshRenderer = &gameObject().AddComponent<Engine::MeshRenderer>();
        _material = std::make_unique<Engine::Material>("Zandrel/WorldMap");
        // The material gets a plain pointer; the static in DayTexture keeps the texture alive
        // after this local pointer is gone.
        if (auto day = DayTexture()) _material->SetTexture("_MainTex", day.get());
        if (auto night = NightTexture()) _material->SetTexture("_NightTex", night.get());
        meshRenderer->SetSharedMaterial(_material.get());
    }
    BuildMesh(meshFilter->mesh(), prevSize.x, prevSize.y);
}

Vector3D MapControl::LightDirection(double JD) const {
    // Before the Earth is known, a fixed direction stands in so that the shader still gets a unit
    // vector.
    if (Earth == nullptr) return Vector3D(1, 0, 0);
    const Vector3D toSun = Vector3D(-Earth->realPosition.x, -Earth->realPosition.y, -Earth->realPosition.z).normalized();
    // The inverse rotation takes the direction into the frame that turns with the Earth, where its
    // longitude and latitude name the place with the Sun overhead. Taking off mapShift then makes
    // it relative to the map's centre: a Sun over 30 degrees with a shift of 50 lies at -20.
    const Vector3D fixed = Earth->baseObject()->GetLocalRotation(JD).Inverse() * toSun;
    double lon = 0, lat = 0;
    MathEx::DecartToLonLatDeg(fixed, lon, lat);
    return MathEx::LonLatDegToDecart(lon - mapShift, lat);
}

void MapControl::UpdateLighting() {
    if (Earth == nullptr && SkyCore::Objects != nullptr) Earth = SkyCore::Objects->Earth();
    auto* m = meshRenderer ? meshRenderer->material() : nullptr;
    if (m == nullptr) return;
    const Vector3D L = LightDirection(Sky::TimeManager::Instance().JD());
    m->SetVector("_LightPos", Engine::Vector4(static_cast<float>(L.x), static_cast<float>(L.y), static_cast<float>(L.z), 0));
    // The shader takes the shift in turns, not degrees: 90 becomes 0.25. It has to come from the
    // same mapShift as the light, or day and night would slide against the continents.
    m->SetFloat("_HorizontalShift", static_cast<float>(mapShift / 360));
}

void MapControl::Update() { FrameUpdate(); }

void MapControl::FrameUpdate() {
    // Builds the map here if no layout pass has done so; a control without a positive width and
    // height stays unbuilt.
    if (meshRenderer == nullptr && size().x > 0 && size().y > 0) {
        prevSize = size();
        UpdateMesh();
    }
    UpdateLighting();
}

// ---- The map with the track ---------------------------------------------------------------------

void MapControlWithLine::SetLineObject(Sky::SkyObject* obj) {
    // Null or an object that is not a satellite gives a null sat, so the old track is removed and
    // no new one is made.
    auto* sat = dynamic_cast<Sky::Satellite*>(obj);
    if (trajectory) {
        trajectory->Destroy();
        trajectory.reset();
        // The trajectory's line object went with it: a new one is made below.
        lineMesh = nullptr;
    }
    // Released after the trajectory, which was given a plain pointer to it.
    planeObject.reset();
    _lineObject = nullptr;
    if (sat == nullptr || sat->baseObject() == nullptr || mainCamera == nullptr) return;
    const double JD = Sky::TimeManager::Instance().JD();
    Sky::SolarOrbit* segment = sat->baseObject()->OrbitByJD(JD);
    std::shared_ptr<Sky::SolarOrbit> orbit;
    // OrbitByJD gives a plain pointer, so the owning shared_ptr is looked up in the list for the
    // track object to share. If no segment covers the date, nothing matches and the log line below
    // follows.
    for (const auto& o : sat->baseObject()->orbits)
        if (o.get() == segment) orbit = o;
    if (!orbit) {
        Engine::Log::Error("MapControlWithLine.SetLineObject: no orbit of " + sat->name() + " at the clock's date");
        return;
    }
    _lineObject = obj;
    planeObject = std::make_unique<Sky::Trails::PlaneTrajectoryObject>(orbit, Sky::Satellite::SurfaceRadius, 1.5);
    viewer = std::make_shared<NaturalViewer>(*mainCamera);
    viewer->GetPosition = [] { return Vector3D(0, 0, -360); };

    if (lineMesh == nullptr) {
        Engine::GameObject& node = Engine::GameObject::Create("Track", &gameObject());
        node.SetLayer(UiLayer());
        lineMesh = &node.AddComponent<PlaneTrackerLineMesh>();
        Sky::Trails::LineMesh::RegisterComponents();
        _lineMaterial = std::make_unique<Engine::Material>("Tarq/OrbitLine");
        lineMesh->material = _lineMaterial.get();
        lineMesh->meshRenderer->SetSharedMaterial(_lineMaterial.get());
        lineMesh->lineWidth = 3;
        lineMesh->dotWidth = 7;
    }
    trajectory = std::make_unique<Sky::Trails::Trajectory>(sat->name(), 0.5);
    trajectory->SetLineObject(lineMesh);
    trajectory->SetTransformScale(size().y / 180);
    trajectory->SetColors(StyleColor("lineSelectedColor"), StyleColor("dotSelectedColor"));
    trajectory->ShowTrajectory(planeObject.get(), viewer.get(), false);

    if (objectPoint == nullptr) {
        objectPoint = &TrackerPointSurface::CreateSatelliteMarker(gameObject(), 0.4f);
    }
    if (userPoint == nullptr) {
        Engine::GameObject& node = Engine::GameObject::Create("UserPoint", &gameObject());
        userPoint = &node.AddComponent<UserPoint>();
        userPoint->width = 12;
        userPoint->Build(Engine::Color(1, 1, 1, 1), Engine::Color(1, 1, 1, 1), 0.6f);
        // Starts at 1, ends at 1 and lasts no time, so the marker is fully visible from the start.
        userPointAnimation.StartAnimation(1, 1, MathLib::Curve::Linear, 0);
    }
}

Vector3D MapControlWithLine::LonLatAlt(Sky::SkyObject& obj, double JD) const {
    auto* solar = dynamic_cast<Sky::SolarObject*>(&obj);
    if (solar == nullptr || Earth == nullptr) return Vector3D::zero;
    const Vector3D p = Earth->baseObject()->GetLocalRotation(JD).Inverse() * solar->position;
    double lon = 0, lat = 0;
    MathEx::DecartToLonLatDeg(p, lon, lat);
    // The third value is the length of the position vector itself, with no radius taken off.
    return {lon, lat, p.magnitude()};
}

void MapControlWithLine::FrameUpdate() {
    const float s = size().y / 180;
    if (trajectory) {
        trajectory->SetTransformScale(s);
        trajectory->Update(true);
    }
    // Has to follow the trajectory's update and precede the lighting, or the map would lag a frame
    // behind its track. Without a line the last shift stays.
    if (lineMesh != nullptr) mapShift = lineMesh->CurrentX;
    // The map, lit once for the track's shift.
    MapControl::FrameUpdate();
    if (objectPoint != nullptr && lineMesh != nullptr) {
        objectPoint->UpdateSprites();
        // The marker stays at x = 0 while the map slides beneath it, and moves in height alone: at
        // a control height of 360, s is 2 and a CurrentY of 30 puts it 60 above the centre.
        objectPoint->transform().SetLocalPosition({0, static_cast<float>(lineMesh->CurrentY * s), 0});
    }
    PlaceUserPoint();
}

void MapControlWithLine::PlaceUserPoint() {
    if (userPoint == nullptr) return;
    if (!SkyCore::navigator) {
        userPoint->SetAlpha(0);
        return;
    }
    const auto& place = SkyCore::navigator->Observer().CurrentLocation();
    const double s = size().y / 180;
    const float dt = Engine::Time::deltaTime();
    // The previous x goes in as the reference, so the point can run on past 180 instead of jumping
    // to the other edge in full view.
    userPointX = PlaneTrackerLineMesh::to180(place.Longitude() - mapShift, userPointX);
    // While a fade runs, x can still be beyond 180; without the second test the fade-out would
    // start again every frame and not finish.
    if (std::abs(userPointX) > 180 && !userPointAnimation.Processing()) {
        // Off this turn of the map: fade out, then come back within +-180 of the centre.
        _fadingOut = true;
        // The end value comes first and the start value second. Starting from the current alpha
        // avoids a jump.
        userPointAnimation.StartAnimation(0, userPointAnimation.Current(), MathLib::Curve::Linear, 0.5f);
    }
    if (userPointAnimation.Processing()) {
        userPointAnimation.Update(dt);
        // _fadingOut tells the end of the fade-out from the end of the fade-in. At longitude 83
        // and shift -100, x is 183; once faded out, it is reckoned about 0 again, becomes -177 and
        // fades in there.
        if (userPointAnimation.PartLeft() == 0 && _fadingOut) {
            _fadingOut = false;
            userPointX = PlaneTrackerLineMesh::to180(place.Longitude() - mapShift, 0);
            userPointAnimation.StartAnimation(1, 0, MathLib::Curve::Linear, 0.5f);
        }
    }
    userPoint->SetAlpha(userPointAnimation.Current());
    userPoint->transform().SetLocalPosition(
        {static_cast<float>(userPointX * s), static_cast<float>(place.Latitude() * s), 1});
}

void MapControlWithLine::OnDestroy() {
    // The trajectory goes first, while planeObject and viewer, which it was shown with, still
    // exist.
    if (trajectory) trajectory->Destroy();
    trajectory.reset();
}

}  // namespace Tarq::Zandrel
