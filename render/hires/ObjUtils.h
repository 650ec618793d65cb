#pragma once
// How the high-resolution sphere numbers its faces, tiles, grid vertices and tile files.
//
// A layer is a cube of six faces bent onto a sphere, each the base face (plane z = -0.5, facing
// -z, columns along +x, rows along +y) turned by its rotation (FaceNames / FaceRotation). A face
// is a quadtree of tiles (x, y, level), 0 <= x, y < 2^level, over one vertex grid of
// n = 2^M + 1 vertices a side (vertex index row * n + column). The grid's cells are stored in
// Z order (Morton: bit k of x to bit 2k, bit k of y to bit 2k + 1), so that every tile's cells are
// one contiguous range and each child is one quarter of it: that is what lets the tile set change
// without touching a vertex. Children sit in slot 2 (x mod 2) + (y mod 2), which differs from the
// Z quarter in slots 1 and 2 (SlotToQuarter).
#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"

namespace Tarq::Sky::HiRes {

class ObjUtils {
public:
    ObjUtils() = default;

    static void XYToIndex(int x, int y, int& index);
    static void IndexToXY(int index, int& x, int& y);
    // 0 for 0, else the number of significant bits of x.
    static int LevelByX(int x);
    // The Z-ordered cell range of the tile of Z index `index` at `level` on a grid of `maxLevel`.
    static void GetArrayRange(int index, int level, int maxLevel, int& position, int& length);
    // The four corners of cell (column, row): lowest corner, next column, next row, opposite.
    static void GetVerticesByXY(int column, int row, int maxLevel, int& p0, int& p1, int& p2, int& p3);
    // The tile's four corners into result[0..3], in the same order as a cell's.
    static void GetTileVertices(int x, int y, int level, int maxLevel, int* result);

    // Z quarter of a child slot: 0 -> 0, 1 -> 2, 2 -> 1, 3 -> 3.
    static constexpr std::array<int, 4> SlotToQuarter{0, 2, 1, 3};
    static int ChildSlot(int x, int y) { return 2 * (x % 2) + (y % 2); }
};

// The six faces of a layer, in their fixed order (the object index).
inline constexpr std::array<const char*, 6> FaceNames{"zm", "xp", "zp", "xm", "yp", "ym"};
// The rotation of face `objIndex` from the base face.
Engine::Quaternion FaceRotation(int objIndex);

// A tile of a layer, named across its faces.
struct SimpleTile {
    int x = 0, y = 0, level = 0, objIndex = 0;
    SimpleTile() = default;
    SimpleTile(int objIndex, int x, int y, int level) : x(x), y(y), level(level), objIndex(objIndex) {}
    // One level up (x and y halved); nothing at level 0.
    void LevelUp();
    std::string Description() const;
    friend bool operator==(const SimpleTile&, const SimpleTile&) = default;
};

struct SimpleTileComparer {
    bool operator()(const SimpleTile& a, const SimpleTile& b) const { return a == b; }
    size_t operator()(const SimpleTile& t) const;
    // By level only.
    static int CompareSimpleTile(const SimpleTile& a, const SimpleTile& b);
};

}  // namespace Tarq::Sky::HiRes
