#pragma once
// The star index file "StarsIndex" (folder "catalogs" of the packaged data): entry i, a
// little-endian int32 at offset 4i, is the packed location of the catalogue star whose id is i
// (StarQuad.h: layer in bits 14-21, quad in bits 0-13); the entries are length / 4, trailing
// bytes ignored, no header. The reader checks every value against the layers it is read for: a
// value whose layer is not one of them, or whose quad is at or past that layer's star count (or
// one with bits above the layer's), would index past the reverse map or name no drawn star, so
// the whole file is refused with the entry that was wrong.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tarq::Sky::Stars {

struct StarsIndexFile {
    // Index = star id, value = packed location.
    std::vector<int32_t> bufferMap;
    // Index = packed location (layer x 16384 + quad), value = star id; 9 x 16384 entries. Where
    // two entries carry one location the later one wins.
    std::vector<int32_t> indexMap;
    // Empty when the file was read; else why it was refused (both maps are then empty).
    std::string error;

    static constexpr int IndexMapSize = 9 * 16384;

    // starCounts: stars per layer of the drawn layers, layer 0 first.
    static StarsIndexFile Parse(std::string_view bytes, const std::vector<int>& starCounts);
};

}  // namespace Tarq::Sky::Stars
