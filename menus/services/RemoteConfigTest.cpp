/*
 * Tests the remote configuration from its files, provider answers and links through to the values
 * read, and then the screen density updater that depends on it. The fake provider plays the
 * server, a scratch folder plays the packaged assets, and recorded analytics events count the
 * variant draws. Restart makes a new run over the same files and settings, which shows what
 * outlives the process. The last fixture runs the real start-up services on top of the same
 * set-up.
 */
#include "menus/services/RemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/FrameLoop.h"
#include "engine/math/Random.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SettingsStore.h"
#include "framework/Device.h"
#include "framework/Paths.h"
#include "framework/ServiceInitializer.h"
#include "framework/TestSupport.h"
#include "framework/Utils.h"
#include "framework/UtilsDisplay.h"
#include "framework/testing/RecordingAnalytics.h"
#include "menus/services/MenusServices.h"
#include "services/OpenURLManager.h"
#include "services/StartupInitializers.h"

namespace {

using namespace Tarq;
using namespace Tarq::Service;
using J = ConfigJson;

class FakeProvider : public Configs::IConfigDataProvider {
public:
    // An unknown tag gives nullopt, which RemoteConfig takes as "no answer yet".
    std::optional<J> Data(const std::string& tag) override {
        auto it = data.find(tag);
        return it == data.end() ? std::nullopt : std::optional<J>(it->second);
    }
    Engine::Signal<const std::string&>& DataFetchCompleted() override { return fetched; }
    // The data is stored before the signal is raised, because the signal carries only the tag and
    // RemoteConfig calls Data from inside the handler. A test that writes to data directly gets an
    // answer that arrived without an event.
    void Answer(const std::string& tag, J value) {
        data[tag] = std::move(value);
        fetched.Raise(tag);
    }
    std::map<std::string, J> data;
    Engine::Signal<const std::string&> fetched;
};

class RemoteConfigTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
        packaged = Testing::ScratchFolder("rc-packaged");
        // PackagedPath prefers this folder over the engine's. TearDown clears it again, as it is a
        // static that would carry over into other tests.
        Paths::StreamingAssetsPath = packaged;
        recorder = Testing::RecordingAnalytics::Install();
    }
    void TearDown() override {
        Paths::StreamingAssetsPath.clear();
        EngineTest::TearDown();
    }
    void Package(const std::string& text) { std::ofstream(packaged + "/remote_config.json") << text; }
    // The counter subscribes before Init, so a load that happens inside Init is counted too.
    RemoteConfig& Start() {
        auto* config = RemoteConfig::Instance();
        fetches = config->OnFetchComplete().Subscribe([this] { ++fetched; });
        config->Init(provider);
        return *config;
    }
    void Link(const std::string& url) {
        OpenURLManager::OnOpenedByURL(url, std::nullopt);
        // The frames give the link manager time to pass the link to its subscribers.
        Frames(2);
    }
    // An option of one version whose variants have these weights; variant i has the value i.
    static J Option(const std::string& version, const std::vector<J>& weights) {
        J variants = J::array();
        for (size_t i = 0; i < weights.size(); ++i) {
            J v = {{"variant_value", static_cast<int>(i)}};
            // A discarded JSON value in the list means "leave variant_weight out", which differs
            // from a null weight: the first counts as 1/n, the second as 0.
            if (!weights[i].is_discarded()) v["variant_weight"] = weights[i];
            variants.push_back(v);
        }
        return {{"version", version}, {"variants", variants}};
    }
    size_t Draws() const { return recorder->Of("RemoteConfig").size(); }
    // A new run over the same folders.
    void Restart() {
        // The connection belongs to the old run's signal, so it is dropped before the singletons
        // are reset; the next Start subscribes to the new instance.
        fetches.reset();
        Engine::FrameLoop::Reset();
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        recorder = Testing::RecordingAnalytics::Install();
    }

    std::string packaged;
    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    std::shared_ptr<Testing::RecordingAnalytics> recorder;
    Engine::Connection fetches;
    int fetched = 0;
};

