#pragma once
// The pictures of a planet's ring, made from numbers rather than images (none are packaged):
// Saturn's radial profile from the published ring boundaries, and the planet's shadow on a ring
// disk as the ring shader reads it.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Sky::RingTextures {

// Saturn's inner and outer drawn ring radii, in Saturn equatorial radii (60 268 km): the C ring's
// inner edge and the A ring's outer edge (Cox, Allen's Astrophysical Quantities, 4th ed., 12.7).
constexpr float SaturnInner = 1.239f, SaturnOuter = 2.269f;

// The ring's colour and opacity across its width, inner edge at u = 0, outer at u = 1 (one row):
// the faint C ring, the dense B ring, the Cassini division, the A ring with the Encke gap.
std::unique_ptr<Engine::Texture2D> SaturnProfile(int width = 256);

// The shadow of a planet of radius `planetFraction` of the ring's outer radius on the ring disk,
// over the disk's square (u across, v along the disk's local z, centre at (0.5, 0.5)): white
// where the Sun shines, dark in the band behind the planet (v from 0.5 to 0.5 + 0.75 fraction)
// as wide as the planet.
std::unique_ptr<Engine::Texture2D> PlanetShadow(float planetFraction, int size = 64);

// A flat annulus in the xz plane between the two radii, `segments` around: u runs from the inner
// edge (0) to the outer (1), v around; normals +y. Seen from both sides (the ring shader does not
// cull).
Engine::Mesh Annulus(float innerRadius, float outerRadius, int segments = 128);

}  // namespace Tarq::Sky::RingTextures
