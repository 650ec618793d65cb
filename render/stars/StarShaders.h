#pragma once
// The shaders of the star field, the constellations and the deep sky ("Tarq/..."), registered
// once before the first material that names them. Main thread.
namespace Tarq::Sky::Stars {

void RegisterStarShaders();

}  // namespace Tarq::Sky::Stars
