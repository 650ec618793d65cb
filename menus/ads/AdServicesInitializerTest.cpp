/*
 * Drives the consent sequence and the SDK start through scripted SDKs, then checks the steps
 * taken, the log and what reached the Initialized signal. ScriptedConsent plays both the consent
 * SDK and its form and records the steps, while CountingSdk counts the starts. Both answer inside
 * the call, so the one thing to wait for is the start queued on the main thread, which Run covers
 * with two frames. The looped cases call Fresh first, so steps, statuses and errors do not carry
 * over. The last test ties the sequence to an interstitial source that waits for it.
 */
#include "menus/ads/AdServicesInitializer.h"

#include <gtest/gtest.h>

#include <deque>

#include "framework/ServiceInitializer.h"
#include "framework/TestSupport.h"
#include "menus/ads/NetworkInterstitialAd.h"
#include "menus/ads/testing/ScriptedAdNetwork.h"

namespace {

using namespace Tarq;
using namespace Tarq::Service::Ads;
using Status = IConsentSdk::ConsentStatus;

// Answers each step at once, in the order the test wrote: statuses read after each form load,
// and an error at the step named in failAt.
class ScriptedConsent : public IConsentSdk, public IConsentForm, public std::enable_shared_from_this<ScriptedConsent> {
public:
    void RequestConsentInfoUpdate(bool underAge, std::function<void(const std::optional<Error>&)> updated) override {
        steps.push_back("update");
        EXPECT_FALSE(underAge);
        updated(failAt == "update" ? std::optional<Error>(Error{3, "offline"}) : std::nullopt);
    }
    bool IsConsentFormAvailable() override { return formAvailable; }
    // Each load takes the next scripted status, and once the list is empty the last one stays.
    // With Required, Required, Obtained the first two loads lead to a show and the third ends the
    // loop. A list ending in Required needs a scripted failure, because the calls are synchronous
    // and would otherwise recurse without end.
    void LoadConsentForm(std::function<void(std::shared_ptr<IConsentForm>, const std::optional<Error>&)> loaded) override {
        steps.push_back("load");
        if (!statuses.empty()) {
            status = statuses.front();
            statuses.pop_front();
        }
        if (failAt == "load") return loaded(nullptr, Error{5, "no form"});
        // The form is this same object; shared_from_this needs a shared_ptr owner, so it has to be
        // created with make_shared, as in Fresh.
        loaded(shared_from_this(), std::nullopt);
    }
    Status GetConsentStatus() override { return status; }
    void Show(std::function<void(const std::optional<ConsentError>&)> dismissed) override {
        steps.push_back("show");
        dismissed(failAt == "show" ? std::optional<ConsentError>(ConsentError{7, "closed by system"}) : std::nullopt);
    }
    std::vector<std::string> steps;
    std::deque<Status> statuses;
    Status status = Status::Unknown;
    bool formAvailable = true;
    std::string failAt;
};

class CountingSdk : public IAdServicesSdk {
public:
    // The recorded flag starts as false, so a true value later proves that the call was made.
    void SetRaiseAdEventsOnMainThread(bool on) override { mainThread = on; }
    void Initialize(std::function<void(const std::string&)> started) override {
        ++starts;
        started("Ready");
    }
    bool mainThread = false;
    int starts = 0;
};

class AdServicesInitializerTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
        Fresh();
    }
    // A new initializer over new scripted SDKs.
    void Fresh() {
        consent = std::make_shared<ScriptedConsent>();
        sdk = std::make_shared<CountingSdk>();
        statuses.clear();
        // The log outlives the initializer, and the error test compares the whole list, so errors
        // of the previous case have to go.
        log.errors.clear();
        initializer = std::make_unique<AdServicesInitializer>();
        initializer->consentSdk = consent;
        initializer->adServicesSdk = sdk;
        // Subscribed before Run, since the start status is raised during it.
        connection = initializer->Initialized().Subscribe([this](const std::string& status) { statuses.push_back(status); });
    }
    void Run() {
        initializer->Initialize();
        Frames(2);
    }
    std::unique_ptr<AdServicesInitializer> initializer;
    std::shared_ptr<ScriptedConsent> consent;
    std::shared_ptr<CountingSdk> sdk;
    std::vector<std::string> statuses;
    Engine::Connection connection;
};