TEST_F(RemoteConfigTest, WithoutAStoredOrPackagedFileNothingIsLoaded) {
    auto& config = Start();
    EXPECT_TRUE(log.HasInfo("RemoteConfig: create remote config"));
    EXPECT_TRUE(log.HasInfo("RemoteConfig: no file found"));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();  // no answer yet is no error
    EXPECT_FALSE(config.IsLoaded());
    EXPECT_EQ(config.GetValue<int32_t>("ads_panel_show_time"), 0);
    // With nothing loaded Read returns before it looks at overrides, so even a link's value is not
    // served.
    Link("zandrel://open/config/ads_panel_show_time=45");
    EXPECT_EQ(config.GetValue<int32_t>("ads_panel_show_time"), 0);
    EXPECT_FALSE(config.GetObjectValue("custom_dpi"));
    EXPECT_EQ(Draws(), 0u);
}

TEST_F(RemoteConfigTest, PackagedCopySeedsTheStoreAndAnswersReplaceIt) {
    Package(R"({"gallery_cdn":{"version":"1","variants":[{"variant_value":"cdn-a"}]}})");
    auto& config = Start();
    // The seeded file was loaded once. The provider had no answer at that point, so Init did not
    // load a second time.
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(config.GetValue<std::string>("gallery_cdn"), "cdn-a");
    EXPECT_EQ(Utils::ReadAllText(RemoteConfig::ConfigPath()),
              R"({"gallery_cdn":{"version":"1","variants":[{"variant_value":"cdn-a"}]}})");
    // An answer under another tag is neither stored nor announced.
    provider->Answer("rateConfig", J::object());
    EXPECT_EQ(fetched, 1);
    const J answer = {{"gallery_cdn", {{"version", "2"}, {"variants", {{{"variant_value", "cdn-b"}}}}}}};
    provider->Answer("config", answer);
    EXPECT_EQ(fetched, 2);
    EXPECT_EQ(config.GetValue<std::string>("gallery_cdn"), "cdn-b");
    // The text read of the layers below answers the same through the interface.
    IRemoteConfig& seenFromBelow = config;
    EXPECT_EQ(seenFromBelow.GetStringValue("gallery_cdn"), "cdn-b");
    // A key that the configuration lacks reads as nullopt through the optional form, where the
    // plain form would give an empty string.
    EXPECT_EQ(seenFromBelow.GetStringValue("galleryAuthKey"), std::nullopt);
    EXPECT_EQ(Utils::ReadAllText(RemoteConfig::ConfigPath()), answer.dump());
    // A next start reads the stored answer, not the packaged copy.
    Package("{}");
    // The provider object survives Restart and still holds its answer, so the new run receives it
    // in Init as well.
    Restart();
    EXPECT_EQ(Start().GetValue<std::string>("gallery_cdn"), "cdn-b");
}

// A packaged copy that would not load is not copied: a stored copy would fail at every start,
// even after the package was mended. Once the package is mended, the next start takes it.
TEST_F(RemoteConfigTest, APackagedCopyThatDoesNotParseIsNotCopied) {
    // Three ways to fail: text that breaks off, valid JSON that is an array, and nesting beyond
    // the parser's depth limit.
    const std::vector<std::string> unloadable = {R"({"k":)", "[1, 2]",
                                                 std::string(100000, '[') + std::string(100000, ']')};
    for (const std::string& bad : unloadable) {
        Package(bad);
        auto& config = Start();
        EXPECT_FALSE(config.IsLoaded());
        EXPECT_FALSE(std::filesystem::exists(RemoteConfig::ConfigPath())) << bad.substr(0, 10);
        EXPECT_TRUE(log.HasError("RemoteConfig.LoadConfig: Can't parse the packaged file " + packaged +
                                 "/remote_config.json; it is not copied"));
        // Each round needs a new instance that tries the seeding again; as no file was written,
        // the next packaged text is the one it looks at.
        Restart();
    }
    Package(R"({"k":{"version":"1","variants":[{"variant_value":7}]}})");
    EXPECT_EQ(Start().GetValue<int32_t>("k"), 7);
    EXPECT_TRUE(std::filesystem::exists(RemoteConfig::ConfigPath()));
}

