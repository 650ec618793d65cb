#pragma once
// The shaders of the sky effects (shaders/*.shader beside this file, embedded at build time):
// "Tarq/WexaBelt" (the asteroid belt's quads), "Tarq/Flares" (the Sun's lens flares), "Sky/Sprite"
// (a body drawn as a screen-facing sprite). Registering again is harmless. Main thread.
namespace Tarq::Sky::EffectShaders {

void Register();

}  // namespace Tarq::Sky::EffectShaders
