#pragma once
// Stand-ins for the nebulae's volume models, which this system has no data for: the grid mesh
// (a stack of square slices through the unit cube, 16 or, full, 32 of them; each vertex's first
// texture coordinates are its place in the slice, the second its slice's depth from 0 to 1) and
// a volume texture (8 x 8 slices of 32 x 32 pixels in one 256 x 256 image, slice k at column
// k % 8 and row k / 8) of a glowing shell with soft lobes, made from a seed.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Sky::Stars {

struct TomographyVolume {
    static Engine::Mesh Grid(bool full);
    static std::unique_ptr<Engine::Texture2D> Volume(unsigned seed);
};

}  // namespace Tarq::Sky::Stars