TEST_F(RemoteConfigTest, AnAnswerThatIsNoObjectReplacesTheFileAndUnloads) {
    Package(R"({"k":{"variants":[{"variant_value":1}]}})");
    auto& config = Start();
    ASSERT_TRUE(config.IsLoaded());
    // Only null is turned away before the write. An array is written and then fails to load, so
    // the file is replaced and the memory copy is cleared.
    provider->Answer("config", J::array({1, 2}));
    EXPECT_EQ(Utils::ReadAllText(RemoteConfig::ConfigPath()), "[1,2]");
    EXPECT_TRUE(log.HasError("RemoteConfig.LoadConfig: Can't parse file"));
    EXPECT_FALSE(config.IsLoaded());
    EXPECT_EQ(config.GetValue<int32_t>("k"), 0);
    // Null stops in ParseConfig, before the file is touched.
    provider->Answer("config", nullptr);
    EXPECT_TRUE(log.HasError("RemoteConfig.ParseConfig(): json is NULL"));
}

TEST_F(RemoteConfigTest, AnAnswerThatCameBeforeInitIsTaken) {
    // No event is raised here, so the value can only come from the check at the end of Init.
    provider->data["config"] = {{"k", {{"variants", {{{"variant_value", 7}}}}}}};
    EXPECT_EQ(Start().GetValue<int32_t>("k"), 7);
}

TEST_F(RemoteConfigTest, WeightsDecideTheDrawAndTheChoiceIsKeptPerVersion) {
    const J missing = J(J::value_t::discarded);
    struct Case {
        const char* name;
        std::vector<J> weights;
        int expected;  // -1: by the random number
    };
    // In "both zero" each weight is skipped and the fallback to index 0 decides. In "negative
    // never wins" the sum is 0, so 0 is drawn; -1 is skipped, the running total becomes 1, and
    // index 1 wins. In the others one variant has the whole weight. Each case is used for two
    // options, so that it is drawn twice.
    const Case cases[] = {{"one and zero", {J(1), J(0)}, 0},
                          {"both zero", {J(0), J(0)}, 0},
                          {"true is one", {J(true), J(0)}, 0},
                          {"null is zero", {J(nullptr), J(1)}, 1},
                          {"negative never wins", {J(-1), J(1)}, 1},
                          {"text holding a number", {J(0), J("0.5")}, 1}};
    J options = J::object();
    for (const Case& c : cases)
        for (int v = 0; v < 2; ++v) options[std::string(c.name) + std::to_string(v)] = Option("1", c.weights);
    // A weight of 0.25 given as text, 1.5, and a missing weight (1/3): the number drawn in
    // [0, 2.0833] picks the first up to 0.25, the second up to 1.75, else the third.
    for (int seed = 1; seed <= 24; ++seed)
        options["seeded" + std::to_string(seed)] = Option("1", {J("0.25"), J(1.5), missing});
    // The unreadable weight becomes 1/2 and the other is 0, so the first variant has the whole
    // range and the result does not depend on the random number.
    options["abc"] = Option("1", {J("abc"), J(0)});
    provider->data["config"] = options;
    auto& config = Start();
    for (const Case& c : cases)
        for (int v = 0; v < 2; ++v) EXPECT_EQ(config.GetValue<int32_t>(c.name + std::to_string(v)), c.expected) << c.name;
    int won[3] = {};
    for (int seed = 1; seed <= 24; ++seed) {
        // The seed is set twice: once to learn the number that Range will give, and again so that
        // the read draws the same one. This holds as long as GetOption takes exactly one random
        // number per draw, over the same range.
        Engine::Random::InitState(seed);
        const float r = Engine::Random::Range(0.0f, 0.25f + 1.5f + 1.0f / 3);
        Engine::Random::InitState(seed);
        const int got = config.GetValue<int32_t>("seeded" + std::to_string(seed));
        EXPECT_EQ(got, r <= 0.25f ? 0 : r <= 1.75f ? 1 : 2) << r;
        // The clamp keeps a wrong result from indexing outside won; the expectation above has
        // already reported it.
        ++won[std::clamp(got, 0, 2)];
    }
    // Makes sure that the 24 seeds reached all three branches, or the comparison above would prove
    // less than it seems to.
    for (int count : won) EXPECT_GT(count, 0);
    // The weight that is no number counts as 1/n after an error.
    EXPECT_EQ(config.GetValue<int32_t>("abc"), 0);
    EXPECT_TRUE(log.HasError("Error converting weight abc. Using the default value."));
    // Each option drew once, was stored and reported; reading again draws nothing.
    const size_t draws = Draws();
    // Six cases twice, 24 seeded options and "abc" make 37 draws.
    EXPECT_EQ(draws, std::size(cases) * 2 + 24 + 1);
    EXPECT_EQ(config.GetValue<int32_t>("both zero0"), 0);
    EXPECT_EQ(Draws(), draws);
    // The key is built from the option "null is zero0" and its version "1".
    EXPECT_EQ(Engine::SettingsStore::Default().GetInt("config-null is zero0-1", -1), 1);
    EXPECT_TRUE(log.HasInfo("RemoteConfig: For optional value [null is zero0] the [1] key is selected."));
    const auto events = recorder->Of("RemoteConfig");
    EXPECT_NE(std::find(events.begin(), events.end(), Testing::RecordingAnalytics::Event{"RemoteConfig", "null is zero0", "1"}),
              events.end());
}

