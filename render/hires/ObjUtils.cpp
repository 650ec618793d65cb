/*
 * Does the integer arithmetic that ties tiles to the vertex grid, plus the face rotations and the
 * operations on tile keys. XYToIndex gives a tile's Z index, which GetArrayRange turns into its
 * run of cells, while the vertex functions work from plain columns and rows. Nothing here checks
 * its arguments, so callers must keep coordinates and levels within the grid.
 */
#include "render/hires/ObjUtils.h"

namespace Tarq::Sky::HiRes {

// For (3, 5), x gives 1 + 4 and y gives 2 + 32, together 39. Only the low 16 bits of each
// coordinate take part.
void ObjUtils::XYToIndex(int x, int y, int& index) {
    uint32_t r = 0;
    for (int k = 0; k < 16; ++k) {
        r |= ((static_cast<uint32_t>(x) >> k) & 1u) << (2 * k);
        r |= ((static_cast<uint32_t>(y) >> k) & 1u) << (2 * k + 1);
    }
    index = static_cast<int>(r);
}

void ObjUtils::IndexToXY(int index, int& x, int& y) {
    uint32_t rx = 0, ry = 0;
    const uint32_t i = static_cast<uint32_t>(index);
    for (int k = 0; k < 16; ++k) {
        rx |= ((i >> (2 * k)) & 1u) << k;
        ry |= ((i >> (2 * k + 1)) & 1u) << k;
    }
    x = static_cast<int>(rx);
    y = static_cast<int>(ry);
}

// Example: 5 is 101 in binary and gives 3. A negative x is read as unsigned and gives 32.
int ObjUtils::LevelByX(int x) {
    int bits = 0;
    for (uint32_t v = static_cast<uint32_t>(x); v != 0; v >>= 1) ++bits;
    return bits;
}

void ObjUtils::GetArrayRange(int index, int level, int maxLevel, int& position, int& length) {
    // Each level down splits a tile into four, hence two bits per level. Index 6 at level 2 of 5
    // gives a shift of 6, position 384 and length 64. The level must not exceed maxLevel, as a
    // negative shift is undefined.
    const int shift = 2 * (maxLevel - level);
    position = index << shift;
    length = 1 << shift;
}

void ObjUtils::GetVerticesByXY(int column, int row, int maxLevel, int& p0, int& p1, int& p2, int& p3) {
    const int n = (1 << maxLevel) + 1;
    p0 = row * n + column;
    p1 = p0 + 1;
    p2 = p0 + n;
    p3 = p0 + n + 1;
}

void ObjUtils::GetTileVertices(int x, int y, int level, int maxLevel, int* result) {
    const int n = (1 << maxLevel) + 1;
    // A tile spans this many cells a side. Tile (1, 1) at level 2 of 3 has step 2 and n = 9,
    // giving corners 20, 22, 38 and 40.
    const int step = 1 << (maxLevel - level);
    result[0] = x * step + n * (y * step);
    result[1] = result[0] + step;
    result[2] = result[0] + n * step;
    result[3] = result[1] + n * step;
}

Engine::Quaternion FaceRotation(int objIndex) {
    using Engine::Quaternion;
    using Engine::Vector3;
    switch (objIndex) {
        case 1: return Quaternion::AngleAxis(-90, Vector3(0, 1, 0));
        case 2: return Quaternion::AngleAxis(180, Vector3(0, 1, 0));
        case 3: return Quaternion::AngleAxis(90, Vector3(0, 1, 0));
        case 4: return Quaternion::AngleAxis(90, Vector3(1, 0, 0));
        case 5: return Quaternion::AngleAxis(-90, Vector3(1, 0, 0));
        // Face 0 is the base face itself; an index out of range also lands here.
        default: return Quaternion::identity();
    }
}

void SimpleTile::LevelUp() {
    if (level <= 0) return;
    x >>= 1;
    y >>= 1;
    --level;
}

std::string SimpleTile::Description() const {
    return "(" + std::to_string(level) + "_" + std::to_string(x) + "_" + std::to_string(y) + ")";
}

size_t SimpleTileComparer::operator()(const SimpleTile& t) const {
    // Unsigned arithmetic wraps where signed overflow would be undefined. Different tiles may
    // collide, such as x = 1, y = 0 and x = 0, y = 100, and the equality operator then tells them
    // apart.
    const uint32_t h = static_cast<uint32_t>(t.x) * 100u + static_cast<uint32_t>(t.y) +
                       static_cast<uint32_t>(t.level) * 10000u + static_cast<uint32_t>(t.objIndex) * 100000u;
    return static_cast<size_t>(static_cast<int32_t>(h));
}

// Zero means the same level, not the same tile.
int SimpleTileComparer::CompareSimpleTile(const SimpleTile& a, const SimpleTile& b) {
    return a.level < b.level ? -1 : (a.level > b.level ? 1 : 0);
}

}  // namespace Tarq::Sky::HiRes
