/*
 * These tests drive a menu controller through values and actions looked up by name, then check its
 * static JSON readers, its item factory and its choice of separator lines. Tests that need a
 * controller make a fresh TestController, so the save count, the recorded actions and the stored
 * values start anew each time. Logged errors are gathered by a LogCapture that must exist before
 * the calls it is to observe.
 */
#include "menus/menu/MenuControllerBase.h"

#include <gtest/gtest.h>

#include "framework/TestSupport.h"
#include "menus/menu/SimpleMenuItem.h"
#include "menus/menu/testing/MenuTestSupport.h"

namespace Tarq::Interface::Menu {
namespace {

using Testing::TestController;
using json = nlohmann::json;

TEST(MenuControllerBaseTest, ASwitchChangeIsStoredAndSavedOnceSlidersAreNotSaved) {
    TestController c;
    c.SetBool("Sounds", true);
    EXPECT_TRUE(c.sounds);
    EXPECT_TRUE(c.GetBool("Sounds"));
    EXPECT_EQ(c.saves, 1);
    // Float and range writes reach their fields but leave the save count at 1; the string write
    // below raises it to 2, so saving depends on the kind of value.
    c.SetFloat("Volume", 0.75f);
    c.SetFloatRange("Range", FloatRange(0.1f, 0.2f));
    EXPECT_FLOAT_EQ(c.volume, 0.75f);
    EXPECT_FLOAT_EQ(c.range.Low(), 0.1f);
    EXPECT_EQ(c.saves, 1);
    c.SetString("Place", std::string("Paris"));
    EXPECT_EQ(c.place, "Paris");
    EXPECT_EQ(c.saves, 2);
}

TEST(MenuControllerBaseTest, AWriteToAMissingNameFailsTowardsTheCallerAndStoresNothing) {
    TestController c;
    EXPECT_THROW(c.SetBool("Music", true), std::logic_error);
    // The name exists, but only among the bools: names are looked up per value type, so the write
    // throws instead of converting 1 to true.
    EXPECT_THROW(c.SetFloat("Sounds", 1), std::logic_error);  // a bool name is no float value
    EXPECT_EQ(c.saves, 0);
    EXPECT_FALSE(c.sounds);
}

TEST(MenuControllerBaseTest, AReadOfAMissingNameGivesTheDefaultAndLogsEveryTime) {
    TestController c;
    Tarq::Testing::LogCapture log;
    EXPECT_FALSE(c.GetBool("Music"));
    EXPECT_FALSE(c.GetBool("Music"));
    EXPECT_EQ(c.GetInt("Music"), 0);
    // Two bool reads and one int read give three identical messages: the text does not name the
    // requested type, and repeated failures are not merged.
    EXPECT_EQ(std::count(log.errors.begin(), log.errors.end(),
                         "MenuController.GetValue<T>: Couldn't convert Music. Invalid menu parameter: Music"),
              3);
    // Emptied so that the check below sees only what the string read logs.
    log.errors.clear();
    EXPECT_EQ(c.GetString("Place"), std::nullopt);  // a getter's none stays none, without an error
    EXPECT_TRUE(log.errors.empty());
}

TEST(MenuControllerBaseTest, ANullStringIsRefusedAndActionsAreLookedUp) {
    TestController c;
    Tarq::Testing::LogCapture log;
    c.place = "Here";
    // None is refused without a throw: the field keeps "Here", nothing is saved and one error is
    // logged.
    c.SetString("Place", std::nullopt);
    EXPECT_EQ(c.place, "Here");
    EXPECT_EQ(c.saves, 0);
    EXPECT_EQ(log.errors.size(), 1u);
    // An unknown action is only logged, whereas a write to an unknown name throws.
    c.PerformAction("Nothing", std::string("x"));
    EXPECT_TRUE(log.HasError("Invalid menu action: Nothing"));
    c.PerformAction("Open", std::string("HELP"));
    EXPECT_EQ(c.actions, std::vector<std::string>{"Open:HELP"});
    EXPECT_TRUE(c.PerformResultAction("anything", std::nullopt));
}

TEST(MenuControllerBaseTest, MemberReaders) {
    const json d = json::parse(R"({"t": "True", "one": 1, "zero": 0, "yes": "yes", "blank": " FALSE ", "f": true,
                                   "null": null, "arr": ["a", 2, "b"], "s": "x", "n": 12})");
    struct Case {
        const char* key;
        bool flag;
    };
    // The text "True" and the number 1 read as true. Other text such as "yes", null, an array and
    // a missing key all read as false without throwing.
    for (Case k : {Case{"t", true}, {"one", true}, {"zero", false}, {"yes", false}, {"blank", false}, {"f", true},
                   {"null", false}, {"arr", false}, {"missing", false}})
        EXPECT_EQ(MenuControllerBase::GetBool(d, k.key), k.flag) << k.key;
    EXPECT_EQ(MenuControllerBase::GetString(d, "s"), "x");
    // The number 12 is not turned into the text "12"; a member that is not a string reads as none.
    EXPECT_EQ(MenuControllerBase::GetString(d, "n"), std::nullopt);
    EXPECT_EQ(MenuControllerBase::GetString(d, "null"), std::nullopt);
    // The number in the middle becomes none rather than being dropped, so later entries keep their
    // index.
    EXPECT_EQ(MenuControllerBase::GetStringArray(d, "arr"),
              (std::vector<MenuString>{"a", std::nullopt, "b"}));
    EXPECT_TRUE(MenuControllerBase::GetStringArray(d, "s").empty());
}

TEST(MenuControllerBaseTest, EmptyRowsTakeTheHeightOfTheirText) {
    TestController c;
    struct Case {
        const char* item;
        float space;
    };
    // The height counts only when written as text: "12.5" gives 12.5, while the number 12,
    // unparsable text and a missing member give 0.
    for (Case k : {Case{R"({"type": "empty", "height": "12.5"})", 12.5f}, {R"({"type": "empty", "height": 12})", 0},
                   {R"({"type": "empty", "height": "tall"})", 0}, {R"({"type": "empty"})", 0}}) {
        auto item = c.CreateItem(json::parse(k.item));
        ASSERT_NE(item, nullptr) << k.item;
        item->SetIsVisible(false);  // an empty row takes its height even when invisible
        EXPECT_FLOAT_EQ(item->Space(), k.space) << k.item;
        EXPECT_EQ(item->Name(), "Empty");
    }
    // An unknown type, a type that is not a string, a missing type and a non-object all give null,
    // which ListDescription::Build relies on to leave such entries out.
    for (const char* skipped : {R"({"type": "nothing"})", R"({"type": 3})", R"({"text": "A"})", R"([1])"})
        EXPECT_EQ(c.CreateItem(json::parse(skipped)), nullptr) << skipped;
}

TEST(MenuControllerBaseTest, DefaultSeparators) {
    TestController c;
    EmptyMenuItem empty(std::string("10"));
    // Neither item is initialised, so the separator choice has to work without a built row or a
    // stored controller.
    SimpleMenuItem a("A", {}, {}, {}, {}, "Open", {}), b("B", {}, {}, {}, {}, "Open", {});
    using P = SeparatorPosition;
    using S = SeparatorState;
    // First row, followed by a plain row.
    EXPECT_EQ(c.ItemSeparatorState(P::Top, SeparatorArgs(0, true, false, &a, nullptr, &b)), S::Full);
    // Between two plain rows the line belongs to the lower row's top, so the upper row draws none
    // at its bottom.
    EXPECT_EQ(c.ItemSeparatorState(P::Bottom, SeparatorArgs(0, true, false, &a, nullptr, &b)), S::None);
    // A middle row.
    EXPECT_EQ(c.ItemSeparatorState(P::Top, SeparatorArgs(1, false, false, &b, &a, &a)), S::Bordered);
    // Rows beside an empty row meet it with full lines.
    EXPECT_EQ(c.ItemSeparatorState(P::Top, SeparatorArgs(1, false, false, &b, &empty, &a)), S::Full);
    EXPECT_EQ(c.ItemSeparatorState(P::Bottom, SeparatorArgs(1, false, false, &b, &a, &empty)), S::Full);
    // The last row; a choice row of a nested list has no item at all.
    EXPECT_EQ(c.ItemSeparatorState(P::Bottom, SeparatorArgs(2, false, true, &b, &a, nullptr)), S::Full);
    // With all three items null, the choice must rest on the position flags alone and not
    // dereference an item.
    EXPECT_EQ(c.ItemSeparatorState(P::Top, SeparatorArgs(1, false, false, nullptr, nullptr, nullptr)), S::Bordered);
}

}  // namespace
}  // namespace Tarq::Interface::Menu
