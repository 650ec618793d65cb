/*
 * Checks how a states provider computes, keeps and reports the values that describe the device to
 * the ad core: time zone offset, installed tags, excluded tags and ad units. Each test changes
 * process-wide state (local zone, app directory, configuration) or a delegate, calls Update, then
 * looks at the kept value and at a counter of raised events. The pattern behind most checks is
 * that a value is computed on first read, stays as it was until Update, and raises an event only
 * if Update finds it different. The last test covers the registration of the shared provider under
 * its interfaces.
 */
#include "menus/adcore/StatesProvider.h"

#include "engine/core/Config.h"
#include "engine/text/TimeZone.h"
#include "framework/ServiceInitializer.h"
#include "framework/TestSupport.h"
#include "menus/services/MenusServices.h"
#include "services/AppIds.h"

namespace {

using namespace Tarq::Service;
using AdCore::StatesProvider;
using Apps::AppIds;
using Apps::Json;
using Engine::TimeSpan;
using Engine::TimeZone;

// Both parts carry the sign: five and a half hours west is Fixed(-5, -30), which gives -300 - 30 =
// -330 minutes.
std::shared_ptr<const TimeZone> Fixed(int hours, int minutes) {
    return TimeZone::CreateCustomTimeZone("test", TimeSpan(hours, minutes, 0));
}

class StatesProviderTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Config::Reset();
        AppIds::ResetForTesting();
        Apps::AppInfo::ResetForTesting();
        // The third app has no adcoreId on purpose: it can be installed and still add no tag.
        LoadApps(R"([{"bundleId":"com.tarq.a","name":"a","platform":"android","marketId":"m.a","adcoreId":"tag-a"},
                     {"bundleId":"com.tarq.b","name":"b","platform":"android","marketId":"m.b","adcoreId":"tag-b"},
                     {"bundleId":"com.tarq.c","name":"c","platform":"android","marketId":"m.c"}])");
        // Subscribed before any value is read, so the counter also shows an event raised too
        // early.
        updated = provider.StatesUpdated().Subscribe([this] { ++raised; });
    }
    void TearDown() override {
        // The local zone, directory and configuration are shared by the whole process; left in
        // place they would leak into the next test.
        TimeZone::SetLocal(nullptr);
        AppIds::ResetForTesting();
        Apps::AppInfo::ResetForTesting();
        Engine::Config::Reset();
        Tarq::ServiceInitializer::ResetForTesting();
        EngineTest::TearDown();
    }
    static void LoadApps(const std::string& json) {
        AppIds::ResetForTesting();
        AppIds::Instance().LoadAppsInfo(Json::parse(json), false);
    }
    static void Installed(const std::string& packages) {
        // The package list has to be set first, because the preparation that follows works from
        // the configuration.
        Engine::Config::Set("InstalledPackages", packages);
        Apps::AppInfo::PrepareInstalledItems();
    }
    StatesProvider provider;
    int raised = 0;
    // Declared last and so destroyed first, while the provider and the counter its handler uses
    // still exist.
    Engine::Connection updated;
};

TEST_F(StatesProviderTest, TimeZoneOffsetIsSignedHoursAndMinutes) {
    struct Case {
        int hours, minutes, expected;
    } cases[] = {{-5, -30, -330}, {3, 0, 180}, {5, 45, 345}, {0, 0, 0}, {-3, -30, -210}, {14, 0, 840}, {-12, 0, -720}};
    for (auto& c : cases) {
        TimeZone::SetLocal(Fixed(c.hours, c.minutes));
        EXPECT_EQ(StatesProvider::CalculatedTimeZoneOffset(), c.expected) << c.hours << ":" << c.minutes;
    }
}

