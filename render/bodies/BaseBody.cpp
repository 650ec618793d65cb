/*
 * Keeps one body's surfaces in step with it, along two paths. Each frame BaseUpdate advances the
 * opacity fade, rescales the body, gets mvp1 from the provider and passes it to the surfaces, then
 * launches the action queue if a mode change is waiting and the surfaces are ready. SetSurfaceMode
 * compares the surfaces present with those the mode wants and queues hides and shows;
 * SurfaceActionFinished announces a finished action and may destroy its surface. Colour and
 * opacity are also held by the body itself, so a surface made late starts with the current values.
 */
#include "render/bodies/BaseBody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "render/bodies/BaseSurface.h"
#include "render/bodies/SurfaceActionQueue.h"
#include "render/bodies/SurfaceLoader.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "sky/VisualState.h"

namespace Tarq::Sky::Bodies {

namespace {

constexpr float FadeSeconds = 0.5f;
constexpr float FastFadeSeconds = 0.05f;

}  // namespace

// Defined here, not in the header, because the header only forward-declares SurfaceActionQueue and
// destroying its unique_ptr needs the full type.
BaseBody::BaseBody() = default;
BaseBody::~BaseBody() = default;

// One signal shared by all bodies, built on first use; subscribers tell the bodies apart by the
// first argument.
Engine::Signal<BaseBody*, const std::string&>& BaseBody::OnSurfaceChanged() {
    static Engine::Signal<BaseBody*, const std::string&> signal;
    return signal;
}

void BaseBody::CalculateMatrix(Engine::Matrix4x4& mvp1, SolarObject& obj, const Engine::Transform& transform,
                               const MathLib::Vector3D& shift, bool withNeighbors) {
    // On this return and the next the caller's matrix keeps its previous value.
    if (!SkyCoreBase::ProjectionHighQuality()) return;
    IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer == nullptr) return;
    // Where the scene object stands in single precision against where the body really is.
    const MathLib::Vector3D offset = obj.position - MathLib::Vector3D(transform.position());
    double near = 0;
    double farmnear = 0;
    obj.GetLocalNearFar(TimeManager::Instance().JD(), *viewer, near, farmnear, withNeighbors);
    // Moving the viewer by the same error keeps the distance to the drawn object true. With the
    // body at 1000.25, the transform at 1000 and the viewer at 1010, offset is 0.25 and the
    // observer 1009.75: 9.75 from the transform, just as the viewer is 9.75 from the body.
    const MathLib::Vector3D observer = viewer->Position() - offset + shift;
    SkyCoreBase::UpdateMatrix(mvp1, observer, transform.localToWorldMatrix(), near, farmnear);
}

void BaseBody::Awake() {
    if (mainSurfaceNames.empty()) mainSurfaceNames = surfaceNames;
    // The handler captures this, so the connection must not outlive the body; OnDestroy drops it.
    _styleChanged = VisualState::OnStyleChanged().Subscribe([this] { ColorModeChanged(); });
}

void BaseBody::OnDestroy() { _styleChanged.reset(); }

void BaseBody::Init(SolarObject* obj, std::unique_ptr<IBodyProvider> provider, TransparentSorter* sorter) {
    solarObject = obj;
    bodyObject = std::move(provider);
    transparentSorter = sorter;
    // A host initialised before it first woke still gets its main surfaces.
    if (mainSurfaceNames.empty()) mainSurfaceNames = surfaceNames;
    // Comes before the surfaces are made, since AddSurface copies _mainColor into each of them.
    ColorModeChanged();
    if (!actionQueue) actionQueue = std::make_unique<SurfaceActionQueue>(this);
    for (const std::string& name : mainSurfaceNames) AddSurface(name, true);
    // Does nothing on a body still at the initial opacity 1; it matters when Init runs again after
    // a fade.
    SetOpacity(1);
}

void BaseBody::Update() { BaseUpdate(); }

