// The in-house ads as the application wires them: the alert manager made from the packaged alert
// templates under the interface root, and the ad centre over the application's states, whose ad
// units come from a GraphQL service on 127.0.0.1; a trigger shows the unit's ad as an alert.
#include "app/core/AdCoreProvider.h"

#include <gtest/gtest.h>

#include "content/testing/GraphQLServer.h"
#include "engine/core/Config.h"
#include "menus/alerts/testing/AlertsTestSupport.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel {
namespace {

using Json = nlohmann::ordered_json;

class AdCoreProviderTest : public Interface::Alerts::Testing::AlertsTest {
protected:
    void SetUp() override {
        AlertsTest::SetUp();
        server = std::make_unique<Content::Testing::GraphQLServer>([](const Json& variables) {
            if (!variables.contains("adUnitIds")) return std::string(R"({"data": {"adImpressionStart": true}})");
            Json ad = {{"__typename", "TextAd"},
                       {"id", "ad-1"},
                       {"campaignId", "camp"},
                       {"adId", "a1"},
                       {"title", "Sky tonight"},
                       {"text", "Three bright passes this week."},
                       {"expiresAt", "2099-01-01T00:00:00Z"},
                       {"adUnitTriggerCountDelay", 0},
                       {"sessionStartSecDelay", 0},
                       {"initialSessionsCountDelay", 0},
                       {"actions", Json::array({{{"id", "open"}, {"title", "Open"}}})}};
            return Json{{"data", {{"adUnits", Json::array({{{"id", "launch"}, {"ad", ad}}})}}}}.dump();
        });
        Engine::Config::Set("ServerURL", server->server.Url());
    }
    void TearDown() override {
        if (alertsNode) Engine::GameObject::DestroyImmediate(alertsNode);
        alertsNode = nullptr;
        server.reset();
        AlertsTest::TearDown();
    }

    std::unique_ptr<Content::Testing::GraphQLServer> server;
    Engine::GameObject* alertsNode = nullptr;
};

TEST_F(AdCoreProviderTest, TheUnitsAdShowsAtItsTriggerAsAnAlertUntilTheProviderIsGone) {
    AdCoreProvider& provider = AdCoreProvider::Install(*root);
    alertsNode = provider.gameObject().parent();
    auto* alerts = provider._alertManager;
    ASSERT_TRUE(alerts && alertsNode);
    EXPECT_EQ(alerts, alertsNode->GetComponent<Interface::Alerts::AlertManager>());
    EXPECT_EQ(alertsNode->parent(), &root->gameObject());
    Frames(1);
    ASSERT_TRUE(provider._adCoreCenter);
    ASSERT_TRUE(FramesUntil([&] { return provider._adCoreCenter->Ad("launch") != nullptr; }));

    EXPECT_FALSE(alerts->ShowServerAlert("menu"));  // no unit there
    ASSERT_TRUE(alerts->ShowServerAlert("launch"));
    Settle();
    ASSERT_TRUE(alerts->IsAlertOpened());
    Interface::Alerts::Alert* shown = alerts->Ok();
    ASSERT_TRUE(shown && shown->alertTitle);
    EXPECT_EQ(shown->alertTitle->Text(), "Sky tonight");
    shown->OnBackButtonPressed();
    Settle();
    EXPECT_FALSE(alerts->IsAlertOpened());

    // Without the provider the trigger finds no listener; the manager stays.
    Engine::GameObject::DestroyImmediate(&provider.gameObject());
    EXPECT_FALSE(alerts->ShowServerAlert("launch"));
}

}  // namespace
}  // namespace Tarq::Zandrel
