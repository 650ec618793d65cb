/*
 * Checks the nested choice row against a controller whose "Units" value lives in a plain field.
 * Make builds the item, activates and places its row and runs two frames, after which Choices
 * reads the titles and marks from the visible cells. The tests follow the height and first mark, a
 * tap's way to the controller and back, and a name the controller has no value for.
 */
#include "menus/menu/NestedListMenuItem.h"

#include <gtest/gtest.h>

#include "framework/TestSupport.h"
#include "menus/menu/MenuBuilder.h"
#include "menus/menu/testing/MenuTestSupport.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface::Menu {
namespace {

class UnitsController : public Testing::TestController {
public:
    UnitsController() { IntParameters["Units"] = {[this] { return units; }, [this](int v) { units = v; }}; }
    int units = 0;
};

class NestedListMenuItemTest : public Testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        controller.itemHeight = 58;
    }
    NestedListMenuItem& Make(const char* name) {
        item = std::make_unique<NestedListMenuItem>(name, std::vector<MenuString>{"KM", "MILES", "NM"}, std::nullopt);
        item->Init(&controller, &MenuBuilder::Instance(), &root->gameObject());
        item->SetIsVisible(true);
        ListItem* row = item->Control();
        // Init leaves the row inactive and no outer list is here to turn it on.
        row->gameObject().SetActive(true);
        Place(*row, {0, 0}, {300, item->Space()});
        Frames(2);
        return *item;
    }
    // Titles of the shown choices, the chosen one marked with "*".
    std::vector<std::string> Choices() {
        std::vector<std::string> out;
        for (const auto& [key, cell] : item->List()->VisibleItems()) {
            auto* row = dynamic_cast<ListItem*>(cell.get());
            if (!row) continue;
            const bool marked = row->Right() && row->Right()->gameObject().activeSelf();
            out.push_back(row->Title() + (marked ? "*" : ""));
        }
        return out;
    }
    UnitsController controller;
    std::unique_ptr<NestedListMenuItem> item;
};

TEST_F(NestedListMenuItemTest, ThreeChoicesTakeThreeRowsAndTheChosenOneIsMarked) {
    NestedListMenuItem& n = Make("Units");
    // Three rows of 58.
    EXPECT_FLOAT_EQ(n.Space(), 174);
    ASSERT_NE(n.List(), nullptr);
    EXPECT_FALSE(n.List()->HasVerticalRespond());
    EXPECT_EQ(Choices(), (std::vector<std::string>{"KM*", "MILES", "NM"}));
}

TEST_F(NestedListMenuItemTest, ATapStoresTheIndexAndTheListFollowsTheControllerEveryFrame) {
    NestedListMenuItem& n = Make("Units");
    n.List()->OnItemClick(0, 2);
    EXPECT_EQ(controller.units, 2);
    EXPECT_EQ(controller.saves, 1);
    Frames(2);
    EXPECT_EQ(Choices(), (std::vector<std::string>{"KM", "MILES", "NM*"}));
    n.List()->OnItemClick(0, 2);
    EXPECT_EQ(controller.saves, 2) << "the chosen choice again stores the same index again";
    controller.units = 1;
    // The list still holds 2 from the tap, so reading 1 makes SetVariant reset the cells and move
    // the mark.
    n.Update(&controller, nullptr);
    Frames(2);
    EXPECT_EQ(Choices(), (std::vector<std::string>{"KM", "MILES*", "NM"}));
}

TEST_F(NestedListMenuItemTest, AChoiceForAValueTheControllerLacksIsLoggedAndStoresNothing) {
    NestedListMenuItem& n = Make("Speed");
    Tarq::Testing::LogCapture log;
    // GuardedWrite turns the failed SetInt into a log entry that starts with the name given to it,
    // so the tap itself doesn't throw.
    n.List()->OnItemClick(0, 1);
    EXPECT_TRUE(log.HasError("NestedListMenuItem.OnItemSelected: Invalid menu parameter: Speed")) << ::testing::PrintToString(log.errors);
    EXPECT_EQ(controller.saves, 0);
}

}  // namespace
}  // namespace Tarq::Interface::Menu
