/*
 * Checks the row's widths through real layout frames: computed shares, given portions, and
 * children added after the first layout. Each test builds a row with Row, runs Frame and reads the
 * result with Widths.
 */
#include "ui/core/PortionsControl.h"

#include <gtest/gtest.h>

#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

class PortionsControlTest : public Testing::UiTest {
protected:
    PortionsControl& Row(float width, int children) {
        PortionsControl& row = Make<PortionsControl>("row");
        row.DesignSize = {width, 40};
        for (int i = 0; i < children; ++i) Make("cell" + std::to_string(i), &row);
        return row;
    }
    // Takes widths in points, in child order, and leaves out children that have no Control.
    static std::vector<float> Widths(PortionsControl& row) {
        std::vector<float> widths;
        for (Engine::GameObject* child : row.gameObject().children())
            if (auto* c = child->GetComponent<Control>()) widths.push_back(c->size(true).x);
        return widths;
    }
};

TEST_F(PortionsControlTest, WithoutPortionsEachChildGetsAnEqualWholeShareAndTheLastTheRest) {
    PortionsControl& row = Row(100.5f, 3);
    Frame();
    EXPECT_EQ(Widths(row), (std::vector<float>{33, 33, 34}));
    auto* first = row.gameObject().children()[0]->GetComponent<Control>();
    // The position is the centre of a control: the last child is 34 wide, so its right edge lies
    // 17 further, and the row's left edge lies 100.5 / 2 = 50.25 before the row's centre.
    auto* last = row.gameObject().children()[2]->GetComponent<Control>();
    EXPECT_EQ(first->size(true).y, 40);
    // The last child ends trunc(100.5) = 100 points from the row's left edge.
    EXPECT_FLOAT_EQ(last->position().x + 17, row.position().x - 50.25f + 100);
}

TEST_F(PortionsControlTest, PortionsOfOneOrMoreArePointsAndSmallerOnesFractions) {
    PortionsControl& row = Row(200, 2);
    // The fraction alone would give 0.5 * 200 = 100, but the last child takes what is left: 200 -
    // 60 = 140.
    row.SetPortions({60, 0.5f});
    Frame();
    EXPECT_EQ(Widths(row), (std::vector<float>{60, 140}));
    // Portions that do not match the children leave them where they were.
    row.SetPortions({0.5f, 0.25f, 0.25f});
    Frame();
    EXPECT_EQ(Widths(row), (std::vector<float>{60, 140}));
}

TEST_F(PortionsControlTest, ASingleChildFillsTheRowAndANewChildIsPortionedAtOnce) {
    PortionsControl& row = Row(120, 1);
    Frame();
    EXPECT_EQ(Widths(row), (std::vector<float>{120}));
    // The first layout computed a single share of 1. With three children the count no longer
    // matches, so the shares become thirds of 120.
    Make("cell1", &row);
    Make("cell2", &row);
    Frame();
    EXPECT_EQ(Widths(row), (std::vector<float>{40, 40, 40}));
}

}  // namespace
}  // namespace Tarq::Interface
