/*
 * Creates groups of start-up classes by name through the service registry and checks what they
 * wired, logged or counted. The fixture empties the registry, registers the classes and adds a
 * plain update manager; a test then passes a list of names and a new object to
 * ServiceInitializer::Initialize and gets the made objects back by type. The remote configuration
 * is a fake owned by the fixture, reached through the RemoteConfigHost hooks once a test calls
 * InstallRemote. Tests raise its fetch signal by hand to play a completed fetch.
 */
#include "services/StartupInitializers.h"

#include "framework/ServiceInitializer.h"
#include "framework/TestSupport.h"
#include "framework/Versions.h"
#include "services/ExternalActivity.h"

namespace {

using namespace Tarq;

// Keeps the provider handed to Init and counts the reads, so a test can tell whether the
// configuration was reached and how often. Unless a test sets value, custom_dpi is answered as a
// key that has none.
class FakeRemoteConfig : public IRemoteConfig {
public:
    void Init(std::shared_ptr<Service::Configs::IConfigDataProvider> p) override { provider = std::move(p); }
    Engine::Signal<>& OnFetchComplete() override { return fetch; }
    std::optional<nlohmann::ordered_json> GetObjectValue(const std::string& key) override {
        // Counted whatever the key is, so the exact totals below also show that no other object
        // value was asked for.
        ++reads;
        return key == "custom_dpi" ? value : std::nullopt;
    }
    std::shared_ptr<Service::Configs::IConfigDataProvider> provider;
    Engine::Signal<> fetch;
    std::optional<nlohmann::ordered_json> value;
    int reads = 0;
};

// The menus layer's update manager stands in the start-up group; here a plain one takes its name.
class FakeUpdateManager : public Service::IUpdateManager {
public:
    Service::RequestUpdateEvent& NetworkAvailable() override { return events[0]; }
    Service::RequestUpdateEvent& HourPassed() override { return events[1]; }
    Service::RequestUpdateEvent& DayPassed() override { return events[2]; }
    Service::RequestUpdateEvent& BackgroundEntered() override { return events[3]; }
    Service::RequestUpdateEvent& ForegroundEnteredDefault() override { return events[4]; }
    Service::RequestUpdateEvent& ForegroundEnteredAfterDefaultDeltaTime() override { return events[5]; }
    Engine::TimeSpan ForegroundEnteredDefaultDeltaTime() const override { return {}; }
    void SetForegroundEnteredDefaultDeltaTime(Engine::TimeSpan) override {}
    void SubscribeToForegroundEnteredAfterCustomDeltaTime(Service::RequestUpdateEventHandler, Engine::TimeSpan) override {}
    void UnsubscribeFromForegroundEnteredAfterCustomDeltaTime(const Service::RequestUpdateEventHandler&,
                                                              Engine::TimeSpan) override {}
    // One slot for each event accessor: a handler count on DayPassed (slot 2) is not mixed with
    // subscriptions to the others.
    Service::RequestUpdateEvent events[6];
};

class StartupInitializersTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
        ServiceInitializer::ResetForTesting();
        RegisterStartupInitializers();
        ServiceInitializer::RegisterClass<FakeUpdateManager>("Tarq.Service.UpdateManager");
    }
    void TearDown() override {
        // Both hooks capture the fixture, so they are cleared while it is still alive.
        RemoteConfigHost::ResetForTesting();
        ServiceInitializer::ResetForTesting();
        EngineTest::TearDown();
    }
    FakeRemoteConfig remote;
    bool created = false;
    void InstallRemote() {
        // HasInstance answers false until Instance has been called once, like a singleton made on
        // first use. This is what lets the order of the configuration and the density updater show
        // in a test.
        RemoteConfigHost::Instance = [this] {
            created = true;
            return &remote;
        };
        RemoteConfigHost::HasInstance = [this] { return created; };
    }
};

TEST_F(StartupInitializersTest, TheGroupRunsInOrderAndWiresTheRemoteConfiguration) {
    InstallRemote();
    // Checked name by name first, so that an unregistered class is reported by its name and not by
    // a later effect of its absence.
    for (auto& name : StartupInitializerOrder()) EXPECT_TRUE(ServiceInitializer::IsClassValid(name)) << name;
    auto& root = Engine::GameObject::Create("services");
    ServiceInitializer::Initialize(StartupInitializerOrder(), root);
    auto* config = ServiceInitializer::Instance<ConfigInitializer>();
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->ConfigDataProvider(), nullptr);
    EXPECT_EQ(remote.provider, config->ConfigDataProvider());
    // The update manager came first: the provider refetches at each of its day events.
    auto* updates = ServiceInitializer::Instance<Service::IUpdateManager>();
    ASSERT_NE(updates, nullptr);
    EXPECT_EQ(updates->DayPassed().Handlers().size(), 1u);
    EXPECT_EQ(remote.reads, 1);  // the dpi updater read "custom_dpi" once at once
    remote.fetch.Raise();
    // The updater stays subscribed after its first read: one completed fetch takes the count from
    // 1 to 2.
    EXPECT_EQ(remote.reads, 2);
    EXPECT_FALSE(log.HasError("DeviceDPIUpdater should be initialized after RemoteConfig"));
    EXPECT_EQ(AutoRotationInitializer::orientation.empty(), false);
    // The counter is static and is not reset between tests, so only a lower bound holds when other
    // tests ran in the same process.
    EXPECT_GE(SocialSdkInitializer::activations, 1);
}

