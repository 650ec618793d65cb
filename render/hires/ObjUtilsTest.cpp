/*
 * Pins the numbering of tiles, cells, vertices and faces to worked values and checks that its
 * parts agree with each other. The grid tests use a maxLevel of 5, so 33 vertices and 32 cells a
 * side. A change to the bit order, the child slots or the face order should fail here.
 */
#include "render/hires/ObjUtils.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace Tarq::Sky::HiRes;
using Engine::Vector3;

TEST(ObjUtilsTest, ZOrderInterleavesXAtEvenAndYAtOddBitsAndInvertsExactly) {
    struct Case {
        int x, y, index;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3}, {2, 0, 4}, {3, 5, 39}, {31, 31, 1023}};
    for (const Case& c : cases) {
        // No expected value is -1, so an output left unwritten fails the checks.
        int index = -1, x = -1, y = -1;
        ObjUtils::XYToIndex(c.x, c.y, index);
        EXPECT_EQ(index, c.index) << c.x << "," << c.y;
        ObjUtils::IndexToXY(c.index, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    // 4096 indices are 12 bits, six for each coordinate, so this covers every tile of a 64 by 64
    // level.
    for (int i = 0; i < 4096; ++i) {
        int x, y, back;
        ObjUtils::IndexToXY(i, x, y);
        ObjUtils::XYToIndex(x, y, back);
        ASSERT_EQ(back, i);
    }
    EXPECT_EQ(ObjUtils::LevelByX(0), 0);
    EXPECT_EQ(ObjUtils::LevelByX(1), 1);
    EXPECT_EQ(ObjUtils::LevelByX(5), 3);
}

TEST(ObjUtilsTest, RangesCornersAndChildQuartersFollowTheGrid) {
    int position, length;
    ObjUtils::GetArrayRange(0, 0, 5, position, length);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(length, 1024);
    ObjUtils::GetArrayRange(3, 4, 5, position, length);
    // One level above the cells a tile holds four of them, so tile 3 starts at cell 12.
    EXPECT_EQ(position, 12);
    EXPECT_EQ(length, 4);

    int c[4];
    ObjUtils::GetTileVertices(1, 0, 1, 5, c);
    // The step is 16 cells, so the lower corners are 16 and 32; the upper ones lie 16 rows of 33
    // further on, which adds 528.
    EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{16, 32, 544, 560}));
    int p0, p1, p2, p3;
    ObjUtils::GetVerticesByXY(2, 1, 5, p0, p1, p2, p3);
    EXPECT_EQ(std::vector<int>({p0, p1, p2, p3}), (std::vector<int>{35, 36, 68, 69}));

    // Each child's range is the quarter its slot names, inside the parent's range.
    const int x = 1, y = 2, level = 2;
    // Tile (1, 2) has Z index 9 and, at level 2 of 5, the 64 cells from 576. Its child (2, 5) is
    // in slot 1 but quarter 2, so its 16 cells start at 576 + 32 = 608. Using the slot directly as
    // the quarter would give 592.
    int parentIndex;
    ObjUtils::XYToIndex(x, y, parentIndex);
    int parentPosition, parentLength;
    ObjUtils::GetArrayRange(parentIndex, level, 5, parentPosition, parentLength);
    for (int cx = 2 * x; cx <= 2 * x + 1; ++cx)
        for (int cy = 2 * y; cy <= 2 * y + 1; ++cy) {
            int childIndex, childPosition, childLength;
            ObjUtils::XYToIndex(cx, cy, childIndex);
            ObjUtils::GetArrayRange(childIndex, level + 1, 5, childPosition, childLength);
            const int quarter = ObjUtils::SlotToQuarter[ObjUtils::ChildSlot(cx, cy)];
            EXPECT_EQ(childLength, parentLength / 4);
            EXPECT_EQ(childPosition, parentPosition + quarter * childLength) << cx << "," << cy;
        }
}

TEST(ObjUtilsTest, FacesTurnTheBaseFaceOntoTheirAxes) {
    const Vector3 centres[6] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int i = 0; i < 6; ++i) {
        // The base face looks along -z, so turning that direction gives the centre direction of
        // face i. The comparison allows for rounding in the rotation.
        const Vector3 c = FaceRotation(i) * Vector3(0, 0, -1);
        EXPECT_NEAR(c.x, centres[i].x, 1e-6) << FaceNames[i];
        EXPECT_NEAR(c.y, centres[i].y, 1e-6) << FaceNames[i];
        EXPECT_NEAR(c.z, centres[i].z, 1e-6) << FaceNames[i];
    }
}

TEST(ObjUtilsTest, SimpleTilesLevelUpAndAreKeyedByAllFourFields) {
    SimpleTile t(2, 5, 3, 3);
    t.LevelUp();
    EXPECT_EQ(t, SimpleTile(2, 2, 1, 2));
    EXPECT_EQ(t.Description(), "(2_2_1)");
    // A root has no parent, so it must come back unchanged.
    SimpleTile root(1, 0, 0, 0);
    root.LevelUp();
    EXPECT_EQ(root, SimpleTile(1, 0, 0, 0));

    std::unordered_set<SimpleTile, SimpleTileComparer, SimpleTileComparer> set;
    set.insert(SimpleTile(0, 1, 1, 1));
    // Differs from the first tile only in its face, so it must count as a second entry, while the
    // repeat below adds none.
    set.insert(SimpleTile(1, 1, 1, 1));
    set.insert(SimpleTile(0, 1, 1, 1));
    EXPECT_EQ(set.size(), 2u);
    // The terms are face 3, x = 1, y = 2 and level 4, each with its own weight, 340102 in all.
    EXPECT_EQ(SimpleTileComparer{}(SimpleTile(3, 1, 2, 4)), size_t(300000 + 100 + 2 + 40000));
}
