/*
 * Prepares the lookup textures of a lit globe, writes its material values and measures how large
 * it looks to a camera. Init builds the lighting lookup, which LoadingComplete later hands to the
 * shared material together with the template's parameters before it tells the host. During
 * drawing, OnWillRenderObject refills the one `info` record and raises it, so listeners get the
 * values of the camera drawing at that moment. WriteShadows depends on a shadow lookup that Init
 * does not build: a subclass calls RegenerateShadowLut for it.
 */
#include "render/surfaces/NewSolidSurface.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <functional>

#include "engine/render/Camera.h"
#include "render/surfaces/EclipseShadow.h"
#include "render/surfaces/LookupTexture.h"
#include "sky/BaseSolarObject.h"

namespace Tarq::Sky {

void NewSolidSurface::Init(Bodies::BaseBody* body) {
    SolidSurface::Init(body);
    RegenerateLightingLut();
}

void NewSolidSurface::UpdateMaterial() {
    SolidSurface::UpdateMaterial();
    // The shared material is the own instance once one exists: the shader sees this value, so the
    // object's external alpha does not reach the globe.
    if (auto* material = SharedMaterial())
        material->SetColor("_Color", Engine::Color(mainColor.r, mainColor.g, mainColor.b, mainColor.a * _opacity));
}

void NewSolidSurface::LoadingComplete(int lod) {
    UpdateTransformation();
    UpdateMaterial();
    if (auto* material = SharedMaterial()) {
        material->SetTexture("_LightingLut", lightingLut.get());
        material->SetFloat("_Power", Power);
        material->SetFloat("_Density", Density);
        material->SetColor("_RimColor", RimColor);
    }
    // Raised last, so listeners find the material already filled; it is raised even when there is
    // no shared material yet.
    if (baseBody != nullptr) baseBody->RaiseMainSurfaceLoadingComplete(lod, this);
}

void NewSolidSurface::OnWillRenderObject() {
    Engine::Camera* camera = Engine::Camera::current();
    if (camera == nullptr || baseBody == nullptr || baseBody->solarObject == nullptr) return;
    FillWillRenderInfo(info, transform(), *camera);
    baseBody->RaiseMainSurfaceWillRender(info);
}

void NewSolidSurface::FillWillRenderInfo(Bodies::BaseBody::WillRenderInfo& info, const Engine::Transform& transform,
                                         const Engine::Camera& camera) {
    info.cameraId = Bodies::BaseBody::WillRenderInfo::CameraIdOf(&camera);
    info.worldCameraPosition = camera.position();
    // Taken in the globe's own frame, so its scale divides out and a larger globe at the same
    // world distance gives a smaller local distance.
    info.localCameraPosition = transform.InverseTransformPoint(info.worldCameraPosition);
    info.localDistance = info.localCameraPosition.magnitude();
    info.cameraTan = std::tan(camera.fieldOfView * 0.5f * 0.017453292f);
    // One local unit measured against half the view height: at a 90 degree field of view the
    // tangent is 1, so local distance 2 gives 0.5 and distance 4 gives 0.25.
    info.verticalScreenSize = 1 / info.localDistance / info.cameraTan;
}

void NewSolidSurface::RegenerateLightingLut() { LookupTexture::Regenerate(lightingLut, lightingColor, false); }

void NewSolidSurface::RegenerateShadowLut() { LookupTexture::Regenerate(shadowLut, shadowColor, true); }

void NewSolidSurface::WriteShadows(const SolarObject& shadowObject, const SolarObject& lightObject,
                                   std::span<Engine::Material* const> materials) {
    // Returning here leaves the materials as they were, with any earlier shadow still set;
    // switching it off takes DisableShadows.
    if (baseBody == nullptr || !baseBody->bodyObject || shadowObject.baseObject() == nullptr ||
        lightObject.baseObject() == nullptr)
        return;
    const Bodies::IBodyProvider& provider = *baseBody->bodyObject;
    const EclipseShadow shadow = EclipseShadow::Compute(
        Engine::Vector3(provider.Position()), static_cast<float>(provider.Radius()), Engine::Vector3(lightObject.position),
        static_cast<float>(lightObject.baseObject()->Radius()), Engine::Vector3(shadowObject.position),
        static_cast<float>(shadowObject.baseObject()->Radius()));
    shadow.Write(materials, shadowLut.get());
}

void NewSolidSurface::DisableShadows(std::span<Engine::Material* const> materials) { EclipseShadow::Disable(materials); }

}  // namespace Tarq::Sky
