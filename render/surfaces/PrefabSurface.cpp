/*
 * Turns a template's model folder into the path its loader reads, then writes light, colour and
 * shadow into the materials of whatever model arrives. ConfigureLoader overrides extend the
 * loader's sourcePath and install a callback; when the loader fires it, LoadingComplete copies the
 * layer and pushes the matrix and material values again, because ForModel does nothing until a
 * model exists. sourcePath is both input and result, so a surface should be configured once per
 * template value. The subclasses differ mainly in how they build the path and which shader values
 * they write.
 */
#include "render/surfaces/PrefabSurface.h"

#include <algorithm>

#include "engine/core/Animation.h"
#include "engine/core/GameObject.h"
#include "ephemeris/legs/StationaryBodyMath.h"
#include "engine/core/Log.h"
#include "framework/UtilsDisplay.h"
#include "missions/MissionSolarObject.h"
#include "render/bodies/BaseBody.h"
#include "render/surfaces/SantaSurface.h"
#include "resources/helpers/Helper.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/PathManager.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyUtils.h"
#include "sky/SolarOrbit.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky {

namespace {

// Joins with exactly one "/" between the parts when `a` ends in at most one: "A" or "A/" with
// "Earth" both give "A/Earth". An empty `a` returns `b` without a leading "/", so a missing prefix
// leaves a relative path relative.
std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return a.back() == '/' ? a + b : a + "/" + b;
}
// Everything before the last "/" ("" when there is none).
std::string Directory(const std::string& path) {
    const auto slash = path.rfind('/');
    // The npos test matters: substr(0, npos) would return the whole path instead of "".
    // "Models/A/Earth" gives "Models/A".
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
// An uninstalled hook counts as an empty prefix, which Join then drops.
std::string Prefix(const PathManager::GetString& f) { return f ? f() : std::string(); }
// Used by the land and mission surfaces, which replace the template's sourceType with it; the
// small-body surfaces keep the type set on the template.
ResourceSourceType BundleSource() {
    return PathManager::UseStreamingAssets() ? ResourceSourceType::StreamingAssetsAssetBundle
                                             : ResourceSourceType::LocalAssetBundle;
}

}  // namespace

// --- PrefabSurface

void PrefabSurface::HearLoading() {
    // The callback holds the surface as a plain pointer, so it must not fire after the surface is
    // gone. The call is virtual, so a subclass's LoadingComplete runs.
    if (prefabLoader) prefabLoader->LoadingComplete = [this](int32_t lod) { LoadingComplete(lod); };
}

// Appends the object's tag to the template's folder: "A" for Earth becomes "A/Earth". The
// small-body overrides call this first and build on the result; with no solar object the path
// stays as it was.
void PrefabSurface::ConfigureLoader() {
    HearLoading();
    if (prefabLoader && solarObject() != nullptr)
        prefabLoader->sourcePath = Join(prefabLoader->sourcePath, solarObject()->tag());
}

void PrefabSurface::LoadResources() {
    if (prefabLoader) prefabLoader->LoadResources();
}

void PrefabSurface::UnloadResources() {
    Engine::Log::Info("Prefab UnloadResources");
    if (prefabLoader) prefabLoader->UnloadResources();
}

bool PrefabSurface::IsReady() const { return prefabLoader && prefabLoader->IsReady(); }

Engine::GameObject* PrefabSurface::Model() const { return prefabLoader ? prefabLoader->lodGameObject.get() : nullptr; }

// Before a model is loaded this silently does nothing, so a value written too early is dropped and
// has to be written again from LoadingComplete.
void PrefabSurface::ForModel(const std::function<void(Engine::Material&)>& action) const {
    if (Engine::GameObject* model = Model()) UtilsDisplay::UpdateMaterialRecursively(model, action);
}

// Starts at the surface's own object instead of the model, so it also reaches renderers that
// belong to the surface itself, with or without a loaded model.
void PrefabSurface::ForSurface(const std::function<void(Engine::Material&)>& action) const {
    UtilsDisplay::UpdateMaterialRecursively(&gameObject(), action);
}