TEST_F(RemoteConfigTest, VersionsStoredIndicesAndEmptyVariants) {
    // Sends the whole configuration again with another version for "k"; a null argument would
    // leave the version out. The other three options stay the same in each answer.
    auto answer = [&](J versionOfK) {
        J k = {{"variants", {{{"variant_value", "a"}}, {{"variant_value", "b"}}}}};
        if (!versionOfK.is_null()) k["version"] = versionOfK;
        provider->Answer("config", {{"k", k},
                                    {"shrunk", {{"version", "x"}, {"variants", {{{"variant_value", 10}}, {{"variant_value", 11}}}}}},
                                    {"empty", {{"variants", J::array()}}},
                                    {"mixed", {{"variants", {5, {{"variant_value", 1}}}}}}});
    };
    auto& store = Engine::SettingsStore::Default();
    // Set before the first read, so "shrunk" counts as already drawn, with an index from a time
    // when its list was longer.
    store.SetInt("config-shrunk-x", 5);
    auto& config = Start();
    answer(J(2));  // a number is no version
    config.GetValue<std::string>("k");
    EXPECT_TRUE(store.HasKey("config-k-"));
    const size_t draws = Draws();
    // A numeric 3 is ignored just as 2 was, so both answers use the key "config-k-" and the first
    // draw is kept.
    answer(J(3));
    config.GetValue<std::string>("k");
    EXPECT_EQ(Draws(), draws);
    answer(J("2"));
    config.GetValue<std::string>("k");
    answer(J("3"));
    config.GetValue<std::string>("k");
    // Text versions count: "2" and "3" have keys of their own and cause one draw each.
    EXPECT_EQ(Draws(), draws + 2);
    EXPECT_TRUE(store.HasKey("config-k-2"));
    EXPECT_TRUE(store.HasKey("config-k-3"));
    // A stored index beyond a shortened list reads the last variant, with no new draw.
    EXPECT_EQ(config.GetValue<int32_t>("shrunk"), 11);
    EXPECT_EQ(store.GetInt("config-shrunk-x", -1), 5);
    EXPECT_EQ(config.GetValue<int32_t>("empty"), 0);
    // GetOption leaves before the draw when there are no entries, so nothing is stored for an
    // empty list.
    EXPECT_FALSE(store.HasKey("config-empty-"));
    // Entries that are no objects take no index.
    EXPECT_EQ(config.GetValue<int32_t>("mixed"), 1);
    // The two draws for "k" plus one for "mixed", whose single object entry still goes through the
    // draw; "shrunk" and "empty" added none.
    EXPECT_EQ(Draws(), draws + 3);
}

