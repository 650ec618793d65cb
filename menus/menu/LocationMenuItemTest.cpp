/*
 * Runs the navigation rows, and two related menu rows, through the real MenuBuilder with packaged
 * templates. PlaceController backs the string values with a map and records actions, so a test
 * sets a value, calls Update and reads the row's texts, or taps and compares the recorded list.
 * Init in the fixture keeps the items alive for the whole test, since their callbacks point back
 * to them.
 */
#include "menus/menu/LocationMenuItem.h"

#include <gtest/gtest.h>

#include "framework/TestSupport.h"
#include "menus/menu/MenuBuilder.h"
#include "menus/menu/SimpleMenuItem.h"
#include "menus/menu/testing/MenuTestSupport.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface::Menu {
namespace {

class PlaceController : public Testing::TestController {
public:
    PlaceController() {
        // The lambdas capture the name as a pointer, which stays valid because it points to a
        // string literal. They also capture this, so the controller must stay where it was built.
        // A value that was not set reads as empty, not as missing.
        for (const char* name : {"Location", "LocationComment", "Language", "LanguageComment", "ReminderAlert"})
            StringParameters[name] = {[this, name] { return MenuString(values[name]); },
                                      [this, name](MenuString v) { values[name] = v.value_or(""); }};
        for (const char* name : {"OpenLocation", "OpenLanguage", "OpenReminder", "SetIcon"})
            MenuActions[name] = [this, name](const MenuString& p) { actions.push_back(std::string(name) + ":" + p.value_or("<none>")); };
    }
    std::map<std::string, std::string> values;
};

class NavigationRowsTest : public Testing::MenuTest {
protected:
    template <typename T>
    T& Init(std::unique_ptr<T> made) {
        // The reference is taken before the pointer moves into the list. It stays good as the list
        // grows, because the vector moves the pointers and not the items.
        T& item = *made;
        items.push_back(std::move(made));
        item.Init(&controller, &MenuBuilder::Instance(), &root->gameObject());
        return item;
    }
    PlaceController controller;
    // Declared after the controller, so the items are destroyed before the controller they were
    // initialised with.
    std::vector<std::unique_ptr<IMenuItem>> items;
};

TEST_F(NavigationRowsTest, NavigationRowsShowTheControllersValuesEachFrameAndOpenTheirScreens) {
    auto& location = Init(std::make_unique<LocationMenuItem>());
    auto& language = Init(std::make_unique<LanguageMenuItem>());
    controller.values = {{"Location", "Oslo"}, {"LocationComment", "59.9° N"}, {"Language", "Norsk"}, {"LanguageComment", "System"}};
    location.Update(&controller, nullptr);
    language.Update(&controller, nullptr);
    EXPECT_EQ(location.Control()->Title(), "Oslo");
    EXPECT_EQ(location.Control()->Comment(), "59.9° N");
    EXPECT_EQ(language.Control()->Title(), "Norsk");
    controller.values["Location"] = "Bergen";
    // The new value reaches the row with this Update; setting it in the controller does not touch
    // the title.
    location.Update(&controller, nullptr);
    EXPECT_EQ(location.Control()->Title(), "Bergen");
    // Both the row and its chevron open the screen.
    location.Control()->OnClick({0, 0});
    auto* chevron = dynamic_cast<Button*>(language.Control()->Right());
    ASSERT_NE(chevron, nullptr);
    chevron->OnClick({0, 0});
    // One sound and one action per tap: neither the row nor the chevron sets off the other's
    // callback as well.
    EXPECT_EQ(controller.actions, (std::vector<std::string>{"PlayClick", "OpenLocation:<none>", "PlayClick", "OpenLanguage:<none>"}));
    // The packaged icons exist: both rows carry them.
    EXPECT_NE(location.Control()->Left(), nullptr);
    EXPECT_NE(language.Control()->Left(), nullptr);
}

// The missing template is reported during Init, yet the row exists afterwards with its comment
// colour set and takes its comment on the next Update.
TEST_F(NavigationRowsTest, AMissingIconIsLoggedByRowsThatLogItAndTheRowIsStillBuilt) {
    Tarq::Testing::LogCapture log;
    auto& reminder = Init(std::make_unique<ReminderMenuItem>("Nope"));
    EXPECT_TRUE(log.HasError("LOADING ERROR: Prefabs/Interface/Menu/Icons/Nope exception: no template Prefabs/Interface/Menu/Icons/Nope"));
    ASSERT_NE(reminder.Control(), nullptr);
    EXPECT_EQ(reminder.Control()->CommentColorTag(), "cellDarkTextColor");
    controller.values["ReminderAlert"] = "Every pass";
    reminder.Update(&controller, nullptr);
    EXPECT_EQ(reminder.Control()->Comment(), "Every pass");
    auto& plain = Init(std::make_unique<SimpleMenuItem>("HELP", std::nullopt, std::nullopt, MenuString("Info"),
                                                        MenuString("ChildButton"), "Open", MenuString("HELP")));
    ASSERT_NE(plain.Control()->Left(), nullptr);
    EXPECT_EQ(plain.Control()->Left()->gameObject().children().size(), 1u) << "the icon sprite under its holder";
    auto* button = dynamic_cast<Button*>(plain.Control()->Right());
    ASSERT_NE(button, nullptr);
    button->OnClick({0, 0});
    EXPECT_EQ(controller.actions, (std::vector<std::string>{"PlayClick", "Open:HELP"}));
}

// A missing name and an empty one both count as unavailable, so callers need no check of their own
// before asking.
TEST_F(NavigationRowsTest, AnIconIsAvailableOnlyWhenItsTemplateIsPackaged) {
    EXPECT_FALSE(SimpleMenuItem::IsIconAvailable(std::nullopt));
    EXPECT_FALSE(SimpleMenuItem::IsIconAvailable(std::string()));
    EXPECT_TRUE(SimpleMenuItem::IsIconAvailable(std::string("Info")));
    EXPECT_FALSE(SimpleMenuItem::IsIconAvailable(std::string("Nope")));
}

// The comment may wrap over several lines and has no vertical limit, while the title is anchored
// to the maximum side. A tap sends the icon's parameter, giving "SetIcon:Dark" after the click
// sound.
TEST_F(NavigationRowsTest, AnAlternateIconRowShowsItsCommentBelowTheTitleOnAsManyLinesAsItNeeds) {
    auto& row = Init(std::make_unique<AlternateIconsMenuItem>("ICON_DARK", MenuString("ICON_DARK_TEXT"), std::nullopt,
                                                              std::nullopt, std::nullopt, "SetIcon", MenuString("Dark")));
    ListItem* r = row.Control();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Comment(), "ICON_DARK_TEXT");
    EXPECT_TRUE(r->_comment->multiline);
    EXPECT_FALSE(r->_comment->HasVerticalLimit);
    EXPECT_EQ(r->CommentColorTag(), "cellDarkTextColor");
    EXPECT_EQ(r->_title->Anchor[1], Control::MAX_SIDE);
    r->OnClick({0, 0});
    EXPECT_EQ(controller.actions, (std::vector<std::string>{"PlayClick", "SetIcon:Dark"}));
}

}  // namespace
}  // namespace Tarq::Interface::Menu
