/*
 * Builds the shadow lookup at Init, then writes the Earth's shadow after the base values on each
 * material update, passing null for a missing registry.
 */
#include "render/surfaces/MoonSurface.h"

#include "framework/ServiceInitializer.h"
#include "render/surfaces/EarthSurface.h"

namespace Tarq::Sky {

void MoonSurface::Init(Bodies::BaseBody* body) {
    NewSolidSurface::Init(body);
    _objects = ServiceInitializer::Instance<IObjects>();
    RegenerateShadowLut();
}

void MoonSurface::UpdateMaterial() {
    NewSolidSurface::UpdateMaterial();
    WriteTrueSizeShadows(*this, _objects, _objects ? _objects->Earth() : nullptr);
}

}  // namespace Tarq::Sky
