/*
 * Shows one star either as a point sprite or as a full body. Init binds the star and builds both
 * forms or reuses them. UpdateVisibility then fades and places the object on each update and lets
 * the star's size in pixels choose the form. The body's resources load on demand, and the point
 * stays up until they are ready.
 */
#include "app/core/StarGameObject.h"

#include <algorithm>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "render/stars/StarShaders.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"
#include "sky/VisualState.h"

namespace Tarq::Mirosa {

namespace {

// A hook that is not set counts as an unsupported feature; it is tested before the call.
bool Supports(const Sky::VisualState::GetBool& feature) { return feature && feature(); }

// Alpha changes per second: a full fade out takes 1 / 10 = 0.1 s, a full fade in 1 / 2 = 0.5 s.
constexpr float FadeOutPerSecond = 10;
constexpr float FadeInPerSecond = 2;

}  // namespace

StarGameObject::StarGameObject() = default;
StarGameObject::~StarGameObject() = default;

void StarGameObject::Awake() { EnsurePoint(); }

// Reached from both Awake and Init, whichever comes first; the early return keeps a second point
// from being made.
void StarGameObject::EnsurePoint() {
    if (point) return;
    Sky::Stars::RegisterStarShaders();
    // The sprite gets only a raw pointer, so this object must keep the material for as long as the
    // point uses it.
    _pointMaterial = std::make_unique<Engine::Material>("Tarq/StarSelected");
    auto& object = Engine::GameObject::Create("Point", &gameObject());
    point = &object.AddComponent<StarPoint>(_pointMaterial.get());
}

StarBody* StarGameObject::CreateBody() {
    RegisterStarComponents();
    const char* name = Supports(Sky::VisualState::SupportHiEarth) ? StarTemplate : StarLowTemplate;
    auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>(name);
    if (!prefab) return nullptr;
    Engine::GameObject* made = prefab->Instantiate(&gameObject());
    StarBody* body = made ? made->GetComponent<StarBody>() : nullptr;
    if (body == nullptr) {
        Engine::Log::Error(std::string("StarGameObject.CreateBody: the template ") + name + " has no StarBody");
        // Without this the instance would stay behind as a child that nothing refers to.
        if (made) Engine::GameObject::Destroy(made);
        return nullptr;
    }
    body->Init(star, &transform(), transparentSorter());
    // The body starts hidden; ChangeSurfaceState shows it once it is large enough and loaded.
    made->SetActive(false);
    return body;
}

void StarGameObject::Init(const Sky::Star* s) {
    star = s;
    if (star == nullptr) {
        gameObject().SetName("empty");
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    gameObject().SetName(star->Title());
    if (!model) {
        model = CreateBody();
        if (model) model->LoadResources();
    } else {
        // A second star reuses the body already made and hides it again, so the choice of form
        // starts over from the point.
        model->Init(star, &transform(), transparentSorter());
        model->gameObject().SetActive(false);
    }
    EnsurePoint();
    if (point) {
        // Awake first: the sprite is built on the renderer it adds.
        point->gameObject().SetActive(true);
        point->Init(star, &transform());
    }
}

void StarGameObject::UpdateVisibility() {
    if (star == nullptr) return;
    const Sky::IViewer* viewer = Sky::SkyCoreBase::Viewer();
    const bool selected = viewer != nullptr && viewer->TrackedObject() == star;
    const float dt = Engine::Time::deltaTime();
    if (selected)
        alpha = Sky::InfoState::infoFade;
    else if (!gameObject().activeSelf())
        alpha = std::max(0.0f, alpha - FadeOutPerSecond * dt);
    else
        alpha = std::min(1.0f, alpha + FadeInPerSecond * dt);
    // A selected star stays active even while the info fade holds its alpha at 0.
    const bool active = alpha > 0 || selected;
    if (gameObject().activeSelf() != active) gameObject().SetActive(active);
    if (!active) return;
    // Placed before the surfaces are updated, because the body's matrix is built from this
    // position.
    transform().SetLocalPosition(Engine::Vector3(star->position));
    UpdateSurface(viewer != nullptr && viewer->IsVisible(*star));
}

void StarGameObject::UpdateSurface(bool visible) {
    if (point) point->SetIsVisible(visible);
    if (model) model->SetIsVisible(visible);
    const float pixels = model ? model->PixelSize() : 0.0f;
    if (pixels < ModelPixelSize) {
        ChangeSurfaceState(false);
        // With preloading, a small star that is busy gets its body loaded early, and one no longer
        // busy gives it back. The point stays on screen in both cases.
        if (model && Supports(Sky::VisualState::SupportPreloadSelectedObject)) {
            const bool busy = Sky::SkyCoreBase::IsBusy(star);
            if (model->IsReady()) {
                if (!busy) model->UnloadResources();
            } else if (busy) {
                model->LoadResources();
            }
        }
    } else if (visible && model) {
        // Asked again on each update until the body is ready. A large star that is not visible
        // gets here with neither a load nor a change of form.
        if (model->IsReady())
            ChangeSurfaceState(true);
        else
            model->LoadResources();
    }
}

void StarGameObject::ChangeSurfaceState(bool showModel) {
    if (showModel) {
        if (!model || model->gameObject().activeSelf()) return;
        if (point) point->gameObject().SetActive(false);
        // Scale, turn and matrix are brought up to date before the body is activated, so it does
        // not appear with those of an earlier moment.
        model->UpdateTransformation();
        model->gameObject().SetActive(true);
        return;
    }
    if (model && model->gameObject().activeSelf()) {
        if (point) point->gameObject().SetActive(true);
        model->gameObject().SetActive(false);
        // Runs only on the change from body to point. A busy star keeps its resources, so growing
        // again needs no new load.
        if (!Sky::SkyCoreBase::IsBusy(star)) model->UnloadResources();
    } else if (point && !point->gameObject().activeSelf()) {
        point->gameObject().SetActive(true);
    }
}

}  // namespace Tarq::Mirosa
