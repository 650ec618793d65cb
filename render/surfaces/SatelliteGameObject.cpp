/*
 * Shows a satellite as a point or a model, with a tail of its recent positions. Create binds both
 * surfaces to the satellite; after that UpdateVisibility settles the fade, the object's activity,
 * its position, the surface and the tail, in that order, because later steps read what earlier
 * ones set. Both surfaces place themselves first and then let their common base derive a
 * projection matrix from the result.
 */
#include "render/surfaces/SatelliteGameObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "framework/UtilsDisplay.h"
#include "math/MathEx.h"
#include "render/trails/OrbitTrajectoryObject.h"
#include "satellites/Satellite.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/PathManager.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyUtils.h"
#include "sky/SolarOrbit.h"
#include "sky/TimeManager.h"
#include "sky/VisualState.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky {

namespace {

using MathLib::Vector3D;

std::string Join(const std::string& a, const std::string& b) {
    // An empty prefix adds no leading slash, so a relative path stays relative.
    if (a.empty()) return b;
    return a.back() == '/' ? a + b : a + "/" + b;
}

// A feature nobody has set counts as unsupported instead of being called.
bool Supports(const VisualState::GetBool& feature) { return feature && feature(); }

}  // namespace

// --- SatelliteSurface

void SatelliteSurface::Init(Satellite* satellite, Engine::Transform* parent) {
    satelliteObject = satellite;
    transform().SetParent(parent, false);
}

void SatelliteSurface::UpdateColor(Engine::Color color) {
    if (meshRenderer)
        if (auto* m = meshRenderer->material()) m->SetColor("_Color", color);
}

void SatelliteSurface::UpdateTransformation() {
    const IViewer* viewer = SkyCoreBase::Viewer();
    if (!SkyCoreBase::ProjectionHighQuality() || viewer == nullptr || satelliteObject == nullptr) return;
    // The transform holds a rounded position, and the viewer is shifted by the same error to keep
    // their distance exact. With the satellite at 10.25, the transform at 10 and the viewer at 3,
    // the viewer moves to 2.75 and the distance remains 7.25.
    const Vector3D offset = satelliteObject->position - Vector3D(transform().position());
    double near = 0, farmnear = 0;
    Trails::OrbitTrajectoryObject::GetLocalNearFar(Vector3D(transform().position()), *viewer,
                                                   5 * Satellite::SurfaceRadius, near, farmnear);
    SkyCoreBase::UpdateMatrix(mvp1, viewer->Position() - offset, transform().localToWorldMatrix(), near, farmnear);
    const Engine::Matrix4x4 m = mvp1;
    UtilsDisplay::UpdateMaterialRecursively(&gameObject(), [&](Engine::Material& material) { material.SetMatrix("mvp1", m); });
}

// --- SatellitePointSurface

void SatellitePointSurface::Update() {
    UpdateTransformation();
    if (meshRenderer && meshRenderer->sharedMaterial() && Engine::Screen::height() > 0)
        meshRenderer->sharedMaterial()->SetFloat("_Scale", UtilsDisplay::PixelScale(1) * 8.0f / Engine::Screen::height());
}

void SatellitePointSurface::UpdateTransformation() {
    const IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer != nullptr && satelliteObject != nullptr) {
        const Engine::Vector3 direction(satelliteObject->GetDirection(*viewer));
        transform().SetLocalRotation(Engine::Quaternion::LookRotation(direction, Engine::Vector3(0, 1, 0)));
        // Recomputed from the current distance, so the sprite's size on screen follows the pixel
        // size and not how far away the satellite is.
        const float size = SkyUtils::RadiusByPixelSize(viewer->Height(), viewer->Tan(),
                                                       (satelliteObject->position - viewer->Position()).magnitude(),
                                                       4 * satelliteObject->PixelSize());
        transform().SetLocalScale(Engine::Vector3(size, size, size));
    }
    // Comes last because the matrix is built from localToWorldMatrix, which must already hold the
    // new rotation and scale.
    SatelliteSurface::UpdateTransformation();
}

// --- SatelliteModelSurface

