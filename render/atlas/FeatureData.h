#pragma once
// The records of a planet's atlas: named surface features with their label positions and sizes,
// and the categories they are grouped in. Each record writes and reads itself in the atlas files'
// binary layout (little-endian int32 and float32; a string is its UTF-8 byte count as a 7-bit-group
// variable-length integer, low group first, followed by the bytes). Reading is checked against
// the bytes there are: a count or a length that claims more than the file holds is an error
// (std::runtime_error), never an allocation or a copy of that size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace Tarq::Sky::Atlas {

class AtlasWriter {
public:
    void Int32(int32_t v);
    void Float(float v);
    void String(std::string_view s);
    const std::string& bytes() const { return _bytes; }

private:
    std::string _bytes;
};

class AtlasReader {
public:
    explicit AtlasReader(std::string_view bytes) : _bytes(bytes) {}
    int32_t Int32();
    float Float();
    std::string String();
    size_t Remaining() const { return _bytes.size() - _position; }
    // A count of records, each at least `minimumRecordBytes` long, that the rest of the file can hold.
    int32_t Count(size_t minimumRecordBytes);

private:
    std::string_view Take(size_t n);
    std::string_view _bytes;
    size_t _position = 0;
};

struct FeatureData {
    Engine::Vector3 loc;  // the label's unit-sphere position
    std::string name;
    float drawSize = 0;   // relative to the planet's radius; -1 right after reading
    float lat = 0;        // degrees
    float lon = 0;        // degrees
    int32_t kind = 0;     // category index
    float realSize = 0;   // the source's size (km)

    // The smallest record: five floats, an empty name's length byte, a float and an int.
    static constexpr size_t MinimumBytes = 28 + 1;

    void Save(AtlasWriter& w) const;
    void Load(AtlasReader& r);
    friend bool operator==(const FeatureData& a, const FeatureData& b) { return a.kind == b.kind && a.name == b.name; }
};

struct FeatureDataHash {
    size_t operator()(const FeatureData& f) const;
};

struct Category {
    std::string name;  // display title
    int index = 0;     // order of first appearance in the conversion; not stored
    std::string code;  // the source's feature-type code
    std::vector<int> fdIndexes;

    static constexpr size_t MinimumBytes = 2;

    void Save(AtlasWriter& w) const;
    void Load(AtlasReader& r);
};

// Text order of names: the invariant culture's collation (the same order on every machine).
int CompareNames(std::string_view a, std::string_view b);

// By kind, then name.
struct FeatureComparer {
    bool operator()(const FeatureData& a, const FeatureData& b) const;
};
// By name.
struct CategoryComparer {
    bool operator()(const Category& a, const Category& b) const;
};

}  // namespace Tarq::Sky::Atlas