TEST_F(StatesProviderTest, TheOffsetIsKeptAndAChangeIsReportedOnlyWhenItHadBeenRead) {
    TimeZone::SetLocal(Fixed(5, 45));
    provider.Update();  // nothing read yet: nothing computed, nothing raised
    TimeZone::SetLocal(Fixed(3, 0));
    provider.Update();
    EXPECT_EQ(raised, 0);
    // The first read computes from the zone set at that moment, 3 × 60 = 180; the earlier 5:45
    // zone leaves no trace.
    EXPECT_EQ(provider.TimeZoneOffset(), 180);
    TimeZone::SetLocal(Fixed(-5, -30));
    EXPECT_EQ(provider.TimeZoneOffset(), 180) << "kept until Update";
    provider.Update();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(provider.TimeZoneOffset(), -330);
    provider.Update();
    EXPECT_EQ(raised, 1) << "no change, no event";
}

TEST_F(StatesProviderTest, InstalledTagsInDirectoryOrderComparedAsSets) {
    // The packages are listed as b, a, c while the expected tags are a, b: the order comes from
    // the directory, not from this list.
    Installed("com.tarq.b,com.tarq.a,com.tarq.c");
    EXPECT_EQ(provider.InstalledApps(), (std::vector<std::string>{"tag-a", "tag-b"})) << "an app without a tag adds none";
    // The directory comes back in another order: the same set, no event, the kept order stays.
    LoadApps(R"([{"bundleId":"com.tarq.b","name":"b","platform":"android","marketId":"m.b","adcoreId":"tag-b"},
                 {"bundleId":"com.tarq.a","name":"a","platform":"android","marketId":"m.a","adcoreId":"tag-a"}])");
    provider.Update();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(provider.InstalledApps(), (std::vector<std::string>{"tag-a", "tag-b"}));
    // One app is gone: a change.
    Installed("com.tarq.b");
    provider.Update();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(provider.InstalledApps(), std::vector<std::string>{"tag-b"});
}

TEST_F(StatesProviderTest, DelegatesSupplyExcludedTagsAndAdUnits) {
    EXPECT_TRUE(provider.AdUnitIds().empty());
    EXPECT_TRUE(provider.ExcludedAdTags().empty());  // read (and kept) without a delegate
    std::vector<std::string> excluded{"x", "y"};
    // Captures by reference, so later assignments to the local vector are what the provider
    // receives at its next Update.
    provider.GetExcludedAdTags = [&] { return excluded; };
    provider.GetAdUnitIds = [] { return std::vector<std::string>{"menu", "launch", "search"}; };
    // The ad units appear without an Update although an empty list was read before: unlike the
    // excluded tags, they are not kept.
    EXPECT_EQ(provider.AdUnitIds(), (std::vector<std::string>{"menu", "launch", "search"}));
    provider.Update();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(provider.ExcludedAdTags(), excluded);
    excluded = {"y", "x", "x"};
    provider.Update();
    EXPECT_EQ(raised, 1) << "order and repeats do not count";
    // Several changes at once raise one event.
    excluded = {"z"};
    // The offset is read at 60 minutes so that it counts as known; only then can the move to 120
    // be a change alongside the new excluded tag.
    TimeZone::SetLocal(Fixed(1, 0));
    (void)provider.TimeZoneOffset();
    TimeZone::SetLocal(Fixed(2, 0));
    provider.Update();
    EXPECT_EQ(raised, 2);
}

TEST_F(StatesProviderTest, RegisteredAsTheServiceStates) {
    // Clears what earlier code may have registered, so the lookups below can only find what this
    // registration supplies.
    Tarq::ServiceInitializer::ResetForTesting();
    RegisterMenusServices();
    auto* states = Tarq::ServiceInitializer::Instance<Core::IServiceStates>();
    ASSERT_NE(states, nullptr);
    // The cast turns the provider's pointer into the interface's own pointer, since a base
    // subobject may lie at another address than the whole object.
    EXPECT_EQ(states, static_cast<Core::IServiceStates*>(MenusStatesProvider().get()));
    auto* base = Tarq::ServiceInitializer::Instance<Core::IBaseServiceStates>();
    EXPECT_EQ(base, static_cast<Core::IBaseServiceStates*>(states));
    EXPECT_EQ(Tarq::ServiceInitializer::Instance<AdCore::IStatesProvider>(), MenusStatesProvider().get());
}

}  // namespace
