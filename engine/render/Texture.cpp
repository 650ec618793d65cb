/*
 * Ends the life of a texture's GPU copy; clearing the handle and the sampler state makes a later
 * copy start afresh.
 */
#include "engine/render/Texture.h"

#include "engine/render/GLBackend.h"

namespace Engine {

Texture::~Texture() { FreeNative(); }

Vector4 Texture::texelSize() const {
    float w = static_cast<float>(_width), h = static_cast<float>(_height);
    return {w > 0 ? 1 / w : 0, h > 0 ? 1 / h : 0, w, h};
}

void Texture::FreeNative() {
    GLBackend::FreeTexture(_native);
    _native = 0;
    _appliedSampler = -1;
}

}  // namespace Engine
