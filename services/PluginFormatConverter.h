#pragma once
// The pixel-layout codes that the native texture decoders report, as texture formats.
#include <cstdint>

#include "engine/render/TextureFormat.h"

namespace Tarq {

class PluginFormatConverter {
public:
    // Codes 1..44; any other code is 32-bit RGBA.
    static Engine::TextureFormat engineFormat(int32_t pluginFormat);
};

}  // namespace Tarq
