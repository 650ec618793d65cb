/*
 * Decodes the star index into two opposite maps, id to location and location to id, and gives up
 * at the first bad entry.
 */
#include "render/stars/StarsIndexFile.h"

#include <algorithm>

#include "render/stars/StarQuad.h"

namespace Tarq::Sky::Stars {

StarsIndexFile StarsIndexFile::Parse(std::string_view bytes, const std::vector<int>& starCounts) {
    StarsIndexFile file;
    const size_t n = bytes.size() / 4;
    const int layers = std::min(static_cast<int>(starCounts.size()), MaxLayers);
    file.bufferMap.resize(n);
    file.indexMap.assign(IndexMapSize, 0);
    for (size_t i = 0; i < n; ++i) {
        uint32_t u = 0;
        // Going through uint8_t keeps bytes of 128 and above from sign-extending over the higher
        // bits.
        for (int b = 0; b < 4; ++b) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[4 * i + b])) << (8 * b);
        const auto v = static_cast<int32_t>(u);
        const int layer = LocationLayer(v), quad = LocationQuad(v);
        // 32773 is layer 2, quad 5. The range test comes first because LocationLayer masks high
        // bits away, and the layer test must precede the starCounts lookup.
        if (v < 0 || v >= IndexMapSize || layer >= layers || quad >= starCounts[layer]) {
            // Drops the partly filled maps, so a refused file leaves only the error.
            file = {};
            file.error = "StarsIndex: entry " + std::to_string(i) + " holds " + std::to_string(v) +
                         ", which is not a star of the " + std::to_string(layers) + " layers drawn";
            return file;
        }
        file.bufferMap[i] = v;
        file.indexMap[v] = static_cast<int32_t>(i);
    }
    return file;
}

}  // namespace Tarq::Sky::Stars