void BaseBody::BaseUpdate() {
    // The fade goes through SetOpacity, so the surfaces have this frame's opacity before they
    // receive the matrix.
    if (animatedOpacity.Processing()) SetOpacity(animatedOpacity.Update(Engine::Time::deltaTime()));
    UpdateTransformation();
    if (queueWaitsToLaunch && IsReady()) {
        if (actionQueue) actionQueue->Launch();
        queueWaitsToLaunch = false;
    }
}

void BaseBody::UpdateTransformation() {
    // Scale first: the provider computes mvp1 from the transform that this step may change.
    UpdateScale();
    if (bodyObject) bodyObject->CalculateMatrix(mvp1, transform());
    // By index: a surface's handler may add or remove surfaces.
    for (size_t i = 0; i < surfacesList.size(); ++i)
        if (BaseSurface* surface = surfacesList[i].get()) surface->UpdateTransformation(mvp1);
}

void BaseBody::OnEnable() {
    // Before Init there is no object to place, so the step is skipped.
    if (solarObject != nullptr) UpdateTransformation();
    if (transparentSort && transparentSorter) transparentSorter->AddObject(this, SortMethodName);
}

void BaseBody::OnDisable() {
    if (transparentSorter) transparentSorter->RemoveObject(this);
}

void BaseBody::OnTransparentSort(TransparentOrderInfo info) { eventTransparentSort.Raise(info); }

void BaseBody::SetOpacity(float value) {
    if (value == _opacity) return;
    _opacity = value;
    for (const auto& surface : surfacesList)
        if (surface) surface->SetOpacity(value);
}

// Reads the animation, not _opacity: a body that has never faded answers false even though it is
// drawn at opacity 1.
bool BaseBody::OpacityState() const { return animatedOpacity.current != 0; }

void BaseBody::SetOpacityState(bool state) {
    const float target = state ? 1.0f : 0.0f;
    if (animatedOpacity.Processing()) {
        // A running fade is only redirected; it is not started again, and no new duration is
        // chosen for it.
        animatedOpacity.target = target;
        return;
    }
    // Starts from _opacity, not from the animation's last value, because SetOpacity may have been
    // called directly since the last fade.
    animatedOpacity.StartAnimation(target, _opacity, MathLib::Curve::NonLinear,
                                   InfoState::IsAnimating ? FastFadeSeconds : FadeSeconds);
}

void BaseBody::ClearOpacity() {
    // Replacing the animation matters as much as the 0 below: a fade still running would write its
    // own value over it at the next BaseUpdate.
    animatedOpacity.StartAnimation(0.0f, 0.0f, MathLib::Curve::NonLinear, 0);
    SetOpacity(0);
}

std::string BaseBody::GetColorName() const {
    // All satellites share one key whatever their names; a body without an object asks for plain
    // "objectColor".
    if (solarObject != nullptr && solarObject->type() == SkyObjectType::Satellite) return "objectSatelliteSprite";
    return "objectColor" + (solarObject ? solarObject->name() : std::string());
}

void BaseBody::ColorModeChanged() {
    // Without a colour hook the present colour stays, white at first, and is still copied to the
    // surfaces.
    if (VisualState::GetColorByKey) _mainColor = VisualState::GetColorByKey(GetColorName(), "objectColorDefault");
    for (const auto& surface : surfacesList)
        if (surface) surface->mainColor = _mainColor;
}

bool BaseBody::IsReady() const {
    // An empty reference counts as ready, so a surface that is gone cannot hold back the waiting
    // queue.
    return std::all_of(surfacesList.begin(), surfacesList.end(),
                       [](const Engine::Ref<BaseSurface>& s) { return !s || s->IsReady(); });
}

bool BaseBody::EnabledFadeColor() const {
    return std::all_of(surfacesList.begin(), surfacesList.end(),
                       [](const Engine::Ref<BaseSurface>& s) { return !s || s->EnabledFadeColor(); });
}

void BaseBody::SetEnabledFadeColor(bool enabled) {
    for (const auto& surface : surfacesList)
        if (surface) surface->SetEnabledFadeColor(enabled);
}

void BaseBody::UpdateFadeColor(Engine::Color color) {
    for (const auto& surface : surfacesList)
        if (surface) surface->UpdateFadeColor(color);
}