void SatelliteModelSurface::Init(Satellite* satellite, Engine::Transform* parent) {
    SatelliteSurface::Init(satellite, parent);
    satelliteDBObject = satellite ? ObjectsDB::GetSatellite(satellite->id()) : std::nullopt;
    if (!prefabLoader) return;
    prefabLoader->LoadingComplete = [this](int32_t lod) { LoadingComplete(lod); };
    prefabLoader->sourceType = PathManager::UseStreamingAssets() ? ResourceSourceType::StreamingAssetsAssetBundle
                                                                 : ResourceSourceType::LocalAssetBundle;
    // A satellite without a record, or whose record has an empty model tag, loads the "Default"
    // model.
    const std::string tag = satelliteDBObject && !satelliteDBObject->modelTag.empty() ? satelliteDBObject->modelTag : "Default";
    const std::string prefix = PathManager::SatelliteModelPathPrefix ? PathManager::SatelliteModelPathPrefix() : "";
    prefabLoader->sourcePath = Join(prefix, Join(prefabLoader->sourcePath, tag));
}

float SatelliteModelSurface::PixelSize() const {
    const IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer == nullptr || satelliteObject == nullptr) return 0;
    // Half the field of view, turned from degrees into radians: 60 degrees give tan 30 = 0.577.
    // The radius 1e-4 passed below equals the scale set in UpdateTransformation, so the two must
    // change together.
    const double tan = std::tan(viewer->TargetFov(*satelliteObject) * 0.5 * 3.14159265358979323846 / 180);
    return SkyUtils::PixelSizeByRadius(viewer->UniversalHeight(), tan, 1e-4,
                                       (satelliteObject->position - viewer->Position()).magnitude());
}

void SatelliteModelSurface::UpdateTransformation() {
    if (satelliteObject != nullptr && satelliteObject->baseObject() != nullptr) {
        const Engine::Quaternion q = satelliteDBObject ? satelliteDBObject->baseRotation() : Engine::Quaternion::identity();
        const double JD = TimeManager::Instance().JD();
        double period = 0;
        if (const SolarOrbit* orbit = satelliteObject->baseObject()->OrbitByJD(JD); orbit && orbit->orbit)
            period = orbit->orbit->OrbitPeriod(JD);
        // The direction of travel is the step to a point a thousandth of a period ahead. For a 90
        // minute orbit that is 5.4 seconds, or 0.36 degrees of a circle.
        const Vector3D ahead = satelliteObject->GetPosition(JD + period / 1000, Vector3D()) - satelliteObject->realPosition;
        const Engine::Vector3 forward(ahead.normalized());
        const Engine::Vector3 up(satelliteObject->position.normalized());
        // The record's base rotation stands on the right, so it first aligns the model with its
        // own axes and the look rotation then turns it along the orbit.
        transform().SetLocalRotation(Engine::Quaternion::LookRotation(forward, up) * q);
        transform().SetLocalScale(Engine::Vector3(1e-4f, 1e-4f, 1e-4f));
    }
    SatelliteSurface::UpdateTransformation();
}

void SatelliteModelSurface::UpdateModelMaterial() {
    Engine::GameObject* m = Model();
    if (m == nullptr || satelliteObject == nullptr) return;
    // The Sun is the origin of realPosition, so the negated vector points to it. It is expressed
    // in local axes, which is why the transform must be updated before this runs.
    const Engine::Vector3 toSun = transform().InverseTransformDirection(Engine::Vector3((-satelliteObject->realPosition).normalized()));
    UtilsDisplay::UpdateMaterialRecursively(m, [&](Engine::Material& material) {
        material.SetVector("_LightDir", {toSun.x, toSun.y, toSun.z, 0});
    });
    // Repeats the stored colour for materials that arrived after the last UpdateColor.
    UpdateColor(color);
}

void SatelliteModelSurface::Update() {
    UpdateTransformation();
    UpdateModelMaterial();
}

void SatelliteModelSurface::UpdateColor(Engine::Color c) {
    // Kept even while there is no model, so one that loads later still gets the colour.
    color = c;
    if (Engine::GameObject* m = Model())
        UtilsDisplay::UpdateMaterialRecursively(m, [&](Engine::Material& material) { material.SetColor("_Color", c); });
}

