/*
 * Exercises the builder with the packaged templates: what it caches, which parts and touch state a
 * made row has, which template a disabled row takes, and what happens when the resource folder
 * changes. The last test goes further and drives a row's switch with simulated clicks over many
 * frames. The tests work on the shared Instance, and those that need a parent put their rows under
 * the fixture's root.
 */
#include "menus/menu/MenuBuilder.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "framework/TestSupport.h"
#include "menus/menu/testing/MenuTestSupport.h"
#include "ui/text/SpriteText.h"
#include "ui/text/TextTestSupport.h"
#include "ui/widgets/Switcher.h"

namespace Tarq::Interface::Menu {
namespace {

class MenuBuilderTest : public Testing::MenuTest {};

TEST_F(MenuBuilderTest, TheFourCommonTemplatesAreCachedWithOneLaidOutCopyUnderAnInactiveHolder) {
    MenuBuilder& b = MenuBuilder::Instance();
    EXPECT_EQ(&b, &MenuBuilder::Instance());
    for (const char* path : {"Prefabs/Interface/ListItem", "Prefabs/Interface/Switcher",
                             "Prefabs/Interface/SwitcherDisabled", "Prefabs/Interface/Menu/Icons/Icon"})
        EXPECT_TRUE(b.IsCached(path)) << path;
    EXPECT_FALSE(b.IsCached("Prefabs/Interface/ListItems/Menu/ListItemSimple"));
    ASSERT_NE(b.Holder(), nullptr);
    EXPECT_EQ(b.Holder()->name(), "MenuBuilderCache");
    EXPECT_FALSE(b.Holder()->activeSelf());
    // One child for each of the four paths: a template that could not be instantiated would lower
    // the count.
    EXPECT_EQ(b.Holder()->children().size(), 4u);
}

TEST_F(MenuBuilderTest, ARowFromItsTemplateHasItsPartsAndTakesTouchesOnlyWhenEnabled) {
    MenuBuilder& b = MenuBuilder::Instance();
    auto* row = b.CreateAs<ListItem>("Prefabs/Interface/ListItems/Menu/ListItemSwitcherOn", &root->gameObject(), true);
    ASSERT_NE(row, nullptr);
    // The row's direct parent is the root, which shows that the row control sits on the top object
    // of the template and not deeper in it.
    EXPECT_EQ(&row->gameObject().parent()->GetComponent<Control>()->gameObject(), &root->gameObject());
    ASSERT_NE(row->_title, nullptr);
    ASSERT_NE(row->_comment, nullptr);
    ASSERT_NE(row->_separatorBottom, nullptr);
    // The right part is filled in as a plain Control, so only the cast proves that the template
    // put a switch there.
    EXPECT_NE(dynamic_cast<Switcher*>(row->Right()), nullptr);
    EXPECT_TRUE(row->MouseControl());
    auto* off = b.CreateAs<ListItem>("Prefabs/Interface/ListItem", nullptr, false);
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->MouseControl());
    // A control that takes no touches does not start taking them.
    auto* empty = b.CreateAs<ListItem>("Prefabs/Interface/ListItems/Menu/ListItemEmpty", nullptr, true);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->MouseControl());
}

TEST_F(MenuBuilderTest, CreateWithIsEnabledFalseTakesTheDisabledTemplate) {
    MenuBuilder& b = MenuBuilder::Instance();
    Control* on = b.Create("Switcher", nullptr, true);
    Control* off = b.Create("Switcher", nullptr, false);
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    // Both calls pass the same short name, so the names of the objects made are what tells which
    // template was taken.
    EXPECT_EQ(on->gameObject().name(), "Switcher");
    EXPECT_EQ(off->gameObject().name(), "SwitcherDisabled");
    EXPECT_FALSE(off->MouseControl());
}

TEST_F(MenuBuilderTest, ACachedTemplateServesWhenThePackagedFolderNoLongerHasItAndOthersAreReadAgain) {
    // Taken before the folder changes, because the constructor fills the cache from the folder in
    // force when it runs.
    MenuBuilder& b = MenuBuilder::Instance();
    const std::string folder = Tarq::Testing::ScratchFolder("menu-builder");
    Engine::Resources::SetFolder(folder);
    EXPECT_NE(b.CreateWithFullPath("Prefabs/Interface/ListItem", nullptr, true), nullptr);
    Tarq::Testing::LogCapture log;
    EXPECT_EQ(b.CreateWithFullPath("Prefabs/Interface/ListItems/Menu/ListItemSimple", nullptr, true), nullptr);
    EXPECT_TRUE(log.HasError("MenuBuilder.CreateWithFullPath: no template Prefabs/Interface/ListItems/Menu/ListItemSimple"));
    Engine::Resources::SetFolder("");
    // The path that failed a moment ago loads now, so a failed load is not remembered.
    EXPECT_NE(b.CreateWithFullPath("Prefabs/Interface/ListItems/Menu/ListItemSimple", nullptr, true), nullptr);
}

TEST_F(MenuBuilderTest, TemplateTextsUseTheShippedFaceAndTheCounterIsAText) {
    auto* counter = MenuBuilder::Instance().CreateAs<SpriteText>("Prefabs/Interface/NewsFeed/MenuItemCounter", nullptr, true);
    ASSERT_NE(counter, nullptr);
    // Two levels can be missing separately: the definition that the template's "font" property
    // sets, and the face inside it.
    ASSERT_NE(counter->font, nullptr);
    EXPECT_NE(counter->font->font, nullptr);
}

// The switch of a row under a person's mouse: each quick click turns it, and it shows its state
// after each one: the track, and the thumb of the state at its end of the track.
TEST_F(MenuBuilderTest, ASwitchClickedOnAndOffShowsTheThumbOfItsStateEachTime) {
    MenuBuilder& b = MenuBuilder::Instance();
    auto* row = b.CreateAs<ListItem>("Prefabs/Interface/ListItems/Menu/ListItemSwitcherOn", &root->gameObject(), true);
    ASSERT_NE(row, nullptr);
    row->Anchor = {Control::BOTH_SIDE, Control::CENTER};
    row->DesignSize = {0, 60};
    auto* sw = dynamic_cast<Switcher*>(row->Right());
    ASSERT_NE(sw, nullptr);
    Frame();
    // Starting from on makes the first click of the loop, which expects off, a real change.
    sw->SetOn(true, false);
    Frames(3);
    // A thumb counts as shown only when its own object and its "normal" child are both active in
    // the hierarchy. A null thumb or a missing child gives false, so the check fails where a shown
    // thumb is expected and does not crash.
    auto shows = [](Button* thumb) {
        Engine::GameObject* look = thumb ? Button::Child(thumb->gameObject(), "normal") : nullptr;
        return thumb && thumb->gameObject().activeInHierarchy() && look && look->activeInHierarchy();
    };
    // Four clicks from on give off, on, off, on. With want false the off thumb must show and the
    // on thumb must not; the track has to be visible in both states.
    for (bool want : {false, true, false, true}) {
        Click(Screen(sw->position()));
        Frames(20);  // the thumb's slide
        EXPECT_EQ(sw->On, want);
        EXPECT_EQ(shows(sw->onButton), want) << "on thumb, state " << want;
        EXPECT_EQ(shows(sw->offButton), !want) << "off thumb, state " << want;
        EXPECT_TRUE(sw->normal && sw->normal->activeInHierarchy()) << "track, state " << want;
    }
}

}  // namespace
}  // namespace Tarq::Interface::Menu