TEST_F(StartupInitializersTest, DpiUpdaterBeforeTheConfigurationLogsItsOrderError) {
    InstallRemote();
    auto& root = Engine::GameObject::Create("services");
    // The updater is deliberately listed first; the configuration that follows comes too late for
    // it.
    ServiceInitializer::Initialize({"Tarq.DeviceDPIUpdater", "Tarq.Service.Core.BaseServiceStates", "Tarq.ConfigInitializer"}, root);
    EXPECT_TRUE(log.HasError("DeviceDPIUpdater should be initialized after RemoteConfig"));
    remote.fetch.Raise();
    // Still 0 after a completed fetch: an updater made too early neither reads at once nor
    // subscribes for later.
    EXPECT_EQ(remote.reads, 0);
}

TEST_F(StartupInitializersTest, CustomDpiThatIsNoNumberResetsNothing) {
    InstallRemote();
    // Set before Initialize, because the updater reads the value while it is being created. The
    // text "wide" stands where a number is expected.
    remote.value = nlohmann::ordered_json::parse(R"({"Pixel": "wide"})");
    auto& root = Engine::GameObject::Create("services");
    ServiceInitializer::Initialize({"Tarq.Service.Core.BaseServiceStates", "Tarq.ConfigInitializer", "Tarq.DeviceDPIUpdater"}, root);
    bool found = false;
    // Finding the prefix at position 0 means the line starts with it; the exception's own text
    // after it is left open.
    for (auto& line : log.infos) found |= line.rfind("DeviceDPIUpdater receive custom dpi with exception: ", 0) == 0;
    EXPECT_TRUE(found);
}

TEST_F(StartupInitializersTest, ShortcutsOfOtherPackagesAreIgnored) {
    auto& root = Engine::GameObject::Create("services");
    ServiceInitializer::Initialize({"Tarq.ShortcutInitializer"}, root);
    auto* shortcuts = ServiceInitializer::Instance<ShortcutInitializer>();
    ASSERT_NE(shortcuts, nullptr);
    std::vector<std::string> received;
    auto c = shortcuts->ShortcutReceived.Subscribe([&](const std::string& t) { received.push_back(t); });
    ExternalActivity::Instance()->ShortcutCallAccepted(R"({"type":"com.other.app.search"})");
    // The pieces join to {"type":"<bundle id>.search"}, a type that begins with the application's
    // own id.
    ExternalActivity::Instance()->ShortcutCallAccepted(R"({"type":")" + Versions::BundleId() + R"(.search"})");
    EXPECT_TRUE(log.HasInfo("OnShortcutActivated: com.other.app.search"));
    // Both types were accepted and the foreign one was even logged, but only the application's own
    // reached the signal.
    EXPECT_EQ(received, std::vector<std::string>{Versions::BundleId() + ".search"});
    shortcuts->CheckShortcut();
    // The shortcut is kept after its first delivery, so CheckShortcut raises it again and the
    // count goes from 1 to 2.
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(StartupInitializersTest, InertFacades) {
    auto* external = ExternalActivity::Instance();
    std::vector<std::string> got;
    auto a = external->Subscribe(ExternalActivity::Type::Shortcut, [&](const std::string& t) { got.push_back(t); });
    auto b = external->Subscribe(ExternalActivity::Type::Shortcut, [&](const std::string& t) { got.push_back(t + "2"); });
    // Two subscribers to one type share a single registration.
    EXPECT_EQ(external->registrations[ExternalActivity::Type::Shortcut], 1);
    external->ShortcutCallAccepted(R"({"type":"x"})");
    // An empty type, a number as type and a text that is not JSON: none reaches a subscriber, and
    // together they log the two errors expected below.
    external->ShortcutCallAccepted(R"({"type":""})");
    external->ShortcutCallAccepted(R"({"type":5})");
    external->ShortcutCallAccepted("not json");
    EXPECT_EQ(got, (std::vector<std::string>{"x", "x2"}));
    EXPECT_TRUE(log.HasError("ExternalActivity.ShortcutCallAccepted: can't parse type"));
    EXPECT_TRUE(log.HasError("ExternalActivity.ShortcutCallAccepted: can't parse userInfo"));

    std::optional<AppTracking::AuthorizationStatus> status;
    AppTracking::RequestStatus([&](auto s) { status = s; });
    // The answer must not come inside the call; it arrives with the next frame.
    EXPECT_FALSE(status);
    Frames(1);
    EXPECT_EQ(status, AppTracking::AuthorizationStatus::NotDetermined);
    EXPECT_FALSE(AppTracking::IsAvailable());
    EXPECT_FALSE(Spotlight::Instance()->CheckAvailability(nullptr));
    // The count is shared by the whole process, so the test compares it with its earlier value and
    // not with a fixed number.
    int before = FeedbackEngine::VibrationCount();
    FeedbackEngine::Feedback();
    EXPECT_EQ(FeedbackEngine::VibrationCount(), before + 1);
}

}  // namespace
