// The in-house ads against a GraphQL service on 127.0.0.1 that also serves the image ad's
// thumbnail; the ads are shown by a recording interface provider.
#include "menus/adcore/AdCoreCenter.h"

#include <gtest/gtest.h>

#include "content/media/MediaDataProvider.h"
#include "content/testing/ContentTest.h"
#include "content/testing/GraphQLServer.h"
#include "engine/platform/UrlOpener.h"
#include "framework/AppAnalytics.h"
#include "framework/ServiceInitializer.h"
#include "framework/testing/RecordingAnalytics.h"
#include "menus/adcore/TarqInterfaceProvider.h"

namespace Tarq::Service::AdCore {
namespace {

using namespace Tarq::Service::AdCore;
using Json = nlohmann::ordered_json;

// Gives fixed answers except for the address and the two tag lists, which a test changes before
// raising the updated signal itself.
class States : public IStatesProvider {
public:
    std::string ServerUrl() override { return url; }
    std::string ViewerId() override { return "viewer-1"; }
    std::string ChannelId() override { return "app-test"; }
    Tarq::Version AppVersion() override { return Tarq::Version(1, 2, 3); }
    std::string Language() override { return "de"; }
    int32_t TimeZoneOffset() override { return -300; }
    std::vector<std::string> InstalledApps() override { return installed; }
    std::vector<std::string> ExcludedAdTags() override { return excluded; }
    Engine::Signal<>& StatesUpdated() override { return updated; }
    void Update() override {}
    std::vector<std::string> AdUnitIds() override { return {"launch", "menu", "search"}; }
    std::string url;
    std::vector<std::string> installed, excluded;
    Engine::Signal<> updated;
};

// Builds one ad as the service would send it. The id and the adId differ on purpose ("txt" and
// "ad-txt"), so a test can tell which of them was sent or logged. The session-start delay is fixed
// at 30 seconds, and the single action has the id "go".
Json Ad(const std::string& type, const std::string& id, int triggerDelay, const std::string& expiresAt) {
    return {{"__typename", type},     {"id", id},
            {"campaignId", "camp"},   {"adId", "ad-" + id},
            {"title", "Title " + id}, {"text", "Text"},
            {"expiresAt", expiresAt}, {"adUnitTriggerCountDelay", triggerDelay},
            {"sessionStartSecDelay", 30}, {"initialSessionsCountDelay", 0},
            {"actions", Json::array({{{"id", "go"}, {"title", "Go"}, {"targetUrl", "https://example.org/a"}}})}};
}

// Shows what it is given (when accepting) and keeps the completion for the test to answer.
class RecordingProvider : public IInterfaceProvider {
public:
    std::vector<AdType> SupportedAdTypes() const override { return {AdType::TextAd, AdType::ImageAd}; }
    bool ShowAd(std::shared_ptr<IAd> ad, AdActionCompletionHandler done) override {
        // A refusal stores nothing, so neither the shown list nor the completion changes.
        if (!accept) return false;
        shown.push_back(ad);
        completion = std::move(done);
        return true;
    }
    // Delegates to the real interface provider, so the thumbnail test exercises the production
    // choice and not a copy of it.
    std::optional<Media::MediaFile> AppropriateThumbnail(const std::vector<Media::MediaFile>& thumbnails) override {
        return TarqInterfaceProvider(nullptr).AppropriateThumbnail(thumbnails);
    }
    bool accept = true;
    std::vector<std::shared_ptr<IAd>> shown;
    AdActionCompletionHandler completion;
};

class AdCoreCenterTest : public Content::Testing::ContentTest {
protected:
    // Starts from an empty list of opened addresses and a fresh analytics recorder, then brings up
    // the service and the media provider that the center will rely on. The center itself is left
    // to Start(), because constructing it already sends a request and some tests must change the
    // states first.
    void SetUp() override {
        ContentTest::SetUp();
        Engine::UrlOpener::ResetForTesting();
        recorder = Tarq::Testing::RecordingAnalytics::Install();
        server = std::make_unique<Content::Testing::GraphQLServer>([this](const Json& variables) { return Answer(variables); });
        // Records which picture was asked for. The handler runs on a server thread, hence the
        // lock, and its ETag equals the one the thumbnails announce.
        server->server.server.Get("/m/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            pictures.push_back(req.matches[1]);
            res.set_header("ETag", "\"e1\"");
            res.set_content(Content::Testing::Png(8, 6, Engine::Color32(0, 128, 128, 255)), "image/png");
        });
        states = std::make_shared<States>();
        states->url = server->server.Url();
        media = std::make_unique<Media::MediaDataProvider>();
        ServiceInitializer::RegisterInstance<Media::IMediaDataProvider>(media.get());
    }
    // The center goes first, while the services it uses still exist. The media provider was
    // registered as a raw pointer, so it must be unregistered before it is destroyed.
    void TearDown() override {
        center.reset();
        ServiceInitializer::UnregisterInstance<Media::IMediaDataProvider>(media.get());
        server.reset();
        media.reset();
        // Restores the real clock, because the pause test installs a lambda that refers to one of
        // its local variables.
        AppAnalytics::Now = [] { return Engine::DateTime::Now(); };
        ContentTest::TearDown();
    }
    // Runs on a server thread for GraphQL requests and tells them apart by their variables:
    // without adUnitIds it is an impression start or finish, and one reply carrying both fields
    // serves either. Unit requests are counted, so tests can wait for the nth answer.
    std::string Answer(const Json& variables) {
        std::lock_guard lock(mutex);
        if (!variables.contains("adUnitIds")) return R"({"data": {"adImpressionStart": true, "adImpressionFinish": true}})";
        ++unitAnswers;
        Json image = Ad("ImageAd", "img", 0, "2099-01-01T00:00:00Z");
        image["image"] = {{"id", "picture-1"},
                          {"content", {{"langCode", "de"}, {"sourceUrl", server->server.Url("/m/")},
                                       {"thumbnails", Json::array()}}}};
        // Four shapes, from square to wide and tall, so that the choice of a thumbnail has
        // something to decide.
        for (auto [w, h, name] : {std::tuple{300, 300, "a.png"}, {480, 480, "b.png"}, {1024, 600, "c.png"}, {200, 900, "d.png"}})
            image["image"]["content"]["thumbnails"].push_back(
                {{"fileName", name}, {"etag", "\"e1\""}, {"width", w}, {"height", h}, {"length", 100}, {"contentType", "image/png"}});
        // A unit whose ad lacks its title, to show that one bad unit costs neither its neighbours
        // nor the whole answer.
        Json bad = Ad("TextAd", "bad", 0, "2099-01-01T00:00:00Z");
        bad.erase("title");
        Json units = Json::array({{{"id", "launch"}, {"ad", Ad("TextAd", "txt", 2, "2099-01-01T00:00:00Z")}},
                                  {{"id", "menu"}, {"ad", image}},
                                  {{"id", "broken"}, {"ad", bad}}});
        if (withExpired) units.push_back({{"id", "search"}, {"ad", Ad("TextAd", "old", 0, "2020-01-01T00:00:00Z")}});
        return Json{{"data", {{"adUnits", units}}}}.dump();
    }
    int UnitAnswers() {
        std::lock_guard lock(mutex);
        return unitAnswers;
    }
    std::vector<Json> Variables() { return server->Variables(); }
    // The constructor has already sent the first request when the two functions are replaced. That
    // is early enough, since they are read in TryToShowAd and not while units load. The time reads
    // the seconds member on each call, so a test can move it later.
    void Start() {
        center = std::make_unique<AdCoreCenter>(states, provider);
        center->TimeSinceStartup = [this] { return seconds; };
        center->LaunchesAfterInstall = [] { return 1; };
    }

