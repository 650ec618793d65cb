/*
 * Answers questions about the device by asking GLBackend::Get(), so even a plain query may create
 * the context, and each has a fallback for when there is none. The test overrides are kept apart
 * from the backend, in one table.
 */
#include "engine/render/GraphicsDevice.h"

#include <map>

#include "engine/render/GLBackend.h"
#include "engine/render/RenderInternals.h"

namespace Engine {

namespace {

std::map<TextureFormat, bool>& overrides() {
    static std::map<TextureFormat, bool> o;
    return o;
}

}  // namespace

namespace Detail {

// An empty result means no override is set, which differs from an override of false.
std::optional<bool> CompressedOverride(TextureFormat format) {
    auto& o = overrides();
    auto it = o.find(format);
    if (it == o.end()) return std::nullopt;
    return it->second;
}

}  // namespace Detail

bool GraphicsDevice::Available() { return GLBackend::Get() != nullptr; }

std::string GraphicsDevice::Description() {
    GLBackend* gl = GLBackend::Get();
    return gl ? gl->description() : std::string();
}

bool GraphicsDevice::SupportsCompressedUpload(TextureFormat format) {
    GLBackend* gl = GLBackend::Get();
    // Without a backend this is false, whatever the overrides say.
    return gl != nullptr && gl->SupportsCompressed(format);
}

void GraphicsDevice::OverrideCompressedUploadForTesting(TextureFormat format, std::optional<bool> supported) {
    if (supported) overrides()[format] = *supported;
    else overrides().erase(format);
}

int GraphicsDevice::MaxTextureSize() {
    GLBackend* gl = GLBackend::Get();
    // 0 means there is no context.
    return gl ? gl->maxTextureSize() : 0;
}

void GraphicsDevice::Finish() {
    if (GLBackend* gl = GLBackend::Get()) gl->Finish();
}

}  // namespace Engine
