#pragma once
// The 1 x 64 lookup textures of the lit globes: a colour gradient sampled down a column, row i
// at i / 64 (so the top row samples 63/64, never 1), clamped at the edges. The lighting lookup
// shades the globe by the cosine of the Sun's angle; the shadow lookup colours an eclipse shadow
// from its centre outward and ends in opaque white, outside the shadow, whatever the gradient says.
#include <memory>

#include "engine/math/Gradient.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Sky::LookupTexture {

constexpr int Height = 64;

// Fills `lut` from `gradient`, making it anew unless it is already 1 x 64; with `whiteLastRow`
// the last row is opaque white.
void Regenerate(std::unique_ptr<Engine::Texture2D>& lut, const Engine::Gradient& gradient, bool whiteLastRow);

}  // namespace Tarq::Sky::LookupTexture