void SatelliteModelSurface::Load() {
    if (prefabLoader) prefabLoader->LoadResources();
}

void SatelliteModelSurface::Unload() {
    if (prefabLoader) prefabLoader->UnloadResources();
}

void SatelliteModelSurface::LoadingComplete(int) {
    UtilsDisplay::SetLayerRecursively(Model(), gameObject().layer());
    UpdateTransformation();
    UpdateModelMaterial();
}

// --- SatelliteGameObject

Sky::SkyObject* SatelliteGameObject::skyObject() const { return satellite; }

// Collapses the tail onto one point, so that no streak is drawn from positions recorded before a
// break.
void SatelliteGameObject::FillTail(const Vector3D& p) {
    for (int i = 0; i < tailLength; ++i) tailPath[i] = p;
}

void SatelliteGameObject::Create(Satellite* s) {
    satellite = s;
    if (s != nullptr) gameObject().SetName(s->tag());
    if (point) {
        point->Init(s, &transform());
        point->gameObject().SetActive(true);
    }
    if (model) {
        model->Init(s, &transform());
        // The point starts on and the model off; ChangeSurfaceState swaps them from there.
        model->gameObject().SetActive(false);
    }
    if (s != nullptr) FillTail(s->position);
    if (tail && point) tail->lineWidth = point->PixelSize() * 0.5f;
}

void SatelliteGameObject::OnEnable() {
    if (satellite == nullptr) return;
    alpha = 0;
    FillTail(satellite->position);
}

void SatelliteGameObject::OnApplicationPause(bool paused) {
    // Only the return from a pause matters: it restarts the fade and the tail.
    if (paused) return;
    alpha = 0;
    FillTail(Vector3D(transform().localPosition()));
}

void SatelliteGameObject::UpdateColors(Engine::Color p, Engine::Color t, Engine::Color m) {
    pointColor = p;
    tailColor = t;
    modelColor = m;
    if (model) model->UpdateColor(modelColor);
}

bool SatelliteGameObject::Active() const {
    const IViewer* viewer = SkyCoreBase::Viewer();
    if (satellite == nullptr) return false;
    // For a while after the satellite leaves the view the counter keeps it active, so its tail can
    // follow it out.
    const bool seen = (viewer != nullptr && viewer->IsVisible(*satellite)) || tailWasVisible > 0;
    return seen && satellite->IsValidTime();
}

void SatelliteGameObject::Fade(bool selected, bool active) {
    const float dt = Engine::Time::deltaTime();
    float f = InfoState::infoFade;
    if (!active) {
        // The step is 10 dt against 2 dt for fading in, so a satellite vanishes faster than it
        // appears. Cubing keeps low values faint: an alpha of 0.5 draws at 0.125.
        MathLib::MathEx::go_to(alpha, 0.0f, dt / 0.1f);
        f *= alpha * alpha * alpha;
    } else if (selected) {
        alpha = f;
    } else {
        MathLib::MathEx::go_to(alpha, 1.0f, 2 * dt);
        f *= alpha * alpha * alpha;
    }
    const Engine::Color want(pointColor.r, pointColor.g, pointColor.b, f);
    const float dr = want.r - spriteColor.r, dg = want.g - spriteColor.g, db = want.b - spriteColor.b,
                da = want.a - spriteColor.a;
    // A change of less than 1e-5 in colour space writes nothing to the materials.
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    spriteColor = want;
    if (tail) tail->lineColor = Engine::Color(tailColor.r, tailColor.g, tailColor.b, f);
    // A selected satellite's point is drawn opaque, while its tail has already taken the faded
    // value f.
    if (selected) spriteColor.a = 1;
    if (point) point->UpdateColor(spriteColor);
}