// Runs for whichever level has arrived; `lod` makes no difference here. The transformation goes
// first because MissionSurface sets its rotation there, and the light direction computed by
// UpdateMaterial is expressed in that rotated frame.
void PrefabSurface::LoadingComplete(int lod) {
    UtilsDisplay::SetLayerRecursively(Model(), gameObject().layer());
    UpdateTransformation();
    UpdateMaterial();
}

void PrefabSurface::UpdateTransformation() {
    const Engine::Matrix4x4 m = mvp1;
    ForModel([&](Engine::Material& material) { material.SetMatrix("mvp1", m); });
}

Engine::Vector4 PrefabSurface::LocalLightDir() const {
    // With no body to ask, callers still write this zero vector, so the previous light direction
    // does not linger in the materials.
    if (baseBody == nullptr || !baseBody->bodyObject) return {0, 0, 0, 0};
    const Engine::Vector3 l = transform().InverseTransformDirection(Engine::Vector3(baseBody->bodyObject->LightDirection()));
    return {l.x, l.y, l.z, 0};
}

void PrefabSurface::UpdateMaterial() {
    // Light, colour and shadow as a solid surface writes them (into the model, by the overrides
    // below); then the keywords into every material below the surface.
    SolidSurface::UpdateMaterial();
    ForSurface([&](Engine::Material& m) { Helper::SetKeywords(&m, keywordsOn, keywordsOff); });
}

void PrefabSurface::UpdateLightDir(const MathLib::Vector3D& light) {
    const Engine::Vector3 l = transform().InverseTransformDirection(Engine::Vector3(light));
    ForModel([&](Engine::Material& m) { m.SetVector("_LightDir", {l.x, l.y, l.z, 0}); });
}

// Darkness follows apparent size. `observer` must be measured from the same centre as GetPosition,
// NavigatorCenter, since the two are subtracted. Without a viewer both _shadow and the materials
// keep their last values.
void PrefabSurface::UpdateShadowIntensity(BaseSolarObject& obj, const MathLib::Vector3D& observer) {
    const IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer == nullptr) return;
    const MathLib::Vector3D body = obj.GetPosition(TimeManager::Instance().JD(), SkyCoreBase::NavigatorCenter());
    const float p = SkyUtils::PixelSizeByRadius(InfoState::InfoScreenGap(), viewer->UniversalTan(), obj.Radius(),
                                                (observer - body).magnitude());
    // Maps the pixel size p to s in 0.2..0.5: p of 1 or less gives 0.2, p of MagicMissionDistance
    // or more gives 0.5, and halfway gives 0.35. The shader receives (s, 1 - s), so the two parts
    // add up to 1.
    const float s =
        std::clamp((p - 1) / static_cast<float>(MagicMissionDistance - 1), 0.0f, 1.0f) * 0.3f + 0.2f;
    _shadow = s;
    ForModel([&](Engine::Material& m) { m.SetVector("_ShadowIntensity", {s, 1 - s, 0, 0}); });
}

void PrefabSurface::UpdateColors(Engine::Color color) {
    ForModel([&](Engine::Material& m) { m.SetColor("_Color", color); });
}

void PrefabSurface::UpdateFadeColor(Engine::Color color) {
    ForModel([&](Engine::Material& m) { m.SetColor("_FadeColor", color); });
}

// --- The small bodies' models

void AsteroidPrefabSurface::ConfigureLoader() {
    PrefabSurface::ConfigureLoader();
    if (!prefabLoader) return;
    // "A" has become "A/Earth" in the base; with the prefix "P" the result is "P/A/Earth_".
    prefabLoader->sourcePath = Join(Prefix(PathManager::AsteroidSurfacePathPrefix), prefabLoader->sourcePath + "_");
    // Asked through a callback, so the answer follows the body's current level instead of the one
    // at configuration time; 0 stands in when there is no body.
    prefabLoader->NeededLOD = [this] { return baseBody ? baseBody->LODNumber() : 0; };
}

