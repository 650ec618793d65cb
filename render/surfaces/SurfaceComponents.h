#pragma once
// Registers the body surfaces of this folder for the surface templates (after the hosts and base
// surfaces, RegisterBodyComponents) and their shaders; idempotent. Template fields beyond the
// common ones: the globes' "Power", "Density", "RimColor", "lightingColor", "shadowColor" (gradients),
// "cloudsSpeed", "cloudsIntensity"; the rings' "animationTime"; the ring-shadow globes'
// "shadowTexture", "maxRingRadius", "minRingRadius"; the Sun's corona and halo through
// RegisterCoronaComponents (CoronaSurface.h); the atmosphere's and aurora's settings
// (RegisterAtmosphereSurfaces, AtmosphereSurface.h). Main thread.
namespace Tarq::Sky {

void RegisterSurfaceComponents();

}  // namespace Tarq::Sky
