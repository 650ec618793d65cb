#pragma once
// Copies and draws into the CPU render targets.
#include <vector>

#include "engine/render/Material.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Graphics {
public:
    // Whole copy, resampled by the source's filter when the sizes differ. A null destination is
    // the screen, which has no pixels here: nothing is drawn.
    static void Blit(const RenderTexture& source, RenderTexture* dest);
    // Each destination pixel from the material's pass (a missing shader or pass copies plainly).
    static void Blit(const RenderTexture& source, RenderTexture* dest, const Material& material, int pass);
    // Each destination pixel is the mean of the source sampled at the offsets (in source texels).
    static void BlitMultiTap(const RenderTexture& source, RenderTexture* dest, const Material& material,
                             const std::vector<Vector2>& offsets);
    // Draws the source rectangle of the texture (texture coordinates, v upward) into the screen
    // rectangle of the active target (pixels, y downward from the top) through the material's
    // pass; without a material, or with pass -1 and an alpha-blended first pass, the first pass.
    static void DrawTexture(const Rect& screenRect, const RenderTexture& texture, const Rect& sourceRect,
                            const Material* material, int pass = -1);
};

}  // namespace Engine