// Does not call the base version, so mainColor, shadow and keywords are not written on this path.
// The comet and default models inherit this behaviour.
void AsteroidPrefabSurface::UpdateMaterial() {
    const Engine::Vector4 light = LocalLightDir();
    ForModel([&](Engine::Material& m) { m.SetVector("_LightDir", light); });
}

void CometPrefabSurface::ConfigureLoader() {
    // Calls PrefabSurface directly, skipping the asteroid parent, which would already have added
    // its own prefix and "_".
    PrefabSurface::ConfigureLoader();
    if (!prefabLoader) return;
    prefabLoader->sourcePath = Join(Prefix(PathManager::CometSurfacePathPrefix), prefabLoader->sourcePath + "_");
    prefabLoader->NeededLOD = [this] { return baseBody ? baseBody->LODNumber() : 0; };
}

void DefaultAsteroidPrefabSurface::ConfigureLoader() {
    PrefabSurface::ConfigureLoader();
    if (!prefabLoader) return;
    // Directory removes the tag the base has just appended, so bodies sharing a template folder
    // share one model: "Models/A" becomes "Models/A/Earth", then "Models/A", then
    // "P/Models/A/Default_Asteroid_".
    prefabLoader->sourcePath = Join(Prefix(PathManager::AsteroidSurfacePathPrefix),
                                    Join(Directory(prefabLoader->sourcePath), "Default_Asteroid_"));
    prefabLoader->NeededLOD = [this] { return baseBody ? baseBody->LODNumber() : 0; };
}

void DefaultDwarfPrefabSurface::ConfigureLoader() {
    PrefabSurface::ConfigureLoader();
    if (!prefabLoader) return;
    // Same replacement of the tag as for the default asteroid, under the dwarf prefix: "D" ends as
    // "Q/D/Default_Dwarf_" when the prefix is "Q".
    prefabLoader->sourcePath =
        Join(Prefix(PathManager::DwarfSurfacePathPrefix), Join(Directory(prefabLoader->sourcePath), "Default_Dwarf_"));
    prefabLoader->NeededLOD = [this] { return baseBody ? baseBody->LODNumber() : 0; };
}

// --- FakeLandSurface

void FakeLandSurface::ConfigureLoader() {
    // The base ConfigureLoader is not used because it would append the mission's own tag, while
    // the ground is named after the body landed on. The callback is installed before the early
    // returns, so it is in place even when the path stays unchanged.
    HearLoading();
    const SolarObject* obj = solarObject();
    if (!prefabLoader || obj == nullptr || obj->baseObject() == nullptr) return;
    const std::string prefix = PathManager::FakelandSurfacePathPrefix ? PathManager::FakelandSurfacePathPrefix(*obj) : "";
    const SolarOrbit* stationary = nullptr;
    // The first stationary orbit in the list wins, whatever the current date.
    for (const auto& orbit : obj->baseObject()->orbits)
        if (orbit && orbit->orbitType == SolarOrbit::OrbitType::Stationary) {
            stationary = orbit.get();
            break;
        }
    if (stationary == nullptr || stationary->parent == nullptr) return;
    std::string parent = stationary->parent->Name();
    // Tested on the raw name, before the replacement below. A lower StartShift begins the fade
    // earlier in the flight.
    if (parent.starts_with("67")) StartShift = 0.7f;
    // A "/" in the name would otherwise read as a folder: "67P/C-G" becomes "67P_C-G".
    std::replace(parent.begin(), parent.end(), '/', '_');
    prefabLoader->sourcePath = Join(prefix, Join(prefabLoader->sourcePath, parent));
    prefabLoader->sourceType = BundleSource();
}

// The installed function takes precedence, then the current target, then the previous one. With
// FlyProgress at 0.85 the ground being approached gets 0.85 and the one being left gets 0.15, so
// one fades in as the other fades out. An object that is neither gets 0.
float FakeLandSurface::FlyShift() const {
    const SolarObject* obj = solarObject();
    if (obj == nullptr) return 0;
    if (FlyShiftFunction) return FlyShiftFunction(*obj);
    if (InfoState::skyObject == obj) return InfoState::FlyProgress;
    if (InfoState::prevSkyObject == obj) return 1 - InfoState::FlyProgress;
    return 0;
}

