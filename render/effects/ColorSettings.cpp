/*
 * Hands the gradient to `LookupTexture`, which rebuilds the one shared texture.
 */
#include "render/effects/ColorSettings.h"

#include "render/surfaces/LookupTexture.h"

namespace Tarq::Sky {

void ColorSettings::RegenerateLightingLut() { LookupTexture::Regenerate(lightingLut, lightingColor, false); }

}  // namespace Tarq::Sky
