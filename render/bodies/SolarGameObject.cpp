/*
 * Draws one solar object through two hosts, a point and a detailed surface, and switches between
 * them. Create builds both inactive from templates; FrameStep then runs on enabling and every
 * frame, placing the object, passing on its visibility and choosing which host should show.
 * ChangeState carries out that choice over several frames, so it is called repeatedly with the
 * same pair until the cross-fade is over. Surface resources are loaded before the switch and
 * released after it, unless the object is busy.
 */
#include "render/bodies/SolarGameObject.h"

#include <array>
#include <string_view>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "render/bodies/PointBody.h"
#include "render/bodies/SolarBody.h"
#include "render/bodies/SolarBodyProvider.h"
#include "satellites/Satellite.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"
#include "sky/VisualState.h"

namespace Tarq::Sky::Bodies {

namespace {

// An unset feature function counts as unsupported; calling an empty std::function would throw.
bool Supports(const VisualState::GetBool& feature) { return feature && feature(); }

bool StartsWithAny(const std::string& name, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view p : prefixes)
        if (name.starts_with(p)) return true;
    return false;
}

bool Active(const BaseBody* body) { return body->gameObject().activeSelf(); }

}  // namespace

// The checks run in order on the name as replaced so far, so a later match wins. An asteroid
// tagged "Bennu" gives "AsteroidWithPrefab" and an unlisted one "DefaultAsteroidWithPrefab", while
// a dwarf tagged "Eris" keeps its tag. An object that cannot be selected gets no name, hence no
// surface host and no fallback either.
std::optional<std::string> SolarGameObject::SurfaceBodyName(const SolarObject& obj) {
    if (!obj.IsSelectable) return std::nullopt;
    std::string name = obj.tag();
    if (!Supports(VisualState::SupportHiEarth)) {
        if (name == "Earth") name = "EarthLow";
        else if (name == "Sun") name = "SunLow";
    }
    if (StartsWithAny(name, {"67P", "9P"})) name = "CometWithPrefab";
    if (StartsWithAny(name, {"Eros", "Bennu", "1I_", "Itokawa", "Vesta", "Mathilde", "Ryugu", "2015 TB145"}))
        name = "AsteroidWithPrefab";
    else if (StartsWithAny(name, {"Ceres", "Kleopatra"}))
        name = "Asteroid";
    else if (obj.type() == SkyObjectType::Asteroid)
        name = "DefaultAsteroidWithPrefab";
    if (obj.type() == SkyObjectType::Dwarf && !StartsWithAny(name, {"Eris", "Makemake", "Haumea", "Sedna"}))
        name = "DefaultDwarfWithPrefab";
    return name;
}

// Create asks for this generic template when the one named by SurfaceBodyName yields no host.
std::string SolarGameObject::FallbackBodyName(const SolarObject& obj) {
    switch (obj.type()) {
        case SkyObjectType::Satellite: return SatelliteBodyName;
        case SkyObjectType::Asteroid: return "Asteroid";
        case SkyObjectType::Dwarf: return "Dwarf";
        case SkyObjectType::Comet: return "Comet";
        case SkyObjectType::Mission: return obj.IsStationaryMission() ? "LandingMission" : "Mission";
        default: return obj.ObjectModelType != ModelType::Default ? "PlanetHardBody" : "PlanetBody";
    }
}

std::string SolarGameObject::PointBodyName(const SolarObject& obj) {
    switch (obj.type()) {
        // Id 0 among the planets is the Sun, which has a point template of its own.
        case SkyObjectType::Planet: return obj.id() == 0 ? "SunPoint" : "Point";
        case SkyObjectType::Satellite: return "SatellitePoint";
        case SkyObjectType::Comet: return "CometPoint";
        case SkyObjectType::Mission: return "MissionPoint";
        default: return "Point";
    }
}

BaseBody* SolarGameObject::CreateBodyOfType(const std::string& name, BaseBody* (*take)(Engine::GameObject&)) {
    auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>(BodyTemplateFolder + name);
    // A missing template is not logged, because Create tries specific names first and falls back
    // when they give null.
    if (!prefab) return nullptr;
    Engine::GameObject* made = prefab->Instantiate(&gameObject());
    // The caller's function picks the host of the wanted type out of the new object; null means
    // the template holds another kind, and the object is destroyed again.
    BaseBody* body = made ? take(*made) : nullptr;
    if (body == nullptr) {
        Engine::Log::Error("The body template " + name + " has no host of the kind asked for");
        if (made) Engine::GameObject::Destroy(made);
        return nullptr;
    }
    made->transform().SetParent(&transform(), false);
    TransparentSorter* sorter = nullptr;
    if (getSorter)
        sorter = getSorter();
    else
        // Installed by the application before any body is made; without it the body is drawn
        // unsorted rather than not at all.
        Engine::Log::Warning("No transparent sorter is installed: the body " + name + " of " +
                             (solarObject ? solarObject->name() : std::string()) + " is not sorted");
    auto provider = std::make_unique<SolarBodyProvider>(solarObject);
    // A point is drawn round its object's position: the landed lift is for a model standing on its
    // base, and along a point's unturned axes it would move the point off its site.
    if (dynamic_cast<PointBody*>(body) != nullptr) provider->shift = {};
    body->Init(solarObject, std::move(provider), sorter);
    // Hosts start inactive; ChangeState is what brings one of them in.
    made->SetActive(false);
    return body;
}

