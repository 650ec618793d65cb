#pragma once
// Textures as asset files hold them: a PNG or JPEG image (known by its signature), which becomes
// an RGBA32, RGB24 or Luminance8 texture with a mip chain; or a raw texture as asset bundles
// store one made in code (any format, compressed ones included, with its own mip chain and
// sampler state):
//
//   offset  size  field (little-endian)
//        0     4  "ZTEX"
//        4     4  width              1 to ImageConversion::MaxSide
//        8     4  height             1 to MaxSide, width x height at most MaxPixels
//       12     4  format             TextureFormat's number (TextureFormat.h)
//       16     4  mip levels         1, or the full chain down to 1 x 1
//       20     1  linear (0 or 1)
//       21     1  filter mode        0 point, 1 bilinear, 2 trilinear
//       22     1  wrap mode          0 repeat, 1 clamp
//       23     1  anisotropic level  1 to 16
//       24        the levels' bytes, largest first, exactly as GetRawTextureData gives them
//
// Every field is checked before anything is allocated.
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace Engine {

class TextureFile {
public:
    // Null with the reason for bytes that are neither.
    static std::shared_ptr<Texture2D> Read(const std::string& bytes, std::string& error);
    // The raw form of a texture (its pixels must be readable).
    static std::string WriteRaw(const Texture2D& texture);
};

}  // namespace Engine