void SatelliteGameObject::UpdateVisibility() {
    if (satellite == nullptr) return;
    const IViewer* viewer = SkyCoreBase::Viewer();
    const bool selected = viewer != nullptr && viewer->TrackedObject() == satellite;
    const bool active = Active();
    Fade(selected, active);
    // While fading out, alpha is still above 0 and matches the active object, so nothing happens;
    // once alpha reaches 0 the two differ and the object goes off. On the way in, OnEnable resets
    // alpha to 0, and the next Fade lifts it again before this comparison.
    if (gameObject().activeSelf() != (alpha > 0 || selected)) gameObject().SetActive(active);
    if (!gameObject().activeSelf()) return;
    transform().SetLocalPosition(Engine::Vector3(satellite->position));
    const bool visible = viewer != nullptr && viewer->IsVisible(*satellite);
    ChooseSurface(visible);
    UpdateTail(selected, visible, active);
    lastJD = TimeManager::Instance().JD();
}

void SatelliteGameObject::ChooseSurface(bool visible) {
    const float a = point ? point->PixelSize() : 0;
    const float b = model ? model->PixelSize() : 0;
    if (point) point->SetIsVisible(visible);
    if (model) model->SetIsVisible(visible);
    // The model takes over once it would be at least twice the point's size: with a point of 4
    // pixels, from 8 pixels on.
    const bool usePoint = b < 2 * a || !modelDisplayAvailable;
    if (usePoint) ChangeSurfaceState(false);
    if (usePoint && model && Supports(VisualState::SupportPreloadSelectedObject)) {
        // While the point is still shown, a busy satellite loads its model ahead of the switch,
        // and one no longer busy releases it.
        const bool busy = SkyCoreBase::IsBusy(satellite);
        if (!model->IsReady() && busy) model->Load();
        if (model->IsReady() && !busy) model->Unload();
    }
    if (visible && !usePoint && model) {
        if (model->IsReady()) {
            ChangeSurfaceState(true);
        } else {
            // Until the model is ready the surface in use stays, the point's size is reported, and
            // the load is requested again on each call.
            model->Load();
            satellite->SetPixelSize(a);
            return;
        }
    }
    satellite->SetPixelSize(usePoint ? a : b);
}

void SatelliteGameObject::ChangeSurfaceState(bool modelState) {
    if (modelState) {
        if (!model || model->gameObject().activeSelf()) return;
        if (point) point->gameObject().SetActive(false);
        model->UpdateColor(modelColor);
        // The incoming surface is placed before it is activated; otherwise it could appear with an
        // outdated transform.
        model->UpdateTransformation();
        model->gameObject().SetActive(true);
        return;
    }
    if (model && model->gameObject().activeSelf()) {
        if (point) {
            point->UpdateTransformation();
            point->gameObject().SetActive(true);
        }
        model->gameObject().SetActive(false);
        // A busy satellite keeps its model loaded, so returning to it needs no new load.
        if (!SkyCoreBase::IsBusy(satellite)) model->Unload();
    } else if (point && !point->gameObject().activeSelf()) {
        point->UpdateTransformation();
        point->gameObject().SetActive(true);
    }
}

void SatelliteGameObject::UpdateTail(bool selected, bool visible, bool active) {
    if (visible) tailWasVisible = tailLength;
    const Vector3D here(transform().localPosition());
    tailPath[tailStart] = here;
    const double JD = TimeManager::Instance().JD();
    // The tail needs moving time: it is hidden when the date equals that of the previous update.
    // UpdateVisibility therefore stores lastJD only after this call.
    const bool show = active && !selected && !TimeManager::Instance().NowMode() && JD != lastJD;
    if (tail) {
        if (show) {
            if (!tail->gameObject().activeSelf()) {
                tail->gameObject().SetActive(true);
                FillTail(here);
            }
            // tailPath is a ring whose newest entry is at tailStart, so the oldest is in the next
            // slot. With a length of 4 and tailStart 3, reading starts at 0 and ends at 3.
            tail->GenerateMesh(tailPath, (tailStart + 1) % tailLength, tailLength, satellite->position);
        } else if (tail->gameObject().activeSelf()) {
            tail->gameObject().SetActive(false);
        }
    }
    // The ring advances even while the tail is hidden, so the write position never depends on
    // visibility.
    tailStart = (tailStart + 1) % tailLength;
    tailWasVisible = std::max(tailWasVisible - 1, 0);
}

}  // namespace Tarq::Sky
