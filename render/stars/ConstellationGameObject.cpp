/*
 * Stands a constellation's figure around the observer, loads its image mesh only while it is
 * wanted or still fading out, and publishes the resulting brightness. Create binds the
 * constellation, which is held by bare pointer and must outlive its use here; until then the
 * placing and fading methods do nothing. UpdateParameters drives the rest: it moves alpha, derives
 * the brightness and lets SetImageState request or drop the mesh. A finished load comes back
 * through SetImageLodMesh.
 */
#include "render/stars/ConstellationGameObject.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "math/MathEx.h"
#include "resources/loader/LodResourceLoader.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Sky::Stars {

namespace {

// The spin by angle is applied after the turn toward the direction and about that same direction,
// so it rolls the figure without changing where it faces.
Engine::Quaternion FigureRotation(float angle, const Engine::Vector3& toward) {
    return Engine::Quaternion::AngleAxis(angle, toward) * Engine::Quaternion::LookRotation(toward);
}

}  // namespace

void ConstellationGameObject::Create(Constellation& c) {
    constellation = &c;
    gameObject().SetName(c.name());
    UpdatePosition();
}

void ConstellationGameObject::UpdatePosition() {
    if (constellation == nullptr) return;
    const auto d = static_cast<Engine::Vector3>(constellation->direction().normalized());
    const auto i = static_cast<Engine::Vector3>(constellation->imageDirection().normalized());
    const auto n = static_cast<Engine::Vector3>(SkyCoreBase::NavigatorPosition());
    const float D = Constellation::MagicDistance;
    transform().SetLocalPosition(d * D + n);
    const Engine::Quaternion R = FigureRotation(constellation->angle, d);
    transform().SetLocalRotation(R);
    if (image) {
        const Engine::Quaternion inverse = Engine::Quaternion::Inverse(R);
        // The image is placed relative to this rotated object, so the offset is turned back by the
        // inverse. With d = (0, 0, 1), i = (0, 0.6, 0.8) and distance 40 the offset is (0, 24,
        // -8), which puts the image at (0, 24, 32), again 40 from the observer. The observer's
        // position cancels out, which is why Update can move this object alone.
        image->transform().SetLocalPosition(inverse * ((i * D + n) - (d * D + n)));
        const float s = MagicScaleMultiplyier * constellation->scale;
        image->transform().SetLocalScale(Engine::Vector3(s, s, s));
        image->transform().SetLocalRotation(inverse * FigureRotation(constellation->angle, i));
    }
}

// Passing null while no mesh is installed returns early and leaves imageLodLoading set, so a load
// under way still delivers its mesh; the next hidden UpdateParameters at zero brightness then
// drops it.
void ConstellationGameObject::SetImageLodMesh(std::shared_ptr<LodResource<Engine::Mesh>> value) {
    if (value == imageLodMesh) return;
    imageLodMesh = std::move(value);
    imageLodLoading = false;
    if (imageMeshFilter) imageMeshFilter->SetSharedMesh(imageLodMesh ? imageLodMesh->Asset().get() : nullptr);
    if (imageMeshRenderer && imageMeshRenderer->sharedMaterial())
        imageMeshRenderer->sharedMaterial()->SetColor("_Color", Engine::Color(0, 0, 0, 0));
    if (image) image->SetActive(imageLodMesh != nullptr);
}

void ConstellationGameObject::SetLodMesh(std::shared_ptr<LodResource<Engine::Mesh>> lodMesh, float a) {
    SetImageLodMesh(std::move(lodMesh));
    alpha = a;
}

void ConstellationGameObject::SetImageState(bool value) {
    if (!value) {
        SetImageLodMesh(nullptr);
        return;
    }
    if (imageLodMesh || imageLodLoading || imageLodError || constellation == nullptr) return;
    imageLodLoading = true;
    const std::weak_ptr<void> alive = AliveToken();
    const auto completion = [this, alive](std::shared_ptr<LodResource<Engine::Mesh>> resource) {
        // The token is tested first because the object may be gone, and then no member may be
        // read. The loading flag makes a second delivery of the same mesh harmless, which the
        // direct call below relies on.
        if (alive.expired() || !imageLodLoading) return;
        if (resource)
            SetImageLodMesh(std::move(resource));
        else
            imageLodError = true;  // the loading flag stays: no later load is started
    };
    auto work = LodResourceLoader::MainLoader().EnqueueLoadMeshAsync("Constellations/" + constellation->model,
                                                                     std::nullopt, completion,
                                                                     ResourceSourceType::StreamingAssetsAssetBundle);
    if (work->IsCompleted()) completion(work->LoadedResource());
}

// The band is tf / 3 wide and is the divisor, so tf must be above zero. For tf = 45 it runs from
// 15 to 30, and a field of 20 gives 5 / 15 = 0.33.
float ConstellationGameObject::ZoomFactor(float fieldOfView, float tf) {
    return std::clamp((fieldOfView - tf / 3) / (tf / 1.5f - tf / 3), 0.0f, 1.0f);
}

void ConstellationGameObject::UpdateParameters(bool targetVisible, Engine::Color imageColor) {
    if (constellation == nullptr) return;
    const float step = std::max(Engine::Time::deltaTime(), 0.05f);
    if (!targetVisible)
        MathLib::MathEx::go_to(alpha, 0.0f, step);
    else if (imageLodMesh)
        MathLib::MathEx::go_to(alpha, 1.0f, step);
    else
        alpha = 0;
    IViewer* viewer = SkyCoreBase::Viewer();
    const float z = viewer ? ZoomFactor(viewer->UniversalFieldOfView(), static_cast<float>(constellation->targetFov())) : 1;
    const float f = InfoState::infoFade;
    // While the info view fades in, its own figure moves from z to full brightness and the others
    // drop with the fourth power of f. With z = 0.5 and f = 0.5 that is 0.75 against 0.031.
    const float b = f < 1 && InfoState::skyObject == constellation ? z * f + 1 - f : z * f * f * f * f;
    constellation->brightness = b * alpha;
    // A figure no longer wanted keeps its mesh until its brightness has reached 0, so it fades out
    // instead of vanishing.
    SetImageState(b * alpha > 0 || targetVisible);
    if (image && image->activeSelf() && imageMeshRenderer && imageMeshRenderer->sharedMaterial())
        imageMeshRenderer->sharedMaterial()->SetColor(
            "_Color", Engine::Color(imageColor.r, imageColor.g, imageColor.b, imageColor.a * constellation->brightness));
}

void ConstellationGameObject::Update() {
    if (constellation == nullptr) return;
    const auto d = static_cast<Engine::Vector3>(constellation->direction().normalized());
    transform().SetLocalPosition(d * Constellation::MagicDistance + static_cast<Engine::Vector3>(SkyCoreBase::NavigatorPosition()));
}

// Clearing alpha makes a figure that is enabled again fade in from nothing; the mesh stays
// installed.
void ConstellationGameObject::OnDisable() {
    alpha = 0;
    if (constellation) constellation->brightness = 0;
}

}  // namespace Tarq::Sky::Stars
