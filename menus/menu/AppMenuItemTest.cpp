/*
 * Checks which index values yield a row and what a built row shows and does when tapped. The
 * fixture registers a single app after resetting the shared services, so index 1 is the one valid
 * position. The controller records its calls as text, which lets a test compare both their content
 * and their order.
 */
#include "menus/menu/AppMenuItem.h"

#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "framework/TestSupport.h"
#include "menus/menu/MenuBuilder.h"
#include "menus/menu/testing/MenuTestSupport.h"

namespace Tarq::Interface::Menu {
namespace {

using Service::Apps::AppIds;

class AppController : public Testing::TestController {
public:
    AppController() {
        MenuActions["OpenMarket"] = [this](const MenuString& p) { actions.push_back("OpenMarket:" + p.value_or("<none>")); };
    }
};

class AppMenuItemTest : public Tarq::Testing::EngineTest {
protected:
    // The resets come before LoadAppsInfo, since they would otherwise wipe the app registered
    // here.
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Config::Reset();
        AppIds::ResetForTesting();
        Service::Apps::AppInfo::ResetForTesting();
        Service::Apps::OurApps::ResetForTesting();
        MenuBuilder::ResetForTesting();
        // One app the menu may advertise (not installed, with an icon address on this machine).
        AppIds::Instance().LoadAppsInfo(
            nlohmann::json::parse(R"([{"bundleId":"com.tarq.sky","name":"skyapp","title":"SKY_APP","id":"sky","platform":"android",
                                       "marketId":"m.sky","scheme":"tarqsky://","icon":{"id":"i","sourceUrl":"http://127.0.0.1:9/icon.png"}}])"),
            false);
    }
    void TearDown() override {
        MenuBuilder::ResetForTesting();
        Service::Apps::OurApps::ResetForTesting();
        AppIds::ResetForTesting();
        Service::Apps::AppInfo::ResetForTesting();
        Engine::Config::Reset();
        EngineTest::TearDown();
    }
    AppController controller;
};

// With one app, "0" and "-1" lie below the range, "2" lies beyond it and "x" is no number. The
// bare 1 is a JSON number instead of a string and makes no row either, as does a missing index.
TEST_F(AppMenuItemTest, TheIndexCountsFromOneAndAnythingElseMakesNoRow) {
    auto d = [](const char* index) { return nlohmann::json::parse(std::string(R"({"type": "appItem", "index": )") + index + "}"); };
    auto first = controller.CreateItem(d("\"1\""));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "SKY_APP");
    for (const char* index : {"\"0\"", "\"x\"", "1", "\"2\"", "\"-1\""}) EXPECT_EQ(controller.CreateItem(d(index)), nullptr) << index;
    EXPECT_EQ(controller.CreateItem(nlohmann::json::parse(R"({"type": "appItem"})")), nullptr);
}

TEST_F(AppMenuItemTest, ARowWithoutATranslatedDescriptionHasNoCommentAndATapOpensTheStorePage) {
    auto item = AppMenuItem::FromIndex("1");
    ASSERT_NE(item, nullptr);
    item->Init(&controller, &MenuBuilder::Instance(), nullptr);
    ListItem* row = item->Control();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Title(), "SKY_APP");
    EXPECT_EQ(row->Comment(), "");
    // Only the holder is checked, as Init places it without waiting for the download.
    ASSERT_NE(row->Left(), nullptr) << "the icon holder waits for the icon";
    row->OnClick({0, 0});
    // The sound comes before the action, and the action carries the name "skyapp", not the title
    // "SKY_APP".
    EXPECT_EQ(controller.actions, (std::vector<std::string>{"PlayClick", "OpenMarket:skyapp"}));
}

}  // namespace
}  // namespace Tarq::Interface::Menu
