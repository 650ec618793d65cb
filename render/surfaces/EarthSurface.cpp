/*
 * Keeps the Earth globe's material current from two sides. The host's will-render event sets the
 * night colour, while UpdateMaterial lets the base class write first, then adds cloud phases and
 * the Moon's shadow. The event connection needs a body and ends on disable.
 */
#include "render/surfaces/EarthSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/ServiceInitializer.h"
#include "render/surfaces/GlobeParameters.h"
#include "sky/VisualState.h"

namespace Tarq::Sky {

void WriteTrueSizeShadows(NewSolidSurface& surface, IObjects* objects, SolarObject* occluder) {
    Engine::Material* materials[] = {surface.SharedMaterial()};
    // A cast of a null registry gives null, so a missing registry ends in the branch that disables
    // shadows.
    auto* fake = dynamic_cast<IFakeSizeProgress*>(objects);
    if (fake != nullptr && fake->FakeSizeProgress() == 0 && occluder != nullptr && objects->Sun() != nullptr)
        surface.WriteShadows(*occluder, *objects->Sun(), materials);
    else
        NewSolidSurface::DisableShadows(materials);
}

void EarthSurface::Init(Bodies::BaseBody* body) {
    NewSolidSurface::Init(body);
    _objects = ServiceInitializer::Instance<IObjects>();
    RegenerateShadowLut();
    if (isActiveAndEnabled()) Subscribe();
}

void EarthSurface::OnEnable() {
    NewSolidSurface::OnEnable();
    Subscribe();
}

void EarthSurface::OnDisable() {
    _willRender.reset();
    NewSolidSurface::OnDisable();
}

void EarthSurface::Subscribe() {
    // Init and OnEnable both come here in either order; the connection check keeps the handler
    // from being registered twice.
    if (baseBody == nullptr || _willRender.connected()) return;
    _willRender = baseBody->eventMainSurfaceWillRender.Subscribe(
        [this](const Bodies::BaseBody::WillRenderInfo& i) { OnMainSurfaceWillRender(i); });
}

void EarthSurface::OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& i) {
    if (auto* material = SharedMaterial()) material->SetVector("_NightColor", GlobeParameters::NightColor(i.verticalScreenSize));
}

void EarthSurface::UpdateMaterial() {
    NewSolidSurface::UpdateMaterial();
    auto* material = SharedMaterial();
    // SupportHiEarth may be unset, so it is tested before the call.
    if (material != nullptr && VisualState::SupportHiEarth && VisualState::SupportHiEarth())
        material->SetVector("_AnimPhase", GlobeParameters::AnimPhase(Engine::Time::time(), cloudsSpeed));
    WriteTrueSizeShadows(*this, _objects, _objects ? _objects->Moon() : nullptr);
}

}  // namespace Tarq::Sky
