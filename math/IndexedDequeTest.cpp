/*
 * Checks that elements keep their indices while items are added and removed at both ends, that
 * renumbering and clearing set the first index, and that bad reads and removals throw.
 */
#include "math/IndexedDeque.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "math/Vector3D.h"

namespace Tarq::MathLib {
namespace {

TEST(IndexedDequeTest, NewDequeIsEmptyAtZero) {
    IndexedDeque<double> d;
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.FirstIndex(), 0);
    // With no elements this is 0 + 0 - 1, one below FirstIndex.
    EXPECT_EQ(d.LastIndex(), -1);
    d.AddFirst(2.5);
    EXPECT_EQ(d.FirstIndex(), 0);
    EXPECT_EQ(d[0], 2.5);
}

TEST(IndexedDequeTest, IndicesStayWhileBothEndsMove) {
    IndexedDeque<char> d;
    d.AddLast('a');
    d.AddLast('b');
    d.AddFirst('c');
    EXPECT_EQ(d[-1], 'c');
    EXPECT_EQ(d[0], 'a');
    EXPECT_EQ(d[1], 'b');
    EXPECT_EQ(d.First(), 'c');
    EXPECT_EQ(d.Last(), 'b');
    d.RemoveFirst();
    // Removing 'c' at -1 raises the first index to 0, so 'a' keeps its index.
    EXPECT_EQ(d.FirstIndex(), 0);
    EXPECT_EQ(d[0], 'a');
    d.RemoveLast();
    EXPECT_EQ(d.LastIndex(), 0);
    d.SetFirstIndex(100);
    EXPECT_EQ(d[100], 'a');
    d.AddFirst('x');
    d.AddFirst('y');
    d.SetFirstIndex(-5);
    d.Clear();
    // Clear resets the numbering as well, whatever SetFirstIndex had chosen.
    EXPECT_EQ(d.FirstIndex(), 0);
    EXPECT_EQ(d.Count(), 0);
}

TEST(IndexedDequeTest, RefusesReadsOutsideAndRemovalsFromEmpty) {
    IndexedDeque<Vector3D> d;
    EXPECT_THROW(d.First(), std::out_of_range);
    EXPECT_THROW(d.Last(), std::out_of_range);
    EXPECT_THROW(d.RemoveFirst(), std::out_of_range);
    // The empty check comes before the increment, so a refused removal leaves the numbering alone.
    EXPECT_EQ(d.FirstIndex(), 0);
    EXPECT_THROW(d.RemoveLast(), std::out_of_range);
    d.AddLast({1, 2, 3});
    EXPECT_THROW(d[1], std::out_of_range);
    // A negative index does not count from the end; here it lies before the first element.
    EXPECT_THROW(d[-1], std::out_of_range);
    EXPECT_EQ(d[0].y, 2);
}

}  // namespace
}  // namespace Tarq::MathLib
