/*
 * Passes the ring's shadow parameters to a globe's shared material. Both surfaces enable the
 * keyword, run their own base's material update and then call the same Write, which leaves the
 * material alone when there is no provider.
 */
#include "render/surfaces/SolidRingSurface.h"

#include "engine/core/GameObject.h"
#include "render/bodies/BaseBody.h"
#include "render/surfaces/RingShadow.h"

namespace Tarq::Sky {

namespace {
constexpr const char* RingShadowKeyword = "RINGSHADOW_ON";
}

void RingShadowGlobe::Write(Bodies::SolidSurface& surface) const {
    if (surface.baseBody == nullptr || !surface.baseBody->bodyObject) return;
    const Bodies::IBodyProvider& provider = *surface.baseBody->bodyObject;
    const float c = provider.CurrentRadiusScale();
    const float R = maxRingRadius * c;
    // The matrix is built about the globe's local origin, so the light's world position is first
    // brought into local space.
    const Engine::Vector3 light = surface.transform().InverseTransformPoint(Engine::Vector3(provider.LightPosition()));
    const Engine::Matrix4x4 m = RingShadow::CalculateCircleShadowMatrix(
        R, Engine::Vector3(0, 0, 0), Engine::Vector3(0, 1, 0), light, Engine::Vector3(0, 0, 0),
        1 / static_cast<float>(provider.SurfaceRadius()));
    Engine::Material* material = surface.SharedMaterial();
    if (material == nullptr) return;
    material->SetMatrix("shadowMatrix", m);
    // The radii go in unscaled together with the scale c, while R above is already scaled: 40 at a
    // scale of 0.5 gives 20.
    material->SetVector("shadowValues", RingShadow::ShadowValues(minRingRadius, maxRingRadius, c));
    material->SetTexture("shadowTexture", shadowTexture);
}

void SolidRingSurface::UpdateMaterial() {
    EnableKeyword(RingShadowKeyword);
    NewSolidSurface::UpdateMaterial();
    Write(*this);
}

void FlowRingSurface::UpdateMaterial() {
    EnableKeyword(RingShadowKeyword);
    FlowSurface::UpdateMaterial();
    Write(*this);
}

}  // namespace Tarq::Sky