void SolarGameObject::Create(SolarObject* obj) {
    solarObject = obj;
    if (obj == nullptr) return;
    gameObject().SetName(obj->tag());
    // Without a model neither host is made, and FrameStep then only moves the object.
    if (obj->ObjectModelType == ModelType::None) return;

    if (auto name = SurfaceBodyName(*obj)) {
        surfaceBody = CreateBody<SolarBody>(*name);
        if (!surfaceBody) surfaceBody = CreateBody<SolarBody>(FallbackBodyName(*obj));
    }
    pointBody = CreateBody<PointBody>(PointBodyName(*obj));

    const bool isSatellite = dynamic_cast<const Satellite*>(obj) != nullptr;
    // Both hosts are still inactive here, so this takes the last branch of ChangeState and shows
    // the surface directly. Satellites start with neither host shown and leave the choice to
    // FrameStep.
    if (!obj->IsPoint() && surfaceBody && !isSatellite) ChangeState(pointBody.get(), surfaceBody.get());
    const IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer != nullptr && viewer->IsNeeded(*obj) && surfaceBody) surfaceBody->LoadResources();
}

// Keeps the existing hosts and points them at the new object; the templates are not chosen again,
// so the name and models stay those of the object given to Create.
void SolarGameObject::ResetSolarObject(SolarObject* obj) {
    solarObject = obj;
    if (surfaceBody) surfaceBody->UpdateSolarObject(obj);
    if (pointBody) pointBody->UpdateSolarObject(obj);
}

// Each call makes at most one step, judged by which hosts are active. From point to surface: the
// first call starts both fades and activates the surface, the calls during the fade change
// nothing, and the call that finds the surface at opacity 1 deactivates the point. After that no
// branch matches, so further calls are harmless.
void SolarGameObject::ChangeState(BaseBody* from, BaseBody* to) {
    if (from == nullptr && to == nullptr) return;
    if (to == nullptr) {
        // With a single host there is nothing to fade against, so it is switched at once.
        if (Active(from)) from->gameObject().SetActive(false);
        return;
    }
    if (from == nullptr) {
        if (!Active(to)) to->gameObject().SetActive(true);
        return;
    }
    const bool fromActive = Active(from);
    const bool toActive = Active(to);
    if (fromActive && !toActive) {
        from->SetOpacityState(false);
        // The hidden host comes in from transparent, whatever opacity it was left at when it was
        // hidden (a host's fade stops while it is inactive): the switch is a cross-fade, never a cut.
        to->ClearOpacity();
        to->SetOpacityState(true);
        // Placed before activation, so that the host does not appear where it stood when it was
        // last hidden.
        to->UpdateTransformation();
        to->gameObject().SetActive(true);
    } else if (fromActive && toActive && !to->OpacityState()) {
        // The direction was reversed in mid-fade: both hosts are active but the target is still
        // fading out. Turning both fades round keeps their present opacities, so nothing jumps.
        from->SetOpacityState(false);
        to->SetOpacityState(true);
    } else if (fromActive && toActive && to->opacity() == 1) {
        from->gameObject().SetActive(false);
        // A busy object keeps its resources, ready for a switch back.
        if (!SkyCoreBase::IsBusy(solarObject)) from->UnloadResources();
    } else if (!fromActive && !toActive) {
        to->SetOpacityState(true);
        to->UpdateTransformation();
        to->gameObject().SetActive(true);
    }
}

// Steps at once on enabling, so the position and hosts are current without waiting for the next
// Update.
void SolarGameObject::OnEnable() {
    if (solarObject != nullptr) FrameStep();
}

void SolarGameObject::Update() {
    if (solarObject != nullptr) FrameStep();
}

void SolarGameObject::FrameStep() {
    transform().SetLocalPosition(Engine::Vector3(solarObject->position));
    if (!pointBody) return;
    BaseBody* point = pointBody.get();
    BaseBody* surface = surfaceBody.get();
    const IViewer* viewer = SkyCoreBase::Viewer();
    const bool isPoint = solarObject->IsPoint();
    const bool visible = viewer != nullptr && viewer->IsVisible(*solarObject);
    point->SetIsVisible(visible);
    if (surface) surface->SetIsVisible(visible);

    // An object out of view also falls back to its point, which lets the surface's resources go,
    // unless a landing mission stands on it.
    if (isPoint || (!visible && !solarObject->HasLandingMission(InfoState::skyObject))) ChangeState(surface, point);

    if (isPoint && Supports(VisualState::SupportPreloadSelectedObject) && surface) {
        const bool busy = SkyCoreBase::IsBusy(solarObject);
        // While the point is shown, a busy object has its surface loaded ahead, so that zooming in
        // can switch without a wait. Once it is no longer busy the resources are released, but not
        // before the surface has finished fading out and is inactive.
        if (surface->IsReady()) {
            if (!busy && !surface->gameObject().activeInHierarchy()) surface->UnloadResources();
        } else if (busy) {
            surface->LoadResources();
        }
    }

    if (!isPoint && point->IsVisible() && surface) {
        // The point stays until the surface is ready, so the fade never leads to an empty surface;
        // until then loading is requested every frame.
        if (surface->IsReady())
            ChangeState(point, surface);
        else
            surface->LoadResources();
    }
}

}  // namespace Tarq::Sky::Bodies
