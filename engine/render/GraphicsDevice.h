#pragma once
// The GPU this process draws with: OpenGL ES 3 through EGL, offscreen (an EGL display of the
// surfaceless platform, else the default display with a small pbuffer), drawing into
// framebuffer objects. It is made on the main thread at first need and lives to the end of the
// process. Mesa's software rasterizer (llvmpipe) is asked for unless LIBGL_ALWAYS_SOFTWARE is
// already set, so that pictures are the same on every machine and no display or GPU is needed.
// When no context can be made the renderer logs it once and draws nothing; CPU passes still run.
#include <optional>
#include <string>

#include "engine/render/TextureFormat.h"

namespace Engine {

class GraphicsDevice {
public:
    // Makes the context if needed; false when there is none.
    static bool Available();
    // "<renderer> | <version>", empty without a context.
    static std::string Description();
    // Whether textures of the format go to the GPU as they are (else they are decoded first).
    static bool SupportsCompressedUpload(TextureFormat format);
    // Tests: pretend the device does (true) or does not (false) take a format; nullopt restores.
    static void OverrideCompressedUploadForTesting(TextureFormat format, std::optional<bool> supported);
    static int MaxTextureSize();
    // Waits until the GPU has finished every command given so far.
    static void Finish();
};

}  // namespace Engine