TEST_F(AdServicesInitializerTest, TheConsentOrdersEndInOneStart) {
    struct Case {
        bool formAvailable;
        std::deque<Status> statuses;
        std::vector<std::string> steps;
    };
    // Without a form the status is not read and no load happens; Obtained on the first load skips
    // the show; two Required answers give two shows and three loads.
    for (const Case& c : {Case{false, {}, {"update"}},
                          Case{true, {Status::Obtained}, {"update", "load"}},
                          Case{true, {Status::Required, Status::Required, Status::Obtained},
                               {"update", "load", "show", "load", "show", "load"}}}) {
        Fresh();
        consent->formAvailable = c.formAvailable;
        consent->statuses = c.statuses;
        EXPECT_FALSE(initializer->IsInitialized());
        Run();
        EXPECT_EQ(consent->steps, c.steps);
        EXPECT_TRUE(initializer->IsInitialized());
        EXPECT_EQ(sdk->starts, 1);
        EXPECT_TRUE(sdk->mainThread);
        EXPECT_EQ(statuses, (std::vector<std::string>{"Ready"}));
        EXPECT_TRUE(log.HasInfo("AdServicesInitializer.InitializeAds"));
        EXPECT_TRUE(log.HasInfo("AdServicesInitializer.IsInitialized"));
    }
}

TEST_F(AdServicesInitializerTest, AnErrorAtAnyStepStopsTheSequence) {
    struct Case {
        std::string failAt, line;
    };
    for (const Case& c : {Case{"update", "AdServicesInitializer.OnConsentInfoUpdated: 3: offline"},
                          Case{"load", "AdServicesInitializer.OnLoadConsentForm: 5: no form"},
                          Case{"show", "AdServicesInitializer.OnShowForm: 7: closed by system"}}) {
        Fresh();
        consent->failAt = c.failAt;
        // One status serves the three cases: a failed update never reads it, a failed load has
        // already taken it, and the show is reached because it is Required.
        consent->statuses = {Status::Required};
        Run();
        EXPECT_EQ(log.errors, (std::vector<std::string>{c.line}));
        EXPECT_FALSE(initializer->IsInitialized());
        EXPECT_TRUE(statuses.empty());
        EXPECT_EQ(sdk->starts, 0);
    }
}

TEST_F(AdServicesInitializerTest, AnAdServicesSourceLoadsOnceTheSdkHasStarted) {
    auto network = std::make_shared<Service::Ads::Testing::ScriptedAdNetwork>();
    AdNetworks::SetNetwork(AdNetworkKind::AdServices, network);
    ServiceInitializer::RegisterInstance(initializer.get());
    AdServicesInterstitialAd source("g-1");
    source.LoadAd();
    // Before the SDK start the load is held back and does not count as requested. The same LoadAd
    // call reaches the network during Run, without a second call.
    EXPECT_TRUE(network->loads.empty());
    EXPECT_FALSE(source.IsRequested());
    consent->formAvailable = false;
    Run();
    EXPECT_EQ(network->loads, (std::vector<std::string>{"g-1"}));
    EXPECT_TRUE(source.IsPerforming());
    network->Answer("g-1", false, "no fill");
    // A failed load stays requested, not performing, until refreshed.
    EXPECT_TRUE(source.IsRequested());
    EXPECT_FALSE(source.IsPerforming());
    EXPECT_TRUE(log.HasError("AdServicesInterstitialAd: interstitial ad failed to load an g-1 with error : no fill"));
    source.Refresh();
    EXPECT_FALSE(source.IsRequested());
    // The fixture owns the initializer and destroys it later, so its raw pointer is unregistered
    // first.
    ServiceInitializer::UnregisterInstance(initializer.get());
    AdNetworks::ResetForTesting();
}

}  // namespace
