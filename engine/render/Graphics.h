#pragma once
// Copies between textures and immediate drawing into the active target. A material pass with a
// GLSL source is drawn on the GPU; a pass with a CPU fragment function (and no source) runs on
// the CPU pixels of the targets; without a material the plain copy runs on the GPU. Main thread.
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

class Texture;

class Graphics {
public:
    // Whole copy, resampled by the source's filter when the sizes differ. A null destination is
    // the screen.
    static void Blit(const RenderTexture& source, RenderTexture* dest);
    static void Blit(const Texture& source, RenderTexture* dest);
    // Each destination pixel from the material's pass, with the source as "_MainTex" (a missing
    // shader or pass copies plainly).
    static void Blit(const RenderTexture& source, RenderTexture* dest, const Material& material, int pass);
    // Each destination pixel is the mean of the source sampled at the offsets (in source texels).
    static void BlitMultiTap(const RenderTexture& source, RenderTexture* dest, const Material& material,
                             const std::vector<Vector2>& offsets);
    // Draws the source rectangle of the texture (texture coordinates, v upward) into the screen
    // rectangle of the active target (pixels, y downward from the top) through the material's
    // pass; without a material, or with pass -1 and an alpha-blended first pass, the first pass.
    static void DrawTexture(const Rect& screenRect, const RenderTexture& texture, const Rect& sourceRect,
                            const Material* material, int pass = -1);
    static void DrawTexture(const Rect& screenRect, const Texture& texture, const Rect& sourceRect,
                            const Material* material, int pass = -1);
    // Draws a submesh (all of them with -1) now into the active target, placed by the matrix under
    // GL's current projection and model-view, with the pass made current by Material::SetPass.
    static void DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int submesh = -1);
    // Makes the colour of one target and the depth of another (or of the same one) the active
    // target; nulls are the screen.
    static void SetRenderTarget(RenderTexture* color, RenderTexture* depth = nullptr);
};

}  // namespace Engine