void FakeLandSurface::UpdateMaterial() {
    const Engine::Vector4 light = LocalLightDir();
    ForSurface([&](Engine::Material& m) { m.SetVector("_LightDir", light); });
    Engine::Color color = mainColor;
    // Rescales StartShift..1 to 0..1: with StartShift 0.7, a shift of 0.85 gives 0.15 / 0.3 = 0.5,
    // and anything up to 0.7 is fully transparent. StartShift must stay below 1, or the divisor
    // becomes zero.
    color.a *= _opacity * std::clamp((FlyShift() - StartShift) / (1 - StartShift), 0.0f, 1.0f);
    ForModel([&](Engine::Material& m) { m.SetColor("_Color", color); });
    SolarObject* obj = solarObject();
    const IViewer* viewer = SkyCoreBase::Viewer();
    const double JD = TimeManager::Instance().JD();
    const SolarOrbit* orbit = obj && obj->baseObject() ? obj->baseObject()->OrbitByJD(JD) : nullptr;
    // The shadow follows the parent's apparent size only while the orbit valid now is computed as
    // a stationary one; otherwise the even pair (0.5, 0.5) is written.
    if (orbit != nullptr && orbit->parent != nullptr && viewer != nullptr &&
        dynamic_cast<const Astronomy::StationaryBodyMath*>(orbit->bodyMath.get()) != nullptr)
        UpdateShadowIntensity(*orbit->parent, viewer->Position());
    else
        ForModel([](Engine::Material& m) { m.SetVector("_ShadowIntensity", {0.5f, 0.5f, 0, 0}); });
}

// --- MissionsSurface and the small components

void MissionsSurface::OnEnableSurface() { SkyCoreBase::SurfaceEnabled(this); }

void MissionsSurface::OnDisableSurface() { SkyCoreBase::SurfaceDisabled(this); }

void PlayAllAnimationStates::Start() {
    auto* animation = gameObject().GetComponent<Engine::Animation>();
    if (animation == nullptr) return;
    int layer = 0;
    // Each state gets a layer of its own, counted up from 0, so that starting one does not replace
    // another; layer and wrap mode are set before Play.
    for (Engine::AnimationState* state : animation->states()) {
        state->enabled = true;
        state->wrapMode = Engine::WrapMode::Loop;
        state->layer = layer++;
        animation->Play(state->name());
    }
}

// --- MissionSurface

const std::optional<SatelliteObject>& MissionSurface::SatelliteDBObject() const {
    // Looks the row up once and remembers a miss too, so a satellite absent from the database is
    // not queried again on later calls. The row is kept even if the object changes. Other object
    // types get an empty optional and leave the flag unset.
    const SolarObject* obj = solarObject();
    if (!_satelliteLooked && obj != nullptr && obj->type() == SkyObjectType::Satellite) {
        _satelliteDBObject = ObjectsDB::GetSatellite(obj->id());
        _satelliteLooked = true;
    }
    return _satelliteDBObject;
}

// The installed function overrides everything and must accept null, which it gets for no object or
// one that is not a MissionSolarObject. Otherwise a satellite uses its row, and other objects use
// the database tag for the orbit valid now, so the answer can change with the date, falling back
// to the object's own tag.
std::string MissionSurface::ModelTag() const {
    const SolarObject* obj = solarObject();
    if (obj == nullptr) return ModelTagFunction ? ModelTagFunction(nullptr) : std::string();
    if (ModelTagFunction) return ModelTagFunction(dynamic_cast<const MissionSolarObject*>(obj));
    if (obj->type() == SkyObjectType::Satellite) {
        const auto& row = SatelliteDBObject();
        return row && !row->modelTag.empty() ? row->modelTag : "Default";
    }
    if (obj->baseObject() != nullptr)
        if (const SolarOrbit* orbit = obj->baseObject()->OrbitByJD(TimeManager::Instance().JD()))
            if (auto tag = ObjectsDB::MissionModelTag(obj->id(), *orbit); tag && !tag->empty()) return *tag;
    return obj->tag();
}

