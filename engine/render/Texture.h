#pragma once
// What every texture has: a size, how it is filtered and wrapped, and its copy on the GPU. The
// GPU copy is made and kept up to date by the renderer when the texture is first drawn with;
// a texture freed frees its copy. Main thread.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Vector4.h"

namespace Engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Object {
public:
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    // (1 / width, 1 / height, width, height), as shaders get it in "<name>_TexelSize".
    Vector4 texelSize() const;
    virtual int mipmapCount() const { return 1; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    // 1 (off) to 16: anisotropic filtering where the device has it.
    int anisoLevel = 1;

    // The handle by which native plugins name this texture (PluginInterface.h): opaque, never 0,
    // never reused by another texture.
    void* GetNativeTexturePtr() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(GetInstanceID())); }

    // The GPU object (a GL texture name), 0 while there is none. For the renderer.
    uint32_t nativeHandle() const { return _native; }

protected:
    Texture(int width, int height) : _width(width), _height(height) {}
    void FreeNative();

    int _width;
    int _height;
    uint32_t _native = 0;
    // The sampler state last given to the GPU object, so that it is set only when it changes.
    int _appliedSampler = -1;

private:
    friend class GLBackend;
};

}  // namespace Engine