TEST_F(RemoteConfigTest, LinksOverrideForTheRestOfTheRun) {
    Package(R"({"ads_panel_show_time":{"variants":[{"variant_value":10}]},
                "flag":{"variants":[{"variant_value":true}]},
                "ads_config_json":{"version":"1","variants":[{"variant_value":["a"]},{"variant_value":["b"]}]}})");
    // Fixes the stored choice at the first variant, so the results below do not depend on a random
    // draw.
    Engine::SettingsStore::Default().SetInt("config-ads_config_json-1", 0);
    auto& config = Start();
    Frames(1);  // the subscription to the link manager takes effect
    const int before = fetched;
    // The prefix may stand anywhere in the link. The earlier "=" signs lie before "config/", so
    // the key is "ads_panel_show_time" and the value "45", which is converted from text to a
    // number.
    Link("zandrel://select?x=1&next=config/ads_panel_show_time=45");
    EXPECT_EQ(config.GetValue<int32_t>("ads_panel_show_time"), 45);
    EXPECT_EQ(fetched, before + 1);
    Link("zandrel://config/flag=1");
    // The override "1" is text that does not convert to a bool. The read logs the failure and
    // gives false; it does not fall back to the configured true.
    EXPECT_FALSE(config.GetValue<bool>("flag"));
    EXPECT_TRUE(log.HasError("RemoteConfig.GetValue: String '1' was not recognized as a valid Boolean."));
    // A variant override leaves the stored choice alone; one beyond the list falls back to it.
    Link("zandrel://abtest/ads_config_json=1");
    // Index 1 is the second variant, since indices start at 0.
    EXPECT_EQ(config.GetValue<Configs::JsonList>("ads_config_json").value, J::array({"b"}));
    EXPECT_EQ(Engine::SettingsStore::Default().GetInt("config-ads_config_json-1", -1), 0);
    Link("zandrel://abtest/ads_config_json=9");
    // Index 9 is outside the two entries, so the read goes on to the stored choice, 0, which is
    // the first variant.
    EXPECT_EQ(config.GetValue<Configs::JsonList>("ads_config_json").value, J::array({"a"}));
    // A link with both kinds sets the variant override only.
    Link("zandrel://x abtest/ads_config_json=1 config/gallery_cdn=elsewhere");
    // The packaged file has no such option and the second half of the link was not taken, so the
    // default comes back.
    EXPECT_EQ(config.GetValue<std::string>("gallery_cdn"), "");
    // The key runs to the last "=" of its run of non-blank characters.
    EXPECT_TRUE(config.OpenURLManagerOpenedByURL("app://config/a=b=c d=e"));
    EXPECT_EQ(config.GetValue<std::string>("a=b"), "c");
    // Links without an override are left to other subscribers, also very long ones.
    EXPECT_FALSE(config.OpenURLManagerOpenedByURL("zandrel://select/typeID=6&objectID=25544"));
    // A run of a million characters without "=" is passed over once, as the search goes on from
    // its end. In the next link the "=" stands before the prefix and nothing follows it, so there
    // is no match either.
    EXPECT_FALSE(config.OpenURLManagerOpenedByURL("zandrel://config/" + std::string(1 << 20, 'x')));
    EXPECT_FALSE(config.OpenURLManagerOpenedByURL("=abtest/"));
}

// Calls the filter directly with each component type: Service and Debug get the parameters, while
// Cloud and a foreign category get none.
TEST(RemoteConfigAnalyticsFilterTest, DrawsBecomeKeyAndValueForTheServiceAndDebugBackEnds) {
    RemoteConfigAnalyticsFilter filter;
    std::string category;
    EXPECT_FALSE(filter.ShouldSkipEvent(AnalyticsComponentType::Service, "RemoteConfig", "k"));
    auto p = filter.TuneParameters(AnalyticsComponentType::Debug, "RemoteConfig", "k", "1", category);
    ASSERT_TRUE(p);
    EXPECT_EQ(category, "RemoteConfig");
    EXPECT_EQ((*p)["Key"], "k");
    EXPECT_EQ((*p)["Value"], "1");
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Cloud, "RemoteConfig", "k", "1", category));
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Service, "Other", "k", "1", category));
    // An empty label still gives parameters, but without the "Value" entry.
    p = filter.TuneParameters(AnalyticsComponentType::Service, "RemoteConfig", "k", std::string(), category);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->count("Value"), 0u);
}

