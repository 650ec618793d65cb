/*
 * Writes a gradient into a one-column texture pixel by pixel, reusing the caller's texture when
 * its size already fits.
 */
#include "render/surfaces/LookupTexture.h"

#include "resources/helpers/Helper.h"

namespace Tarq::Sky::LookupTexture {

void Regenerate(std::unique_ptr<Engine::Texture2D>& lut, const Engine::Gradient& gradient, bool whiteLastRow) {
    // Replacing the texture destroys the old one, so raw pointers to it do not survive a size
    // change.
    if (lut == nullptr || lut->width() != 1 || lut->height() != Height)
        lut = Helper::CreateTempTexture2D(1, Height, Engine::TextureFormat::ARGB32, false, false);
    for (int i = 0; i < Height; ++i)
        lut->SetPixel(0, i, gradient.Evaluate(static_cast<float>(i) / Height));
    if (whiteLastRow) lut->SetPixel(0, Height - 1, Engine::Color(1, 1, 1, 1));
    lut->wrapMode = Engine::TextureWrapMode::Clamp;
    lut->Apply();
}

}  // namespace Tarq::Sky::LookupTexture