    std::unique_ptr<Content::Testing::GraphQLServer> server;
    std::shared_ptr<States> states;
    std::shared_ptr<RecordingProvider> provider = std::make_shared<RecordingProvider>();
    std::unique_ptr<Media::MediaDataProvider> media;
    std::unique_ptr<AdCoreCenter> center;
    std::shared_ptr<Tarq::Testing::RecordingAnalytics> recorder;
    // Shared between the test and the server's threads; it covers the picture names and the answer
    // count.
    std::mutex mutex;
    std::vector<std::string> pictures;
    int unitAnswers = 0;
    bool withExpired = false;
    // Beyond the 30-second session-start delay, so that delay holds nothing back unless a test
    // lowers the value.
    float seconds = 100;
};

// The lengths catch a changed tab or line break anywhere in the texts, which a comparison of
// parsed queries would miss.
TEST(AdCoreQueryDetails, TheOperationTextsAreExactlyAsSent) {
    EXPECT_EQ(QueryDetails::ChannelDetails().size(), 1107u);
    EXPECT_EQ(QueryDetails::AdImpressionStart().size(), 84u);
    EXPECT_EQ(QueryDetails::AdImpressionFinish().size(), 129u);
    EXPECT_EQ(QueryDetails::AdImpressionStart(),
              "\n\t\t\tmutation adImpressionStart($adId: AdID!) {\n\t\t\t\tadImpressionStart(id: $adId)\n\t\t\t}");
    EXPECT_EQ(QueryDetails::ChannelDetails().substr(0, 18), "\n\t\t\tquery adUnits(");
    EXPECT_EQ(QueryDetails::ChannelDetails().substr(QueryDetails::ChannelDetails().size() - 8), "\n\t\t\t}\n\t\t");
}

TEST_F(AdCoreCenterTest, UnitsAreRequestedWithTheStatesAndBadUnitsAreLeftOut) {
    Start();
    EXPECT_FALSE(center->TryToShowAd("launch"));  // no answer yet
    ASSERT_TRUE(FramesUntil([&] { return center->Ad("launch") != nullptr; }));
    auto variables = Variables();
    ASSERT_EQ(variables.size(), 1u);
    std::vector<std::string> keys;
    for (auto& [key, value] : variables[0].items()) keys.push_back(key);
    // The ordered JSON type keeps insertion order, so this checks the order as well as the set.
    // excludeTags is missing because both tag lists are still empty.
    EXPECT_EQ(keys, (std::vector<std::string>{"langCode", "imageLangCode", "tzOffset", "adUnitIds", "supportedAdTypes"}));
    // The offset travels as a string, not as a number.
    EXPECT_EQ(variables[0]["tzOffset"], "-300");
    EXPECT_EQ(variables[0]["adUnitIds"], Json::array({"launch", "menu", "search"}));
    EXPECT_EQ(variables[0]["supportedAdTypes"], Json::array({"TextAd", "ImageAd"}));
    EXPECT_EQ(center->Ad("broken"), nullptr);
    EXPECT_TRUE(log.HasError("Can't parse FillAdUnits: Title is null"));

    states->installed = {"tag-a"};
    states->excluded = {"tag-b"};
    states->updated.Raise();
    ASSERT_TRUE(FramesUntil([&] { return UnitAnswers() == 2; }));
    // Installed apps come before the excluded tags, and the variable appears now that the list has
    // entries.
    EXPECT_EQ(Variables()[1]["excludeTags"], Json::array({"tag-a", "tag-b"}));
}

// Both routes to a request, construction and the states signal, end at the check for an empty
// address. That is logged as information, because running without a service is a normal setup.
TEST_F(AdCoreCenterTest, WithoutAServerNothingIsRequestedAndNoErrorIsLogged) {
    states->url.clear();
    Start();
    states->updated.Raise();
    Frames(5);
    EXPECT_FALSE(center->TryToShowAd("launch"));
    EXPECT_TRUE(Variables().empty());
    EXPECT_TRUE(log.HasInfo("AdLoader.FillAdUnits: no server is configured; no ad units are requested"));
    EXPECT_TRUE(log.errors.empty());
}

// Waits first for the unit and then for its picture, which arrives in a separate request. The
// comparison covers the full list, so a download of a second size would fail it.
TEST_F(AdCoreCenterTest, TheImageAdLoadsTheFittingThumbnail) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return center->Ad<ImageAd>("menu") != nullptr; }));
    ASSERT_TRUE(FramesUntil([&] { return center->Ad<ImageAd>("menu")->IsReady(); }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(pictures, std::vector<std::string>{"c.png"});
}

TEST_F(AdCoreCenterTest, TriggersAreHeldBackThenTheAdShowsAndTheBackKeyFinishesIt) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return center->Ad("launch") != nullptr; }));
    // Within the session-start delay: not counted.
    seconds = 10;
    // 10 is below the 30 seconds, so this trigger returns before the count and leaves it at 0.
    EXPECT_FALSE(center->TryToShowAd("launch"));
    seconds = 100;
    // The ad's trigger delay is 2: this call raises the count from 0 to 1, the next from 1 to 2,
    // and the one after finds 2 >= 2 and shows the ad.
    EXPECT_FALSE(center->TryToShowAd("launch"));
    EXPECT_FALSE(center->TryToShowAd("launch"));
    EXPECT_TRUE(center->TryToShowAd("launch"));
    ASSERT_EQ(provider->shown.size(), 1u);
    EXPECT_EQ(provider->shown[0]->Id(), "txt");
    EXPECT_EQ(recorder->Of("AdCoreStartImpression"),
              (std::vector<Tarq::Testing::RecordingAnalytics::Event>{{"AdCoreStartImpression", "camp:ad-txt", "launch"}}));
    // The impression start asks for the units again.
    ASSERT_TRUE(FramesUntil([&] { return UnitAnswers() == 2; }));
    provider->completion(*provider->shown[0], nullptr);  // the back key
    // The four requests are the units, the impression start, the units again and the finish, which
    // puts the finish at index 3. Waiting for the second unit answer beforehand is what fixes this
    // order.
    ASSERT_TRUE(FramesUntil([&] { return Variables().size() == 4; }));
    // The variable named adId carries the ad's id, "txt", while analytics received the longer
    // "ad-txt".
    EXPECT_EQ(Variables()[3], (Json{{"adId", "txt"}, {"actionId", "back"}}));
    EXPECT_EQ(recorder->Of("AdCoreFinishImpression").at(0).label, "launch:back");
    EXPECT_TRUE(Engine::UrlOpener::Opened().empty());
    // The held-back count survives the new answer: the next trigger shows at once.
    EXPECT_TRUE(center->TryToShowAd("launch"));
    // The chosen action's address opens through the link check.
    ASSERT_EQ(provider->shown.size(), 2u);
    // Index 0 is the "go" action, the one built by the Ad helper with a target address.
    provider->completion(*provider->shown[1], &provider->shown[1]->Actions()[0]);
    EXPECT_EQ(::Engine::UrlOpener::Opened(), std::vector<std::string>{"https://example.org/a"});
    EXPECT_EQ(recorder->Of("AdCoreFinishImpression").at(1).label, "launch:go");
}