// The start-up group with the real remote configuration: the density updater after the
// configuration initializer applies "custom_dpi" at once and after each later fetch.
class DeviceDpiUpdaterTest : public RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        Engine::DeviceInfo::Reset();
        // The registry is emptied before the two registrations, so services left by another test
        // cannot take part.
        ServiceInitializer::ResetForTesting();
        RegisterStartupInitializers();
        RegisterMenusServices();
    }
    // Removes the services, the host hooks and the device values before the base fixture takes
    // down the engine they were used with.
    void TearDown() override {
        ServiceInitializer::ResetForTesting();
        RemoteConfigHost::ResetForTesting();
        Engine::DeviceInfo::Reset();
        RemoteConfigTest::TearDown();
    }
    void StartGroup() {
        auto& root = Engine::GameObject::Create("services");
        // The order matters: the configuration initializer stands before the density updater,
        // which logs an error when RemoteConfig is not there yet.
        ServiceInitializer::Initialize({"Tarq.Service.Core.BaseServiceStates", "Tarq.Service.UpdateManager",
                                        "Tarq.ConfigInitializer", "Tarq.DeviceDPIUpdater"},
                                       root);
    }
};

TEST_F(DeviceDpiUpdaterTest, CustomDpiResetsTheDpiAndThePixelScales) {
    Package(R"({"custom_dpi":{"version":"1","variants":[{"variant_value":{"Pixel 7":"420","Tablet":300.0}}]}})");
    Engine::DeviceInfo::SetDpi(96);
    EXPECT_EQ(Device::dpi(), 96);
    EXPECT_EQ(UtilsDisplay::PixelScale(0), 1);
    // Device keeps the first value it read, so the changed 480 stays unseen until something resets
    // it. That makes the step from 96 to 480 below a sign that the updater did its work.
    Engine::DeviceInfo::SetDpi(480);  // read again only after a reset
    EXPECT_EQ(Device::dpi(), 96);
    StartGroup();
    EXPECT_FALSE(log.HasError("DeviceDPIUpdater should be initialized after RemoteConfig"));
    EXPECT_EQ(Device::dpi(), 480);
    EXPECT_GT(UtilsDisplay::PixelScale(0), 1);
    // A later fetch (here a link's override) applies it again.
    Engine::DeviceInfo::SetDpi(240);
    // The key has nothing to do with the density: each accepted override raises OnFetchComplete,
    // and the updater acts on that. The direct call raises it at once, so no frames are needed.
    EXPECT_TRUE(RemoteConfig::Instance()->OpenURLManagerOpenedByURL("zandrel://config/other=1"));
    EXPECT_EQ(Device::dpi(), 240);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(DeviceDpiUpdaterTest, CustomDpiThatIsNoMapOfNumbersResetsNothing) {
    // An object whose text is no number, an array, and a bare number.
    for (const char* value : {R"({"Pixel 7":"wide"})", "[420]", "420"}) {
        Package(std::string(R"({"custom_dpi":{"variants":[{"variant_value":)") + value + "}]}}");
        // Without this the stored copy from the previous round would be read and the new packaged
        // text would go unused. On the first round there is no file, and remove then does nothing.
        std::filesystem::remove(RemoteConfig::ConfigPath());
        Restart();
        ServiceInitializer::ResetForTesting();
        RegisterStartupInitializers();
        RegisterMenusServices();
        Engine::DeviceInfo::SetDpi(96);
        // Clears the kept value so that 96 is read and kept now. If the updater reset it after the
        // change to 480, the last expectation of the round would see 480.
        Device::ResetDPI();
        EXPECT_EQ(Device::dpi(), 96);
        Engine::DeviceInfo::SetDpi(480);
        StartGroup();
        EXPECT_EQ(Device::dpi(), 96) << value;
    }
    bool logged = false;
    // The logs cover all three rounds together. One info line must come from the updater's own
    // conversion, and the error for [420] shows a value that had already failed inside GetValue.
    for (auto& line : log.infos) logged |= line.starts_with("DeviceDPIUpdater receive custom dpi with exception: ");
    EXPECT_TRUE(logged);
    EXPECT_TRUE(log.HasError("RemoteConfig.GetValue: Invalid cast to an object from [420]"));
}

}  // namespace
