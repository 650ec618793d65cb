#pragma once
// The pictures of the Sun's corona and halo, made from numbers (no image is packaged): the ring
// that the corona generator draws into the corona image, the streamer noise and the radial mask
// it is shaded with, and the halo's glow. The build writes them into the generated resources
// (surface_asset_generator); the surface templates name them by these paths.
//
// Sizes are given against the Sun's disc: the corona planes and the halo quad are textured over
// their whole side, and the Sun's limb lies at LimbFraction of the half side of a corona plane
// (its Radius 1 against the globe's radius 0.5) and at a quarter of the halo's (Radius 2).
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Sky::CoronaTextures {

constexpr const char* RingMeshPath = "Stars/Corona/Ring";
constexpr const char* NoiseTexturePath = "Stars/Corona/Noise";
constexpr const char* MaskTexturePath = "Stars/Corona/Mask";
constexpr const char* HaloTexturePath = "Stars/Corona/Halo";

// The limb on a corona plane, as a fraction of its half side.
constexpr float LimbFraction = 0.5f;

// The corona's ring in the xy plane, from just inside the limb to the plane's edge (radius 1,
// the generator draws it over the whole image): u runs from the inner edge (0) to the outer (1),
// v once around.
Engine::Mesh Ring(int segments = 128);

// Streamers: noise that varies slowly outward (x, the ring's u) and quickly around (y, the ring's
// v), periodic around so that the ring closes without a seam; grey values, opaque.
std::unique_ptr<Engine::Texture2D> Noise(int width = 32, int height = 256);

// The corona's radial brightness over the corona image (centre at (0.5, 0.5)): full at the limb,
// falling outward as (limb / r)², 0 at the image's edge; the profile in every channel.
std::unique_ptr<Engine::Texture2D> Mask(int size = 128);

// The halo's glow over its quad: bright at the centre, about 0.6 at the limb (a quarter of the
// side out), falling smoothly to 0 at the quad's inscribed circle; the glow in every channel.
std::unique_ptr<Engine::Texture2D> Halo(int size = 128);

// The mask's and halo's profiles at distance r from the centre in image half-sides (0 at the
// centre, 1 at the edge's middle); what the textures hold at their texel centres.
float MaskProfile(float r);
float HaloProfile(float r);

}  // namespace Tarq::Sky::CoronaTextures
