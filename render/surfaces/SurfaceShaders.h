#pragma once
// The shaders of the body surfaces (shaders/*.shader beside this file, embedded at build time):
// "Sky/Planet" (the lit globes), "Sky/Ring" (ring disks), "Sky/Clouds" (cloud globes),
// "Sky/Model" (3D models), "Sky/Sun" and "Sky/SunCrown" (the Sun's globe and its crown), "Sky/Star"
// (a close star's globe) and "Sky/Prominence" (the Sun's prominence arcs), among others.
// Registered once, before the first surface template's materials are made; registering again is
// harmless. Main thread.
namespace Tarq::Sky::SurfaceShaders {

void Register();

}  // namespace Tarq::Sky::SurfaceShaders