void MissionSurface::ConfigureLoader() {
    HearLoading();
    const SolarObject* obj = solarObject();
    if (!prefabLoader || obj == nullptr) return;
    const std::string prefix = PathManager::MissionSurfacePathPrefix ? PathManager::MissionSurfacePathPrefix(*obj) : "";
    const std::string tag = ModelTag();
    if (obj->type() == SkyObjectType::Satellite) {
        // For a satellite the template's folder is discarded: the path is just prefix, tag and
        // "_".
        prefabLoader->sourcePath = Join(prefix, tag + "_");
        prefabLoader->NeededLOD = [this] { return baseBody ? baseBody->LODNumber() : 0; };
    } else {
        std::string path = Join(prefix, Join(prefabLoader->sourcePath, tag));
        if (tag == "Santa")
            for (size_t at = path.find("Missions"); at != std::string::npos; at = path.find("Missions", at + 5))
                path.replace(at, 8, "Santa");
        prefabLoader->sourcePath = path;
    }
    prefabLoader->sourceType = BundleSource();
}

void MissionSurface::UpdateTransformation() {
    // Objects without a satellite row keep the rotation they have.
    if (const auto& row = SatelliteDBObject()) transform().SetLocalRotation(row->baseRotation());
    PrefabSurface::UpdateTransformation();
}

Engine::Vector2 MissionSurface::ShadowFor(double lightDotRadial) const {
    // The dot product is the cosine between light and the outward direction: 0.5 or more is the
    // full light side, -0.5 or less the full dark side, and 0 gives t = 0.5, which with the
    // default pairs is (0.35, 0.65).
    const float t = std::clamp(static_cast<float>(lightDotRadial + 0.5), 0.0f, 1.0f);
    return {shadowIntensityOnDarkSide.x + (shadowIntensityOnLightSide.x - shadowIntensityOnDarkSide.x) * t,
            shadowIntensityOnDarkSide.y + (shadowIntensityOnLightSide.y - shadowIntensityOnDarkSide.y) * t};
}

void MissionSurface::UpdateMaterial() {
    const Engine::Vector4 light = LocalLightDir();
    ForSurface([&](Engine::Material& m) { m.SetVector("_LightDir", light); });
    SolarObject* obj = solarObject();
    Engine::Color color = mainColor;
    color.a *= _opacity * (obj ? obj->ExternalAlpha() : 1.0f);
    // MissionSurface's own UpdateColors is empty, so this colour takes effect only through a
    // subclass that overrides it.
    UpdateColors(color);
    // The light is already written at this point; without a body or base object, shadow and
    // keywords keep their earlier values.
    if (baseBody == nullptr || !baseBody->bodyObject || obj == nullptr || obj->baseObject() == nullptr) return;
    const double JD = TimeManager::Instance().JD();
    BaseSolarObject* parent = obj->baseObject()->Parent(JD);
    MathLib::Vector3D radial = baseBody->bodyObject->Position();
    // Points from the parent's centre to the craft, with both positions taken from one centre. It
    // is normalized below because ShadowFor expects a cosine, not a length.
    if (parent != nullptr) radial = radial - parent->GetPosition(JD, SkyCoreBase::NavigatorCenter());
    const Engine::Vector2 shadow =
        ShadowFor(MathLib::Vector3D::Dot(baseBody->bodyObject->LightDirection(), radial.normalized()));
    ForSurface([&](Engine::Material& m) {
        m.SetVector("_ShadowIntensity", {shadow.x, shadow.y, 0, 0});
        Helper::SetKeywords(&m, keywordsOn, keywordsOff);
    });
}

void MissionSurface::LoadingComplete(int lod) {
    PrefabSurface::LoadingComplete(lod);
    // Loading can complete once per level, so the check keeps a second SantaSurface from being
    // added.
    if (ModelTag() == "Santa" && gameObject().GetComponent<SantaSurface>() == nullptr) gameObject().AddComponent<SantaSurface>();
}

}  // namespace Tarq::Sky