void BaseBody::LoadResources() {
    // Indices, unlike iterators, stay usable if a surface changes the list while loading.
    for (size_t i = 0; i < surfacesList.size(); ++i)
        if (BaseSurface* surface = surfacesList[i].get()) surface->LoadResources();
}

void BaseBody::UnloadResources() {
    for (size_t i = 0; i < surfacesList.size(); ++i)
        if (BaseSurface* surface = surfacesList[i].get()) surface->UnloadResources();
}

int BaseBody::LODNumber() const { return bodyObject ? bodyObject->LODNumber() : 0; }

BaseSurface* BaseBody::AddSurface(const std::string& surfaceName, bool active) {
    BaseSurface* surface = GetSurface(surfaceName);
    if (surface == nullptr) {
        auto prefab = SurfaceLoader::Instance().GetSurfacePrefab(surfaceName);
        // The loader has logged the missing template: the body goes on without that surface.
        if (!prefab) return nullptr;
        Engine::GameObject* made = prefab->Instantiate(&gameObject());
        surface = made ? made->GetComponent<BaseSurface>() : nullptr;
        if (surface == nullptr) {
            Engine::Log::Error("The template of the surface " + surfaceName + " has no surface component");
            // Otherwise the instance, already made under the body, would stay there with nothing
            // listing it.
            if (made) Engine::GameObject::Destroy(made);
            return nullptr;
        }
        // The list keeps creation order and the map finds by name; both must change together, as
        // RemoveSurface also does.
        surfacesList.emplace_back(surface);
        surfaces[surfaceName] = surface;
    }
    // From here on new and existing surfaces are treated alike: an existing one is also moved back
    // under the body, given the new active flag and initialised again.
    Engine::GameObject& object = surface->gameObject();
    object.SetParent(&gameObject());
    object.transform().SetLocalPosition({0, 0, 0});
    object.transform().SetLocalScale({1, 1, 1});
    object.transform().SetLocalRotation(Engine::Quaternion::identity());
    object.SetActive(active);
    surface->Init(this);
    // Set after Init, so that the body's colour and opacity replace whatever Init left there.
    surface->mainColor = _mainColor;
    surface->SetOpacity(_opacity);
    return surface;
}

void BaseBody::RemoveSurface(const std::string& surfaceName) {
    auto found = surfaces.find(surfaceName);
    if (found == surfaces.end()) return;
    // Taken before the erase, which invalidates the iterator. The object is destroyed last, when
    // neither container refers to it; empty references in the list are swept out on the way.
    BaseSurface* surface = found->second.get();
    surfaces.erase(found);
    std::erase_if(surfacesList, [surface](const Engine::Ref<BaseSurface>& s) { return !s || s.get() == surface; });
    if (surface != nullptr) Engine::GameObject::Destroy(&surface->gameObject());
}

bool BaseBody::HasSurface(const std::string& surfaceName) const {
    const BaseSurface* surface = GetSurface(surfaceName);
    return surface != nullptr && !surface->gameObject().IsDestroyed();
}

BaseSurface* BaseBody::GetSurface(const std::string& surfaceName) const {
    auto found = surfaces.find(surfaceName);
    return found == surfaces.end() ? nullptr : found->second.get();
}

bool BaseBody::SurfaceEnabled(const std::string& surfaceName) const {
    const BaseSurface* surface = GetSurface(surfaceName);
    return surface != nullptr && surface->gameObject().activeSelf();
}

bool BaseBody::IsMainSurface(const std::string& surfaceName) const {
    return surfaceName == "Interior" ||
           std::find(mainSurfaceNames.begin(), mainSurfaceNames.end(), surfaceName) != mainSurfaceNames.end();
}

void BaseBody::EnableSurface(const std::string& surfaceName, bool immediate) {
    // A surface the body lacks is made inactive, leaving it to Launch or the queued action to show
    // it. If it cannot be made, nothing is queued.
    if (!HasSurface(surfaceName) && AddSurface(surfaceName, false) == nullptr) return;
    if (immediate) {
        GetSurface(surfaceName)->Launch(true);
        return;
    }
    if (!actionQueue) actionQueue = std::make_unique<SurfaceActionQueue>(this);
    actionQueue->Enqueue(std::make_shared<SurfaceAction>(surfaceName, true));
}

