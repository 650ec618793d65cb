#pragma once
// The shaders of the sky effects (shaders/*.shader beside this file, embedded at build time):
// "Tarq/WexaBelt" (the asteroid belt's quads). Registering again is harmless. Main thread.
namespace Tarq::Sky::EffectShaders {

void Register();

}  // namespace Tarq::Sky::EffectShaders
