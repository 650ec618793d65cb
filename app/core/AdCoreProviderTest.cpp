// The in-house ads as the application wires them: the alert manager made from the packaged alert
// templates under the interface root, and the ad centre over the application's states, whose ad
// units come from a GraphQL service on 127.0.0.1; a trigger shows the unit's ad as an alert.
#include "app/core/AdCoreProvider.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>

#include "app/core/MainScene.h"
#include "content/ContentServices.h"
#include "content/testing/ContentTest.h"
#include "content/testing/GraphQLServer.h"
#include "framework/Paths.h"
#include "framework/ServiceInitializer.h"
#include "menus/alerts/ImageAlert.h"
#include "resources/textures/TextureLoaderComponent.h"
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
        server = std::make_unique<Content::Testing::GraphQLServer>([this](const Json& variables) {
            if (!variables.contains("adUnitIds")) return std::string(R"({"data": {"adImpressionStart": true}})");
            if (imageAd) return ImageAdUnits();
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
        ServiceInitializer::ResetForTesting();
        TextureLoader::Implementation = nullptr;
        Paths::TemporaryCachePath.clear();
        if (!cacheFolder.empty()) std::filesystem::remove_all(cacheFolder);
        if (alertsNode) Engine::GameObject::DestroyImmediate(alertsNode);
        alertsNode = nullptr;
        server.reset();
        AlertsTest::TearDown();
    }

    // The unit "launch" holding an image ad whose picture the server serves under /m/.
    std::string ImageAdUnits() {
        Json ad = {{"__typename", "ImageAd"}, {"id", "ad-2"}, {"campaignId", "camp"}, {"adId", "a2"},
                   {"title", "The station tonight"}, {"text", "A bright pass at nine."},
                   {"expiresAt", "2099-01-01T00:00:00Z"}, {"adUnitTriggerCountDelay", 0},
                   {"sessionStartSecDelay", 0}, {"initialSessionsCountDelay", 0},
                   {"actions", Json::array({{{"id", "open"}, {"title", "Open"}}})}};
        ad["image"] = {{"id", "picture-1"},
                       {"content", {{"langCode", "en"}, {"sourceUrl", server->server.Url("/m/")},
                                    {"thumbnails", Json::array({{{"fileName", pictureName}, {"etag", "\"p1\""},
                                                                 {"width", 1024}, {"height", 600}, {"length", 100},
                                                                 {"contentType", "image/png"}}})}}}};
        return Json{{"data", {{"adUnits", Json::array({{{"id", "launch"}, {"ad", ad}}})}}}}.dump();
    }
    void ServePictures() {
        server->server.server.Get("/m/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex);
                pictures.push_back(req.matches[1]);
            }
            res.set_header("ETag", "\"p1\"");
            res.set_content(Content::Testing::Png(16, 10, Engine::Color32(200, 40, 40, 255)), "image/png");
        });
    }

    std::unique_ptr<Content::Testing::GraphQLServer> server;
    Engine::GameObject* alertsNode = nullptr;
    bool imageAd = false;
    std::filesystem::path cacheFolder;
    // A name of this run's own, so that no picture cached by an earlier run is taken instead.
    const std::string pictureName = "pass-" + std::to_string(getpid()) + "-" +
                                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".png";
    std::mutex mutex;
    std::vector<std::string> pictures;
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

// An image ad of the service shows with its picture: the media loader that the scene's start-up
// groups create fetches the thumbnail from the server, and the image alert shows that texture.
TEST_F(AdCoreProviderTest, AnImageAdShowsWithThePictureTheScenesMediaLoaderFetched) {
    imageAd = true;
    ServePictures();
    // As the scene does: textures decoded off the main thread. The application's cache folder is
    // set apart from the engine's, so the picture must land where the texture loader may read it;
    // being this test's own, no answer or picture cached by another test is taken instead.
    TextureLoaderComponent::Install();
    cacheFolder = std::filesystem::temp_directory_path() / ("zandrel-image-ad-" + std::to_string(getpid()));
    std::filesystem::remove_all(cacheFolder);
    std::filesystem::create_directories(cacheFolder);
    Paths::TemporaryCachePath = cacheFolder.string();
    Content::RegisterContentServices();
    auto& services = Engine::GameObject::Create("Services");
    ServiceInitializer::Initialize(MainScene::MediaServiceOrder(), services);
    ASSERT_NE(ServiceInitializer::Instance<Service::Media::IMediaDataProvider>(), nullptr);

    AdCoreProvider& provider = AdCoreProvider::Install(*root);
    alertsNode = provider.gameObject().parent();
    auto* alerts = provider._alertManager;
    Frames(1);
    ASSERT_TRUE(provider._adCoreCenter);
    ASSERT_TRUE(FramesUntil([&] {
        auto ad = std::dynamic_pointer_cast<Service::AdCore::ImageAd>(provider._adCoreCenter->Ad("launch"));
        return ad && ad->IsReady();
    })) << [&] {
        std::lock_guard lock(mutex);
        auto any = provider._adCoreCenter->Ad("launch");
        return std::string("DIAG ") + std::to_string(pictures.size()) + " picture requests; ad " + std::to_string(any != nullptr) +
               " image " + std::to_string(std::dynamic_pointer_cast<Service::AdCore::ImageAd>(any) != nullptr);
    }();
    ASSERT_TRUE(alerts->ShowServerAlert("launch"));
    Settle();
    ASSERT_TRUE(alerts->IsAlertOpened());
    Interface::Alerts::ImageAlert* shown = alerts->Image();
    ASSERT_TRUE(shown && shown->alertTitle);
    EXPECT_EQ(shown->alertTitle->Text(), "The station tonight");
    ASSERT_TRUE(shown->ImageTexture());
    EXPECT_EQ(shown->ImageTexture()->width(), 16);
    EXPECT_EQ(shown->ImageTexture()->height(), 10);
    std::lock_guard lock(mutex);
    EXPECT_EQ(pictures, std::vector<std::string>{pictureName});
}

}  // namespace
}  // namespace Tarq::Zandrel
