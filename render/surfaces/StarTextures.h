#pragma once
// The pictures of a star's globe, made from numbers at build time (no image is packaged): the
// brightness gradient across the disc, the granulation detail maps the star shaders scroll over
// it, and the flat disc of the Sun's crown.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Sky::StarTextures {

// The crown disc reaches this many times the visible rim's radius.
constexpr float CrownExtent = 1.5f;
// The rim's radius in the crown mesh's units: the glow is placed over a sphere of 0.925 of the
// surface radius, and the globe mesh's radius 0.5 is the surface radius.
constexpr float CrownRimRadius = 0.925f * 0.5f;
// Side of the detail maps at the three levels (00, 01, 02).
int DetailSize(int level);

// One row: u = μ, the cosine between the surface normal and the line of sight (0 at the limb, 1
// at the centre). Brightness follows the linear limb-darkening law I(μ)/I(1) = 1 − 0.6 (1 − μ),
// the Sun's coefficient in visible light (Cox, Allen's Astrophysical Quantities, 4th ed., 14.7),
// shading from white-yellow at the centre to orange at the limb.
std::unique_ptr<Engine::Texture2D> Gradient(int width = 256);

// A square grey granulation map that tiles: cells of periodic value noise in four octaves,
// around 0.5; `seed` picks the pattern (the left and right maps differ).
std::unique_ptr<Engine::Texture2D> Detail(int size, unsigned seed);

// The crown: a disc in the xz plane (normals +y) of radius CrownExtent × CrownRimRadius, u from
// the centre (0) to the edge (1).
Engine::Mesh CrownDisc();

}  // namespace Tarq::Sky::StarTextures