void BaseBody::DisableSurface(const std::string& surfaceName, bool immediate) {
    // A surface is never made just to be hidden.
    if (!HasSurface(surfaceName)) return;
    if (immediate) {
        GetSurface(surfaceName)->Launch(false);
        return;
    }
    if (!actionQueue) actionQueue = std::make_unique<SurfaceActionQueue>(this);
    actionQueue->Enqueue(std::make_shared<SurfaceAction>(surfaceName, false));
}

void BaseBody::SetSurfaceMode(const std::string& mode) {
    Engine::Log::Info("Turn Mode " + mode + " for " + (solarObject ? solarObject->name() : std::string()));
    if (!actionQueue) actionQueue = std::make_unique<SurfaceActionQueue>(this);
    // Called before the new mode queues anything, so it meets only actions left from earlier
    // requests.
    actionQueue->UpdatePriority();
    // Takes effect at the request, not when the queue ends: an older action that finishes later
    // already follows the new mode's rule on destroying closed surfaces.
    _baseModeOn = mode.empty();

    const auto& modes = SurfaceLoader::Instance().surfaceModes();
    auto list = modes.find(mode);
    // An unknown mode borrows the base list but leaves _baseModeOn false, so the surfaces it
    // closes are kept. With no base list either, the main surfaces are shown.
    if (list == modes.end()) list = modes.find("BaseMode");
    const std::vector<std::string> entries = list != modes.end() ? list->second : std::vector<std::string>{"Main"};

    std::vector<std::string> wanted;
    for (const std::string& entry : entries) {
        if (entry != "Main") {
            wanted.push_back(entry);
        } else if (mode == "InteriorMode") {
            // The cut-away keeps the globe and the layers seen around it.
            if (!mainSurfaceNames.empty()) wanted.push_back(mainSurfaceNames.front());
            // Matches part of the name, case included: of the main surfaces Solid, BumpCloud and
            // Atmosphere, Solid is taken as the first and Atmosphere here, while BumpCloud is left
            // out.
            for (const std::string& name : mainSurfaceNames)
                if (name.find("Atmo") != std::string::npos || name.find("Ring") != std::string::npos)
                    wanted.push_back(name);
        } else {
            wanted.insert(wanted.end(), mainSurfaceNames.begin(), mainSurfaceNames.end());
        }
    }

    // In creation order, so that equal actions keep a stable order.
    std::vector<std::string> present;
    // The map is sorted by name, so the list supplies the order and the map only the names.
    for (const auto& surface : surfacesList)
        for (const auto& [name, s] : surfaces)
            if (surface && s.get() == surface.get()) present.push_back(name);
    // Hides are queued ahead of shows.
    for (const std::string& name : present)
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) DisableSurface(name, false);
    for (const std::string& name : wanted) EnableSurface(name, false);

    actionQueue->Optimize(0);
    // Surfaces made just above may still be loading, so the launch is left to BaseUpdate, which
    // waits for IsReady.
    queueWaitsToLaunch = true;
}

void BaseBody::SurfaceActionFinished(const SurfaceAction* action) {
    if (action == nullptr) {
        Engine::Log::Error("SurfaceActionFinished ERROR: surface action is NULL");
        return;
    }
    // Name and direction are read before the event, so nothing below depends on the action once
    // handlers have run.
    const std::string name = action->SurfaceName;
    const bool closed = !action->Open;
    // Raised before the removal, so handlers can still look the surface up. If a handler removes
    // it first, RemoveSurface finds no entry and returns.
    OnSurfaceChanged().Raise(this, name);
    if (_baseModeOn && closed) RemoveSurface(name);
}

void BaseBody::RaiseMainSurfaceWillRender(const WillRenderInfo& info) { eventMainSurfaceWillRender.Raise(info); }

void BaseBody::RaiseMainSurfaceLoadingComplete(int lod, BaseSurface* surface) {
    eventMainSurfaceLoadingComplete.Raise(lod, surface);
}

}  // namespace Tarq::Sky::Bodies
