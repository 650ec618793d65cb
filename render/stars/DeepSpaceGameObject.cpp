/*
 * Places a deep-sky object at unit distance and blends its marker with its picture every frame.
 * Start resets the opacity, finds the renderers and only then calls LoadResources, whose two
 * callbacks meet in SetImage; once picture and mask are both there, ResourcesLoaded starts the
 * fade-in. Each frame the base Update advances bodyOpacity and sizes the marker, then the image
 * class combines that opacity with the size fractions and hands both alphas to UpdateColor, which
 * also switches the marker on and off.
 */
#include "render/stars/DeepSpaceGameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "resources/loader/LodResourceLoaderExtensions.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/PathManager.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyUtils.h"
#include "sky/VisualState.h"

namespace Tarq::Sky::Stars {

// With m = 2 and both rates 4, s = 8 gives x = (8 - 10) / 2 = -1, so the marker is at 0.75 and the
// body at 0; s = 12 gives x = 1 and a body of 0.25. Both m and the rates are divisors and must not
// be zero. Busy affects the marker alone.
DeepSpaceGameObject::Fades DeepSpaceGameObject::FadesAt(float s, float m, bool busy, float fadePointColorRate,
                                                         float fadeColorRate) {
    Fades f;
    f.x = (s - (fadePointColorRate + 1) * m) / m;
    f.body = std::clamp(f.x / fadeColorRate, 0.0f, 1.0f);
    f.marker = busy ? 1 : std::clamp((f.x + fadePointColorRate) / fadePointColorRate, 0.0f, 1.0f);
    return f;
}

// Without a viewer or an object the size counts as 0, which leaves both fractions at 0 unless the
// object is busy.
DeepSpaceGameObject::Fades DeepSpaceGameObject::CurrentFades() const {
    IViewer* viewer = SkyCoreBase::Viewer();
    const float s = viewer && dso ? viewer->PixelSize(*dso) : 0;
    return FadesAt(s, dso ? dso->MinPixelSize() : 1, SkyCoreBase::IsBusy(dso.get()), fadePointColorRate, fadeColorRate);
}

void DeepSpaceGameObject::Start() {
    const auto p = static_cast<Engine::Vector3>(dso ? dso->position : MathLib::Vector3D::zero);
    // A position of nearly zero length has no direction, so the object then stays at the origin.
    transform().SetLocalPosition(p.magnitude() > 0.00001f ? p.normalized() : Engine::Vector3());
    // At distance 1 an angle spans its tangent, so a dimension of 1 degree gives a scale of about
    // 0.0175.
    const float size = dso ? std::tan(dso->dimension * std::numbers::pi_v<float> / 180) : 0;
    transform().SetLocalScale(Engine::Vector3(size, size, size));
    if (dso)
        transform().SetLocalRotation(
            Engine::Quaternion::Inverse(Engine::Quaternion::AngleAxis(dso->angle, Engine::Vector3(dso->axisX, dso->axisY, dso->axisZ))));
    // This is a world rotation along the line of sight. It has to follow the object's own
    // rotation, which would otherwise turn the child marker away again.
    if (point) point->transform().SetRotation(Engine::Quaternion::LookRotation(p, Engine::Vector3(0, 1, 0)));
    bodyOpacity = 0;
    // The opacity is reset, and the renderers below are looked up, before LoadResources runs, so a
    // picture that arrives at once can be installed and its fade is not cancelled.
    opacityAnimation.StartAnimation(0, 0, MathLib::Curve::Linear, 0);
    if (point && !pointRenderer) pointRenderer = point->GetComponent<Engine::MeshRenderer>();
    if (point && !pointMeshFilter) pointMeshFilter = point->GetComponent<Engine::MeshFilter>();
    if (!meshRenderer) meshRenderer = GetComponent<Engine::MeshRenderer>();
    const auto restyle = [this] {
        if (VisualState::GetColorByKey) color = VisualState::GetColorByKey("object", "");
    };
    _styleChanged = VisualState::OnStyleChanged().Subscribe(restyle);
    restyle();
    LoadResources();
}

// The style callback captures this object, so its connection is given up when the object goes.
void DeepSpaceGameObject::OnDestroy() { _styleChanged = {}; }

void DeepSpaceGameObject::Update() {
    if (opacityAnimation.Processing())
        bodyOpacity = opacityAnimation.Update(Engine::Time::deltaTime());
    IViewer* viewer = SkyCoreBase::Viewer();
    if (point && point->activeSelf() && viewer && dso) {
        const float r = SkyUtils::RadiusByPixelSize(viewer->Height(), viewer->Tan(), 1, dso->MinPixelSize());
        // The marker inherits the object's scale, so that scale is divided out to keep the marker
        // at the minimal pixel size. For r = 0.01 and own = 0.02 the local scale is 0.5, and 0.5 x
        // 0.02 is 0.01 again. A zero scale can't be divided out, so r is used as it is.
        const float own = transform().localScale().x;
        const float k = own > 0 ? r / own : r;
        point->transform().SetLocalScale(Engine::Vector3(k, k, k));
        // The matrix is taken after the new scale is set, since it includes that scale.
        SkyCoreBase::UpdateMatrix(mvp1, MathLib::Vector3D::zero, point->transform().localToWorldMatrix(), 0.5, 1);
        if (SkyCoreBase::ProjectionHighQuality() && pointRenderer && pointRenderer->sharedMaterial())
            pointRenderer->sharedMaterial()->SetMatrix("mvp1", mvp1);
        if (meshRenderer == nullptr) UpdateColor(color, 1, 0);
    }
}

// The info fade dims only objects that are not busy. The marker is switched last and coloured only
// while active, so one that has just been switched on gets its colour at the next call. Comparing
// with exactly 0 works because the fractions are clamped.
void DeepSpaceGameObject::UpdateColor(Engine::Color c, float pointAlpha, float bodyAlpha) {
    if (!SkyCoreBase::IsBusy(dso.get())) {
        pointAlpha *= InfoState::infoFade;
        bodyAlpha *= InfoState::infoFade;
    }
    if (point && point->activeSelf() && pointRenderer && pointRenderer->sharedMaterial())
        pointRenderer->sharedMaterial()->SetColor("_Color", Engine::Color(c.r, c.g, c.b, pointAlpha));
    if (meshRenderer && meshRenderer->sharedMaterial())
        meshRenderer->sharedMaterial()->SetColor("_Color", Engine::Color(c.r, c.g, c.b, bodyAlpha));
    if (point) {
        if (pointAlpha == 0 && point->activeSelf())
            point->SetActive(false);
        else if (pointAlpha != 0 && !point->activeSelf())
            point->SetActive(true);
    }
}

// Starts from the current opacity, so a repeated call causes no jump.
void DeepSpaceGameObject::ResourcesLoaded() {
    opacityAnimation.StartAnimation(1, bodyOpacity, MathLib::Curve::Linear, 0.5f);
}

bool DeepSpaceGameObject::ShowVisibily(bool value) {
    if (opacityAnimation.Processing()) {
        // A running fade is redirected within the time it has left: a 0.5 second fade with 0.4 of
        // it left gets 0.2 seconds. Calling this every frame therefore doesn't prolong it.
        opacityAnimation.StartAnimation(value ? 1.0f : 0.0f, bodyOpacity, MathLib::Curve::Linear,
                                        opacityAnimation.wholeTime * opacityAnimation.PartLeft());
        return false;
    }
    if (value || bodyOpacity == 0) return true;
    opacityAnimation.StartAnimation(0, bodyOpacity, MathLib::Curve::Linear, 0.5f);
    return false;
}

// Replaces the orientation set in Start; DeepSpaceImageGameObject overrides this to do nothing and
// keeps that orientation.
void DeepSpaceGameObject::Rotate(const MathLib::QuaternionD& rotation) {
    transform().SetRotation(static_cast<Engine::Quaternion>(rotation));
}

// fadeFovRate is both the start of the dimming and its scale: at 60 degrees with the defaults w =
// 20 / 40 = 0.5, so the factor is 0.5.
float DeepSpaceImageGameObject::FovFactor(float fieldOfView) const {
    const float w = (fieldOfView - fadeFovRate) / fadeFovRate;
    return w < 0 ? 1 : 1 - std::min(fadeFovMax, w);
}

// Picture and mask may arrive in either order and in separate calls. The first of each is kept,
// and nothing is put on the material until both are there, so a picture never shows without its
// mask.
void DeepSpaceImageGameObject::SetImage(Engine::Texture* image, Engine::Texture* mask) {
    if (image && !texture) texture = image;
    if (mask && !alphaTexture) alphaTexture = mask;
    if (texture && alphaTexture && meshRenderer && meshRenderer->sharedMaterial()) {
        meshRenderer->sharedMaterial()->SetTexture("_MainTex", texture);
        meshRenderer->sharedMaterial()->SetTexture("_AlphaTex", alphaTexture);
        ResourcesLoaded();
    }
}

void DeepSpaceImageGameObject::LoadResources() {
    if (!dso) return;
    const std::string prefix = PathManager::DSOPathPrefix ? PathManager::DSOPathPrefix() : std::string();
    const auto path = [&](const char* folder) {
        return prefix.empty() ? std::string(folder) + "/" + dso->name() : prefix + "/" + folder + "/" + dso->name();
    };
    const auto load = [this, path](const char* folder, bool mask) {
        auto params = std::make_shared<LodTextureLoadParams>();
        // The name is built before the request is queued, while the prefix that path refers to
        // still exists; the callback captures none of it.
        params->CustomFullName = path(folder);
        const std::weak_ptr<void> alive = AliveToken();
        LodResourceLoaderExtensions::EnqueueLoadTextureAsyncWithParams(
            LodResourceLoader::MainLoader(), ResourceSourceType::LocalAssetBundle, params,
            [this, alive, mask](std::shared_ptr<LodResource<Engine::Texture>> resource) {
                // The token comes first because point may be read only while the object is alive.
                if (alive.expired() || !resource || point == nullptr) return;
                auto& slot = mask ? lodAlphaTexture : lodTexture;
                if (slot) return;
                // The handle is stored before the bare texture pointer is passed on, so the object
                // holds on to the resource it displays.
                slot = resource;
                SetImage(mask ? nullptr : resource->Asset().get(), mask ? resource->Asset().get() : nullptr);
            });
    };
    load("DSO/Main", false);
    load("DSO/Alpha", true);
}

void DeepSpaceImageGameObject::Update() {
    // The base runs first because it advances the bodyOpacity used below and hands over the
    // marker's matrix before mvp1 is overwritten with the picture's.
    DeepSpaceGameObject::Update();
    IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer == nullptr) return;
    SkyCoreBase::UpdateMatrix(mvp1, MathLib::Vector3D::zero, transform().localToWorldMatrix(), 0.5, 1);
    if (SkyCoreBase::ProjectionHighQuality() && meshRenderer && meshRenderer->sharedMaterial())
        meshRenderer->sharedMaterial()->SetMatrix("mvp1", mvp1);
    const Fades f = CurrentFades();
    const float b = bodyOpacity * f.body, h = f.marker;
    const float l = texture && alphaTexture ? FovFactor(viewer->UniversalFieldOfView()) : 1;
    // The marker takes what the picture leaves, so the two alphas add up to h * l before the info
    // fade. At s = 7m with the default rates f.body is 0.5: a bodyOpacity of 0.5 gives 0.25 for
    // the picture and 0.75 for the marker. The difference can't go negative, since the body
    // fraction rises above 0 only once the marker fraction is 1.
    UpdateColor(color, (h - b) * l, b * l);
}

}  // namespace Tarq::Sky::Stars