// The expired ad sits in the "search" unit, yet the trigger for "menu" is refused, since expiry is
// checked over the whole set.
TEST_F(AdCoreCenterTest, AnExpiredAdRequestsTheUnitsAgainUntilItIsGone) {
    withExpired = true;
    Start();
    ASSERT_TRUE(FramesUntil([&] { return center->HasExpiredAds(); }));
    // Cleared before the trigger, so that the request it causes is answered without the expired
    // unit. Otherwise the wait below would not end with a current set.
    withExpired = false;
    EXPECT_FALSE(center->TryToShowAd("menu"));
    ASSERT_TRUE(FramesUntil([&] { return UnitAnswers() == 2 && !center->HasExpiredAds(); }));
}

TEST_F(AdCoreCenterTest, OnlyAPauseOfMoreThanTenMinutesRefillsTheUnits) {
    Engine::DateTime clock(2026, 6, 1, 12, 0, 0);
    AppAnalytics::Now = [&] { return clock; };
    Start();
    ASSERT_TRUE(FramesUntil([&] { return UnitAnswers() == 1; }));
    struct Case {
        int minutes;
        int answers;
    };
    // The counts are running totals. 10 minutes is the boundary and adds no request, 11 adds one,
    // and 65 shows that the total length is used, because its minutes past the hour would be 5.
    for (const Case& c : {Case{10, 1}, Case{11, 2}, Case{65, 3}}) {
        center->OnApplicationPause(true);
        // A second has 10,000,000 ticks. The 64-bit factor comes first because 65 minutes make
        // 39,000,000,000 ticks, too many for 32 bits.
        clock = clock.AddTicks(int64_t{c.minutes} * 60 * 10000000);
        center->OnApplicationPause(false);
        // Gives an unwanted request time to arrive. The wait that follows accepts a higher count,
        // so the exact comparison after the last frames is what catches one request too many.
        Frames(3);
        ASSERT_TRUE(FramesUntil([&] { return UnitAnswers() >= c.answers; }));
        Frames(3);
        EXPECT_EQ(UnitAnswers(), c.answers) << c.minutes;
    }
}

}  // namespace
}  // namespace Tarq::Service::AdCore
