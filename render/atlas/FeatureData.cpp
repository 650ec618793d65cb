/*
 * Turns atlas records into bytes and back, and defines how names, features and categories are
 * ordered. The writer appends to one growing string, while the reader moves a single position
 * forward through a view it does not own, so a Load has to read fields in exactly the sequence its
 * Save wrote them. Every read passes through Take, which checks the bounds before moving.
 */
#include "render/atlas/FeatureData.h"

#include <unicode/coll.h>

#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

namespace Tarq::Sky::Atlas {

void AtlasWriter::Int32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) _bytes.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void AtlasWriter::Float(float v) { Int32(static_cast<int32_t>(std::bit_cast<uint32_t>(v))); }

void AtlasWriter::String(std::string_view s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    // The loop body runs before the test, so an empty string still gets its one zero length byte.
    // A length of 300 gives 0xAC (the low seven bits, 44, plus the continue bit) and then 0x02.
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        _bytes.push_back(static_cast<char>(b));
    } while (n);
    _bytes.append(s);
}

std::string_view AtlasReader::Take(size_t n) {
    if (n > Remaining()) throw std::runtime_error("atlas file ends early");
    std::string_view v = _bytes.substr(_position, n);
    _position += n;
    return v;
}

int32_t AtlasReader::Int32() {
    const std::string_view b = Take(4);
    uint32_t u = 0;
    // The cast through uint8_t keeps a byte of 0x80 or more from being sign-extended over the
    // higher bytes.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(b[i])) << (8 * i);
    return static_cast<int32_t>(u);
}

float AtlasReader::Float() { return std::bit_cast<float>(static_cast<uint32_t>(Int32())); }

std::string AtlasReader::String() {
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
        // Five groups, at shifts 0 to 28, cover 32 bits; a sixth would shift past the width of the
        // integer.
        if (shift > 28) throw std::runtime_error("atlas string length is malformed");
        const uint8_t b = static_cast<uint8_t>(Take(1)[0]);
        n |= static_cast<uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    if (n > Remaining()) throw std::runtime_error("atlas string is longer than the file");
    return std::string(Take(n));
}

int32_t AtlasReader::Count(size_t minimumRecordBytes) {
    const int32_t n = Int32();
    // The product is taken in 64 bits so that it cannot wrap: two features need at least 58
    // remaining bytes.
    if (n < 0 || static_cast<uint64_t>(n) * minimumRecordBytes > Remaining())
        throw std::runtime_error("atlas record count " + std::to_string(n) + " exceeds the file");
    return n;
}

void FeatureData::Save(AtlasWriter& w) const {
    w.Float(lat);
    w.Float(lon);
    w.Float(loc.x);
    w.Float(loc.y);
    w.Float(loc.z);
    w.String(name);
    w.Float(realSize);
    w.Int32(kind);
}

void FeatureData::Load(AtlasReader& r) {
    lat = r.Float();
    lon = r.Float();
    loc.x = r.Float();
    loc.y = r.Float();
    loc.z = r.Float();
    name = r.String();
    realSize = r.Float();
    kind = r.Int32();
    // The file holds no draw size; PlanetAtlas::UpdateLabelSize replaces this marker.
    drawSize = -1;
}

size_t FeatureDataHash::operator()(const FeatureData& f) const {
    // Uses the same two fields as operator==, so equal features hash alike.
    return static_cast<size_t>(f.kind) + 31 * std::hash<std::string>{}(f.name);
}

void Category::Save(AtlasWriter& w) const {
    w.String(name);
    w.String(code);
}

void Category::Load(AtlasReader& r) {
    name = r.String();
    code = r.String();
    fdIndexes.clear();
}

int CompareNames(std::string_view a, std::string_view b) {
    // Built once, on the first call, from the root locale and not the user's default. If that
    // fails, names are compared by their bytes.
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(c) : nullptr;
    }();
    if (!collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                     icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (r != UCOL_EQUAL || a == b) return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
    return a < b ? -1 : 1;  // equal to the collator, yet different: a fixed order still
}

bool FeatureComparer::operator()(const FeatureData& a, const FeatureData& b) const {
    if (a.kind != b.kind) return a.kind < b.kind;
    return CompareNames(a.name, b.name) < 0;
}

bool CategoryComparer::operator()(const Category& a, const Category& b) const { return CompareNames(a.name, b.name) < 0; }

}  // namespace Tarq::Sky::Atlas
