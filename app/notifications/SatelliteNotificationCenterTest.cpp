// The pass reminders over the main scene's controller, the application's registry and the
// desktop notification service, with the device clock pinned after the packaged ISS's epoch:
// the payload, the quiet hours in several zones, the per-satellite allowances, the search spread
// over frames, the lead time and its change, the manual choices on disk, and a real run for the ISS.
#include "app/notifications/SatelliteNotificationCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <map>
#include <random>
#include <set>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/core/SkyCore.h"
#include "app/core/States.h"
#include "app/core/ZandrelObjects.h"
#include "app/core/testdata/SkyCoreFixture.h"
#include "app/testdata/ReferencePasses.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/testdata/FuzzInputs.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/Camera.h"
#include "engine/platform/SettingsStore.h"
#include "engine/text/TimeZone.h"
#include "framework/ServiceInitializer.h"
#include "math/AstronomyTimeZoneInfo.h"
#include "math/TimeUtils.h"
#include "satellites/Satellite.h"
#include "satellites/SatelliteAppearance.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/TimeManager.h"
#include "sky/TrajectoryManager.h"

namespace Tarq::Zandrel {
namespace {

namespace fs = std::filesystem;
using namespace AppTest;
using Sky::Appearance;
using Sky::SkyObjectType;
using Center = SatelliteNotificationCenter;
using N = Center::Notification;

constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC, hours after the packaged ISS's epoch
// The date of the tests with made-up passes: the notification service forgets reminders whose
// time has passed on the machine's own clock, so these stay well ahead of it.
const double Future = Tarq::TimeUtils::UTCtoJD(Engine::DateTime(2100, 1, 10, 12, 0, 0, Engine::DateTimeKind::Utc));
constexpr double Minute = 1.0 / 1440;
constexpr double Hour = 1.0 / 24;
constexpr int Other = 3597;  // OAO 2, of the test element sets

class TestObjects : public ZandrelObjects {
public:
    using ZandrelObjects::ZandrelObjects;
};

class SatelliteNotificationCenterTest : public SkyCoreTestBase<TestObjects> {
protected:
    void SetUp() override {
        SkyCoreTestBase::SetUp();
        Engine::NotificationCenter::Reset();
        Engine::NotificationCenter::SetPermission(Engine::NotificationCenter::PermissionStatus::Allowed);
        NotificationScript::ResetStaticsForTesting();
        Engine::NotificationCenter::SetClock([this] { return TimeUtils::JDToUTC(device); });
        Zone("UTC");
        Sky::Satellite_Appearance::Install();
        SetClock(Noon);
        RegisterObjects();
    }
    void TearDown() override {
        Sky::SkyObjectCalculator::SatellitePasses = {};
        Engine::TimeZone::SetLocal(nullptr);
        AstronomyTimeZoneInfo::ClearCachedData();
        Engine::NotificationCenter::Reset();
        SkyCoreTestBase::TearDown();
    }
    static void Zone(const std::string& id) {
        Engine::TimeZone::SetLocal(Engine::TimeZone::FindSystemTimeZoneById(id));
        AstronomyTimeZoneInfo::ClearCachedData();
    }
    void SetClock(double deviceJD) {
        device = deviceJD;
        Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([this] { return device; }, [] { return 0.0; }));
        Sky::TimeManager::Instance().SetJD(deviceJD);
    }
    // The controller made and the ISS delivered, at a real place.
    void Start(bool realPlace = true, bool delivered = true) {
        core = &Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
        core->mainCamera = &Engine::GameObject::Create("camera").AddComponent<Engine::Camera>();
        core->NowMode = false;
        core->JDspeed = 0;
        core->Create();
        ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr && (!delivered || !objects->Tracked().empty()); }));
        center = SkyCore::notificationCenter.get();
        ASSERT_NE(center, nullptr);
        if (realPlace) SkyCore::navigator->Observer().SetCurrentLocation(LocationService::Location(55, 83, 150));
    }
    // The sky's clock and the device's move to Future (reminders are of the sky's week; the
    // notification service keeps only those ahead of the machine's own clock).
    void ToFuture() {
        device = T0 = Future;
        Sky::TimeManager::Instance().SetJD(Future);
        Frames(1);
    }
    // Passes of each satellite handed out by the pass search in place of the propagator: those
    // that end after the window's start and rise before its end, at most the count asked.
    void Synthetic(std::map<int, std::vector<Appearance>> passes) {
        synthetic = std::move(passes);
        Sky::SkyObjectCalculator::SatellitePasses.Handles = [](const Sky::SkyObject& o, const Sky::INavigator&) {
            return o.type() == SkyObjectType::Satellite;
        };
        Sky::SkyObjectCalculator::SatellitePasses.GetAppearances =
            [this](Sky::SkyObject& o, const Sky::INavigator&, int count, double from, double to, double, double) {
                searches.push_back({o.id(), count, from, to});
                std::vector<Appearance> found;
                for (const auto& a : synthetic[o.id()])
                    if (a.set > from && a.rise < to && static_cast<int>(found.size()) < count) found.push_back(a);
                return found;
            };
        center->IsAppearanceVisible = [](Sky::Satellite&, const Appearance&) { return true; };
    }
    // n passes of 6 minutes from start, one every step days.
    static std::vector<Appearance> Every(double start, double step, int n) {
        std::vector<Appearance> list;
        for (int i = 0; i < n; ++i) list.emplace_back(start + i * step, start + i * step + 6 * Minute, start + i * step + 3 * Minute);
        return list;
    }
    // One automatic run to its end (about 30 frames a satellite).
    void Run() {
        center->UpdateSatelliteNotifications();
        Frames(120);
    }
    std::shared_ptr<Sky::Satellite> Satellite(int id) const {
        return objects->SkyObject<Sky::Satellite>(SkyObjectType::Satellite, id);
    }
    int CountOf(int id) const {
        int n = 0;
        for (const auto& s : center->ScheduledNotifications()) n += s.SatelliteId == id;
        return n;
    }
    // The service's reminders: pass → fire date.
    static std::vector<std::pair<N, double>> Reminders() {
        std::vector<std::pair<N, double>> list;
        for (const auto& local : NotificationScript::Instance()->ScheduledLocalNotifications())
            if (auto n = N::Parse(*local)) list.emplace_back(*n, TimeUtils::UTCtoJD(local->FireDate));
        return list;
    }

    struct Search {
        int id;
        int count;
        double from, to;
    };
    double device = Noon;
    double T0 = Noon;
    SkyCore* core = nullptr;
    Center* center = nullptr;
    std::map<int, std::vector<Appearance>> synthetic;
    std::vector<Search> searches;
};

TEST(SatelliteNotificationTest, ThePayloadIsCompactJsonWithDecimalPointsAndOnlyWellTypedEntriesParse) {
    const N n(25544, Appearance(2461373.0, 2461373.25, 2461373.125));
    EXPECT_EQ(n.ToString(), R"({"satelliteId":25544,"rise":2461373.0,"set":2461373.25,"max":2461373.125})");
    ASSERT_TRUE(N::Parse(n.ToString()));
    EXPECT_TRUE(*N::Parse(n.ToString()) == n);
    // Within 2e-5 day the same pass; beyond it, or another satellite, not.
    EXPECT_TRUE(N(25544, Appearance(2461373.00001, 2461373.25, 2461373.125)) == n);
    EXPECT_FALSE(N(25544, Appearance(2461373.0001, 2461373.25, 2461373.125)) == n);
    EXPECT_FALSE(N(3597, n.Appearance) == n);
    for (const char* bad : {R"({"satelliteId":25544,"rise":2461373,"set":2461373.25,"max":2461373.125})",
                            R"({"satelliteId":"25544","rise":2461373.0,"set":2461373.25,"max":2461373.125})",
                            R"({"satelliteId":25544.0,"rise":2461373.0,"set":2461373.25,"max":2461373.125})",
                            R"({"satelliteId":25544,"rise":2461373.0,"max":2461373.125})", R"([1,2])", "{", ""})
        EXPECT_FALSE(N::Parse(std::string(bad))) << bad;
}

TEST(SatelliteNotificationTest, QuietHoursAreJudgedOnTheLocalClockAtTheMaximum) {
    struct Case {
        double utcHour;
        float zone;
        bool allowed;
    };
    // 03:00 local in three zones is quiet; 23:00 and 07:00 are not; 23:30 and 06:30 are the edges.
    for (const Case c : {Case{13, -10, false}, Case{13, 14, false}, Case{3, 0, false}, Case{23, 0, true},
                         Case{7, 0, true}, Case{23.6, 0, false}, Case{6.4, 0, false}, Case{12, 0, true}, Case{20, 5.5f, false}}) {
        const double max = Noon - 0.5 + c.utcHour / 24;  // Noon - 0.5 is midnight UTC
        EXPECT_EQ(Center::CheckDoNotDisturb(max, -0.5f, 6.5f, c.zone), c.allowed) << c.utcHour << " UTC at " << c.zone;
    }
}

// A pass at 03:00 local time is never reminded of with the quiet hours on, in any zone; with them
// off it is.
TEST_F(SatelliteNotificationCenterTest, APassAtThreeInTheMorningIsQuietInEveryZone) {
    Start();
    ToFuture();
    for (const auto& [zone, offset] : std::vector<std::pair<std::string, double>>{
             {"Pacific/Honolulu", -10}, {"Pacific/Kiritimati", 14}, {"Asia/Novosibirsk", 7}}) {
        Zone(zone);
        // The next 03:00 local after a day, and a pass at 12:00 local the same day.
        const double midnightUtc = T0 + 0.5;
        const double three = midnightUtc + (3 - offset) / 24 + 1;
        Synthetic({{Iss, {Appearance(three - 3 * Minute, three + 3 * Minute, three),
                          Appearance(three + 9 * Hour - 3 * Minute, three + 9 * Hour + 3 * Minute, three + 9 * Hour)}}});
        States::isSilentModeNotificationsOn = true;
        Run();
        ASSERT_EQ(CountOf(Iss), 1) << zone;
        EXPECT_NEAR(center->ScheduledNotifications()[0].Appearance.max, three + 9 * Hour, 1e-9) << zone;
        States::isSilentModeNotificationsOn = false;
        Run();
        EXPECT_EQ(CountOf(Iss), 2) << zone;
    }
}

// The zone offset is the one in force at each pass, not the run's: a week that crosses the spring
// change to summer time judges the later passes an hour later.
TEST_F(SatelliteNotificationCenterTest, QuietHoursFollowADaylightSavingChangeWithinTheWeek) {
    Start();
    Zone("Europe/Berlin");
    device = TimeUtils::UTCtoJD(Engine::DateTime(2100, 3, 25, 12, 0, 0, Engine::DateTimeKind::Utc));
    Sky::TimeManager::Instance().SetJD(device);
    Frames(1);
    // 2100-03-29 05:00 UTC is 07:00 summer time (outside), but 06:00 by the winter offset of the run's start.
    const double max = TimeUtils::UTCtoJD(Engine::DateTime(2100, 3, 29, 5, 0, 0, Engine::DateTimeKind::Utc));
    ASSERT_EQ(TimeUtils::LocalZoneHour(device), 1);
    ASSERT_EQ(TimeUtils::LocalZoneHour(max), 2);
    Synthetic({{Iss, {Appearance(max - 3 * Minute, max + 3 * Minute, max)}}});
    Run();
    EXPECT_EQ(CountOf(Iss), 1);
    EXPECT_EQ(Reminders().size(), 1u);
}

TEST_F(SatelliteNotificationCenterTest, EightForTheIssThreeForAnotherAndExtrasUpToFifty) {
    Start();
    ToFuture();
    objects->Track(Satellite(Other));
    ASSERT_EQ(objects->Tracked().size(), 2u);
    ASSERT_EQ(objects->Tracked()[0]->id(), Iss);
    ASSERT_EQ(core->satelliteID, Iss);
    States::isSilentModeNotificationsOn = false;
    struct Case {
        int passes;
        int iss, other;
    };
    for (const Case c : {Case{30, 8 + 22, 3 + 17}, Case{20, 20, 20}}) {
        Synthetic({{Iss, Every(T0 + Hour, 0.2, c.passes)}, {Other, Every(T0 + 2 * Hour, 0.2, c.passes)}});
        Run();
        EXPECT_EQ(CountOf(Iss), c.iss) << c.passes;
        EXPECT_EQ(CountOf(Other), c.other) << c.passes;
        EXPECT_EQ(Reminders().size(), static_cast<size_t>(c.iss + c.other));
    }
    // The other's passes appended are its first ones.
    for (const auto& n : center->ScheduledNotifications())
        if (n.SatelliteId == Other) {
            EXPECT_LT(n.Appearance.rise, T0 + 2 * Hour + 20 * 0.2);
        }
}

TEST_F(SatelliteNotificationCenterTest, TheWeekIsSearchedInSixHourSegmentsOnePerFrameAndStopsAtThirtyTwo) {
    Start();
    ToFuture();
    States::isSilentModeNotificationsOn = false;
    Synthetic({{Iss, Every(T0 + Hour, 0.5, 6)}});
    searches.clear();
    center->UpdateSatelliteNotifications();
    Frames(1);  // the run starts
    EXPECT_TRUE(searches.empty());
    Frames(1);
    ASSERT_EQ(searches.size(), 1u);
    Frames(100);
    ASSERT_EQ(searches.size(), 28u);
    for (size_t k = 0; k < searches.size(); ++k) {
        EXPECT_EQ(searches[k].count, 6);
        EXPECT_NEAR(searches[k].from, T0 + k * 0.25, 1e-9);
        EXPECT_NEAR(searches[k].to - searches[k].from, 0.25, 1e-12);
    }
    // Six passes in every segment: 36 after six segments, and no seventh search.
    Synthetic({{Iss, Every(T0 + 0.01, 0.04, 200)}});
    searches.clear();
    Run();
    EXPECT_EQ(searches.size(), 6u);
}

TEST_F(SatelliteNotificationCenterTest, OfTwoRunsAskedInOneFrameOnlyTheLaterSchedules) {
    Start();
    ToFuture();
    States::isSilentModeNotificationsOn = false;
    Synthetic({{Iss, Every(T0 + Hour, 0.5, 4)}});
    Run();
    int scheduled = 0, canceled = 0;
    auto c = center->SubscriptionChanged.Subscribe(
        [&](Center*, int, const Appearance&, double, bool on, bool) { (on ? scheduled : canceled)++; });
    searches.clear();
    center->UpdateSatelliteNotifications();
    center->UpdateSatelliteNotifications();
    Frames(120);
    EXPECT_EQ(searches.size(), 28u);  // the earlier run searched nothing
    EXPECT_EQ(canceled, 4);
    EXPECT_EQ(scheduled, 4);
}

// A pass found by two segments is reminded of once, at its real rise minus the lead time; one
// rising sooner than the lead time gets none.
TEST_F(SatelliteNotificationCenterTest, RemindersComeAtTheRiseMinusTheLeadTime) {
    Zone("Asia/Novosibirsk");  // 21:40 local is 14:40 UTC
    Start();
    ToFuture();
    States::SetShortTimeDelay(15);
    States::isSilentModeNotificationsOn = false;
    const double rise = T0 + 2 * Hour + 40 * Minute;
    const double spanning = T0 + 6 * Hour - 2 * Minute;  // across the first segment's end
    Synthetic({{Iss, {Appearance(T0 + 10 * Minute, T0 + 16 * Minute, T0 + 13 * Minute),
                      Appearance(rise, rise + 6 * Minute, rise + 3 * Minute),
                      Appearance(spanning, spanning + 6 * Minute, spanning + 3 * Minute)}}});
    Run();
    const auto list = Reminders();
    ASSERT_EQ(list.size(), 2u);
    const Engine::DateTime local = TimeUtils::LocalDate(list[0].second);
    EXPECT_EQ(local.Hour() * 100 + local.Minute(), 2125);
    EXPECT_NEAR(list[1].second, spanning - 15 * Minute, 1.0 / 86400);
    // The body names the satellite and the local time of its rise.
    const auto& first = NotificationScript::Instance()->ScheduledLocalNotifications();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first[0]->AlertBody->find("ISS"), std::string::npos) << *first[0]->AlertBody;
    EXPECT_EQ(first[0]->Title, std::optional<std::string>("Zandrel"));
}

// Each scheduled reminder gets an information line with its date, time and zone on the device's
// clock, and its pass's rise in the same words, beside the AlertBody line as it was: in zones east
// and west of UTC and one half an hour off it (fixed offsets in January 2100), a pass whose rise
// falls on the next local day there, and a pass too soon for its lead time without a line.
struct InformationCase {
    const char* zone;
    std::vector<std::string> lines;
};

void PrintTo(const InformationCase& c, std::ostream* out) { *out << c.zone; }

class ReminderInformationTest : public SatelliteNotificationCenterTest,
                                public testing::WithParamInterface<InformationCase> {};

TEST_P(ReminderInformationTest, EachReminderGetsALineWithItsDateTimeAndZone) {
    const auto& c = GetParam();
    Zone(c.zone);
    Start();
    ToFuture();  // 2100-01-10 12:00 UTC
    States::SetShortTimeDelay(15);
    States::isSilentModeNotificationsOn = false;
    // Rising at 12:10 (too soon for a reminder 15 minutes ahead), 14:00 and 22:30 UTC.
    Synthetic({{Iss, {Appearance(T0 + 10 * Minute, T0 + 16 * Minute, T0 + 13 * Minute),
                      Appearance(T0 + 2 * Hour, T0 + 2 * Hour + 6 * Minute, T0 + 2 * Hour + 3 * Minute),
                      Appearance(T0 + 10.5 * Hour, T0 + 10.5 * Hour + 6 * Minute, T0 + 10.5 * Hour + 3 * Minute)}}});
    std::vector<std::string> lines, bodies;
    auto sub = Engine::Log::MessageReceived().Subscribe([&](Engine::LogLevel, const std::string& line) {
        if (line.rfind("SatelliteNotificationCenter: a reminder of ", 0) == 0) lines.push_back(line);
        if (line.rfind("AlertBody: ", 0) == 0) bodies.push_back(line);
    });
    Run();
    ASSERT_EQ(Reminders().size(), 2u);
    EXPECT_EQ(lines, c.lines);
    ASSERT_EQ(bodies.size(), 2u);
    for (const auto& body : bodies) EXPECT_EQ(body.rfind("AlertBody: ISS (ZARYA) rises at ", 0), 0u) << body;
}

INSTANTIATE_TEST_SUITE_P(
    InSeveralZones, ReminderInformationTest,
    testing::Values(
        InformationCase{"Asia/Tokyo",
                        {"SatelliteNotificationCenter: a reminder of ISS (ZARYA) at 2100-01-10 22:45 (UTC+09:00, "
                         "Asia/Tokyo) for its pass rising at 2100-01-10 23:00 (UTC+09:00, Asia/Tokyo)",
                         "SatelliteNotificationCenter: a reminder of ISS (ZARYA) at 2100-01-11 07:15 (UTC+09:00, "
                         "Asia/Tokyo) for its pass rising at 2100-01-11 07:30 (UTC+09:00, Asia/Tokyo)"}},
        InformationCase{"America/Los_Angeles",
                        {"SatelliteNotificationCenter: a reminder of ISS (ZARYA) at 2100-01-10 05:45 (UTC-08:00, "
                         "America/Los_Angeles) for its pass rising at 2100-01-10 06:00 (UTC-08:00, America/Los_Angeles)",
                         "SatelliteNotificationCenter: a reminder of ISS (ZARYA) at 2100-01-10 14:15 (UTC-08:00, "
                         "America/Los_Angeles) for its pass rising at 2100-01-10 14:30 (UTC-08:00, America/Los_Angeles)"}},
        InformationCase{"Asia/Kolkata",
                        {"SatelliteNotificationCenter: a reminder of ISS (ZARYA) at 2100-01-10 19:15 (UTC+05:30, "
                         "Asia/Kolkata) for its pass rising at 2100-01-10 19:30 (UTC+05:30, Asia/Kolkata)",
                         "SatelliteNotificationCenter: a reminder of ISS (ZARYA) at 2100-01-11 03:45 (UTC+05:30, "
                         "Asia/Kolkata) for its pass rising at 2100-01-11 04:00 (UTC+05:30, Asia/Kolkata)"}}),
    [](const auto& info) {
        std::string name = info.param.zone;
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    });

// The lead time from 15 to 30 minutes moves every reminder 15 minutes earlier; one whose new time
// has passed is dropped; another part's notification is left alone.
TEST_F(SatelliteNotificationCenterTest, ALongerLeadTimeMovesTheRemindersEarlier) {
    Start();
    ToFuture();
    States::SetShortTimeDelay(15);
    States::isSilentModeNotificationsOn = false;
    const double soon = T0 + 20 * Minute;
    Synthetic({{Iss, {Appearance(soon, soon + 6 * Minute, soon + 3 * Minute),
                      Appearance(T0 + 3 * Hour, T0 + 3.1 * Hour, T0 + 3.05 * Hour),
                      Appearance(T0 + 9 * Hour, T0 + 9.1 * Hour, T0 + 9.05 * Hour)}}});
    Run();
    const auto foreign = std::make_shared<NotificationScript::LocalNotification>(
        TimeUtils::JDToUTC(T0 + 5 * Hour), std::string("other"), std::string("t"),
        NotificationScript::LocalNotification::UserInfoMap{{"sat", "1"}});
    NotificationScript::Instance()->ScheduleLocalNotifications({foreign});
    const auto before = Reminders();
    ASSERT_EQ(before.size(), 3u);
    std::vector<std::pair<int, bool>> events;
    auto c = center->SubscriptionChanged.Subscribe(
        [&](Center*, int id, const Appearance&, double, bool on, bool) { events.emplace_back(id, on); });

    States::SetShortTimeDelay(30);
    const auto after = Reminders();
    ASSERT_EQ(after.size(), 2u);
    for (const auto& [n, fire] : after) EXPECT_NEAR(fire, n.Appearance.rise - 30 * Minute, 1.0 / 86400);
    EXPECT_FALSE(center->IsNotificationScheduled(before[0].first));
    EXPECT_TRUE(center->IsNotificationScheduled(after[0].first));
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{Iss, false}}));
    bool foreignKept = false;
    for (const auto& local : NotificationScript::Instance()->ScheduledLocalNotifications())
        if (local->AlertBody == std::optional<std::string>("other"))
            foreignKept = TimeUtils::UTCtoJD(local->FireDate) == TimeUtils::UTCtoJD(foreign->FireDate);
    EXPECT_TRUE(foreignKept);
}

// The user's choices outlive automatic runs and a restart; the file is written whole.
TEST_F(SatelliteNotificationCenterTest, ManualChoicesSurviveRunsAndANewCentre) {
    Start();
    ToFuture();
    States::isSilentModeNotificationsOn = false;
    const auto passes = Every(T0 + Hour, 0.5, 4);
    Synthetic({{Iss, passes}});
    Run();
    ASSERT_EQ(CountOf(Iss), 4);
    // Off: the second pass. On: a pass of a satellite the runs do not look at.
    const N off(Iss, passes[1]);
    const N on(Other, Appearance(T0 + 2 * Hour, T0 + 2.1 * Hour, T0 + 2.05 * Hour));
    center->CancelNotifications({off}, true);
    center->ScheduleNotifications({on}, true);
    Run();
    EXPECT_FALSE(center->IsNotificationScheduled(off));
    EXPECT_TRUE(center->IsNotificationScheduled(on));
    EXPECT_EQ(Reminders().size(), 4u);

    const std::string path = Center::CombineManualNotificationsPath();
    EXPECT_EQ(ReadBytes(path), "{\"Scheduled\":[" + on.ToString() + "],\"Canceled\":[" + off.ToString() + "]}");
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

    Center again;
    ASSERT_EQ(again.ManuallyScheduledNotifications().size(), 1u);
    EXPECT_TRUE(again.ManuallyScheduledNotifications()[0] == on);
    ASSERT_EQ(again.ManuallyCanceledNotifications().size(), 1u);
    EXPECT_TRUE(again.ManuallyCanceledNotifications()[0] == off);
    EXPECT_EQ(again.ScheduledNotifications().size(), 4u);  // read back from the service
}

// A pass the automatic run already scheduled is still marked when the user switches it on, so no
// later run or restart loses the choice; the choice reaches the file before the service.
TEST_F(SatelliteNotificationCenterTest, SwitchingOnAPassAlreadyScheduledMarksItManual) {
    Start();
    ToFuture();
    States::isSilentModeNotificationsOn = false;
    const auto passes = Every(T0 + Hour, 0.5, 2);
    Synthetic({{Iss, passes}});
    Run();
    ASSERT_EQ(CountOf(Iss), 2);
    const N first(Iss, passes[0]);
    center->ScheduleNotifications({first}, true);
    ASSERT_EQ(center->ManuallyScheduledNotifications().size(), 1u);
    EXPECT_TRUE(center->ManuallyScheduledNotifications()[0] == first);
    EXPECT_EQ(ReadBytes(Center::CombineManualNotificationsPath()),
              "{\"Scheduled\":[" + first.ToString() + "],\"Canceled\":[]}");
    EXPECT_EQ(Reminders().size(), 2u);
}

// A run killed after the manual file was written and before the service was told: the next
// centre brings the service to the file (a pass switched on is scheduled, one switched off goes).
TEST_F(SatelliteNotificationCenterTest, ANewCentreBringsTheServiceToTheManualChoices) {
    Start();
    ToFuture();
    States::isSilentModeNotificationsOn = false;
    const auto passes = Every(T0 + Hour, 0.5, 3);
    Synthetic({{Iss, passes}});
    Run();
    ASSERT_EQ(CountOf(Iss), 3);
    const N on(Other, Appearance(T0 + 2 * Hour, T0 + 2.1 * Hour, T0 + 2.05 * Hour)), off(Iss, passes[1]);
    WriteBytes(Center::CombineManualNotificationsPath(),
               "{\"Scheduled\":[" + on.ToString() + "],\"Canceled\":[" + off.ToString() + "]}");
    Center again;
    EXPECT_TRUE(again.IsNotificationScheduled(on));
    EXPECT_FALSE(again.IsNotificationScheduled(off));
    const auto reminders = Reminders();
    EXPECT_EQ(reminders.size(), 3u);
    EXPECT_TRUE(std::any_of(reminders.begin(), reminders.end(), [&](const auto& r) { return r.first == on; }));
    EXPECT_FALSE(std::any_of(reminders.begin(), reminders.end(), [&](const auto& r) { return r.first == off; }));
}

// The centre killed at random points while it writes (the manual file, the service's list, the
// platform's list, one after another): at the next start every pass the user switched is as the
// completed switches left it (the one under way when the kill came either way), no pass is held
// twice, and the centre, the service and the platform hold the same passes.
// The writes the killed child has left before it dies (its own copy after the fork).
static int writesLeft = 0;

TEST_F(SatelliteNotificationCenterTest, AKilledCentreLosesAndDoublesNoReminder) {
    device = T0 = Future;
    Sky::TimeManager::Instance().SetJD(Future);
    std::vector<N> passes;
    for (int i = 0; i < 8; ++i)
        passes.emplace_back(i % 2 ? Other : Iss, Appearance(T0 + (i + 1) * Hour, T0 + (i + 1) * Hour + 6 * Minute,
                                                            T0 + (i + 1) * Hour + 3 * Minute));
    // The next start: the service and the platform read again from their files.
    auto restart = [] {
        Engine::NotificationCenter::ForgetRunForTesting();
        if (NotificationScript::HasInstance())
            Engine::GameObject::DestroyImmediate(&NotificationScript::Instance()->gameObject());
        NotificationScript::ResetForTesting();
        NotificationScript::ResetStaticsForTesting();
        Engine::SettingsStore::ForgetAll();
    };
    std::vector<bool> on(passes.size(), false);
    std::mt19937 random(6804);
    for (int round = 0; round < 30; ++round) {
        // The kill falls at a random one of the child's first forty writes (some twelve switches).
        const int killAt = 1 + static_cast<int>(random() % 40);
        int events[2];
        ASSERT_EQ(::pipe(events), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each switch flips one pass, in turn, and is reported once it has returned. The
            // child dies at one of its writes, just before the new text replaces the old.
            ::close(events[0]);
            writesLeft = killAt;
            Engine::AtomicFile::beforeReplaceForTesting = [] {
                if (--writesLeft == 0) ::raise(SIGKILL);
            };
            Center writer;
            for (size_t k = 0;; ++k) {
                const N& p = passes[k % passes.size()];
                if (writer.IsNotificationScheduled(p))
                    writer.CancelNotifications({p}, true);
                else
                    writer.ScheduleNotifications({p}, true);
                const char done = 1;
                if (::write(events[1], &done, 1) != 1) ::_exit(1);
            }
        }
        ::close(events[1]);
        // Every switch reported before the kill; the pipe ends when the child dies. Each report
        // is waited for with a deadline only a stuck child reaches.
        int completed = 0;
        char byte = 0;
        bool stuck = false;
        for (;;) {
            pollfd wait{events[0], POLLIN, 0};
            if (::poll(&wait, 1, 60000) != 1) {
                stuck = true;
                break;
            }
            if (::read(events[0], &byte, 1) != 1) break;
            ++completed;
        }
        if (stuck) ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(events[0]);
        ASSERT_FALSE(stuck) << "round " << round << ": the writer reported no switch for a minute";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the writer did not die at its write " << killAt;
        // Every completed switch flipped its pass; the one under way may have, or not.
        for (int k = 0; k < completed; ++k) on[k % passes.size()] = !on[k % passes.size()];
        const size_t underWay = static_cast<size_t>(completed) % passes.size();

        restart();
        Center again;
        std::map<std::string, int> service, platform;
        std::set<int32_t> listed;
        for (const auto& local : NotificationScript::Instance()->ScheduledLocalNotifications()) {
            listed.insert(local->Id);
            if (auto n = N::Parse(*local)) ++service[n->ToString()];
        }
        std::set<int32_t> held;
        for (const auto& p : Engine::NotificationCenter::Scheduled()) {
            held.insert(p.id);
            EXPECT_TRUE(listed.count(p.id)) << "round " << round << ": the platform's " << p.id << " is not listed";
            // The platform's intent carries the reminder's user info, its pass under the key.
            const auto info = nlohmann::json::parse(p.intentData.value_or("{}"), nullptr, false);
            const auto payload = info.is_object() && info.contains(Center::NotificationKey) &&
                                         info[Center::NotificationKey].is_string()
                                     ? N::Parse(info[Center::NotificationKey].get<std::string>())
                                     : std::nullopt;
            if (payload) ++platform[payload->ToString()];
        }
        for (int32_t id : listed) EXPECT_TRUE(held.count(id)) << "round " << round << ": " << id << " is listed, never to fire";
        for (size_t i = 0; i < passes.size(); ++i) {
            const std::string key = passes[i].ToString();
            const bool scheduled = again.IsNotificationScheduled(passes[i]);
            EXPECT_LE(service[key], 1) << "round " << round << ": pass " << i << " is listed twice";
            EXPECT_LE(platform[key], 1) << "round " << round << ": pass " << i << " would be given twice";
            EXPECT_EQ(platform[key] == 1, scheduled) << "round " << round << ": pass " << i;
            EXPECT_EQ(service[key] == 1, scheduled) << "round " << round << ": pass " << i;
            if (i == underWay) {
                on[i] = scheduled;  // either is right; the next round goes on from it
            } else {
                EXPECT_EQ(scheduled, on[i]) << "round " << round << ": pass " << i << " after " << completed
                                            << " switches";
            }
        }
        if (HasFailure()) return;
    }
}

TEST_F(SatelliteNotificationCenterTest, AMalformedManualFileGivesOnlyItsGoodEntries) {
    const N good(Iss, Appearance(T0 + 0.1, T0 + 0.2, T0 + 0.15));
    WriteBytes(Center::CombineManualNotificationsPath(),
               "{\"Scheduled\":[" + good.ToString() + R"(,{"satelliteId":1},7,{"satelliteId":2,"rise":1,"set":2.0,"max":3.0}],"Canceled":"x"})");
    Center read;
    ASSERT_EQ(read.ManuallyScheduledNotifications().size(), 1u);
    EXPECT_TRUE(read.ManuallyScheduledNotifications()[0] == good);
    EXPECT_TRUE(read.ManuallyCanceledNotifications().empty());
    WriteBytes(Center::CombineManualNotificationsPath(), "{\"Scheduled\":[");
    Center broken;
    EXPECT_TRUE(broken.ManuallyScheduledNotifications().empty());
}

TEST_F(SatelliteNotificationCenterTest, ACutManualFileKeepsItsWholeEntriesAndIsKeptAside) {
    const N a(Iss, Appearance(T0 + 0.1, T0 + 0.2, T0 + 0.15)), b(Other, Appearance(T0 + 0.3, T0 + 0.4, T0 + 0.35)),
        c(Iss, Appearance(T0 + 0.5, T0 + 0.6, T0 + 0.55));
    const std::string whole = "{\"Scheduled\":[" + a.ToString() + "," + b.ToString() + "," + c.ToString() +
                              "],\"Canceled\":[" + c.ToString() + "]}";
    const std::string cut = whole.substr(0, whole.find(c.ToString()) + 10);
    const std::string path = Center::CombineManualNotificationsPath();
    WriteBytes(path, cut);
    Center read;
    ASSERT_EQ(read.ManuallyScheduledNotifications().size(), 2u);
    EXPECT_TRUE(read.ManuallyScheduledNotifications()[0] == a);
    EXPECT_TRUE(read.ManuallyScheduledNotifications()[1] == b);
    EXPECT_TRUE(read.ManuallyCanceledNotifications().empty());
    EXPECT_EQ(ReadBytes(path + ".damaged"), cut);
    EXPECT_FALSE(fs::exists(path));
}

TEST(ManualNotificationsFileTest, ReadsWholeFilesAndTheWholeEntriesOfDamagedOnes) {
    const N a(1, Sky::Appearance(10.1, 10.2, 10.15)), b(2, Sky::Appearance(10.3, 10.4, 10.35));
    const std::string ea = a.ToString(), eb = b.ToString();
    struct Case {
        const char* what;
        std::string text;
        size_t scheduled, canceled;
        bool whole;
    };
    const Case cases[] = {
        {"whole", "{\"Scheduled\":[" + ea + "," + eb + "],\"Canceled\":[" + eb + "]}", 2, 1, true},
        {"a duplicate read once", "{\"Scheduled\":[" + ea + "," + ea + "]}", 1, 0, true},
        {"cut inside the second entry", "{\"Scheduled\":[" + ea + "," + eb.substr(0, 12), 1, 0, false},
        {"cut after the first list", "{\"Scheduled\":[" + ea + "],\"Canc", 1, 0, false},
        {"garbage after an entry", "{\"Canceled\":[" + ea + ",}}}]", 0, 1, false},
        {"a root that is an array", "[" + ea + "]", 0, 0, false},
        {"too deep", "{\"Scheduled\":[" + ea + "," + std::string(300, '[') + std::string(300, ']') + "]}", 0, 0, false},
        {"not JSON", "\x01\x02", 0, 0, false},
    };
    for (const auto& c : cases) {
        SatelliteNotificationCenter::Notifications scheduled, canceled;
        std::string why;
        EXPECT_EQ(SatelliteNotificationCenter::ReadManualNotifications(c.text, scheduled, canceled, &why), c.whole)
            << c.what;
        EXPECT_EQ(scheduled.size(), c.scheduled) << c.what;
        EXPECT_EQ(canceled.size(), c.canceled) << c.what;
        EXPECT_EQ(why.empty(), c.whole) << c.what;
    }
}

// Generated damaged files: the reader says whole exactly when it names no damage, reads each pass
// once, and a cut of a sound file gives only passes the file held, in their lists.
TEST(ManualNotificationsFileTest, GeneratedDamagedFilesGiveOnlyPassesTheyHeld) {
    Center::Notifications scheduled, canceled;
    for (int i = 0; i < 6; ++i)
        (i % 2 ? canceled : scheduled).push_back(N(1000 + i, Appearance(10.1 + i, 10.2 + i, 10.15 + i)));
    auto list = [](const Center::Notifications& l) {
        std::string text;
        for (const auto& n : l) text += (text.empty() ? "" : ",") + n.ToString();
        return "[" + text + "]";
    };
    const std::string sound = "{\"Scheduled\":" + list(scheduled) + ",\"Canceled\":" + list(canceled) + "}";
    const auto inputs = Engine::Testing::FuzzInputs::Make({sound, "{}", "{\"Scheduled\":[]}"},
                                                          Engine::Testing::FuzzInputs::JsonTokens(), 3000);
    auto within = [](const Center::Notifications& read, const Center::Notifications& held) {
        return std::all_of(read.begin(), read.end(),
                           [&](const N& n) { return std::find(held.begin(), held.end(), n) != held.end(); });
    };
    for (const auto& input : inputs) {
        Center::Notifications s, c;
        std::string why;
        const bool whole = Center::ReadManualNotifications(input, s, c, &why);
        EXPECT_EQ(whole, why.empty());
        for (const auto* l : {&s, &c})
            for (size_t i = 0; i < l->size(); ++i)
                EXPECT_EQ(std::count((*l).begin(), (*l).end(), (*l)[i]), 1);
        if (sound.starts_with(input)) {
            EXPECT_TRUE(within(s, scheduled));
            EXPECT_TRUE(within(c, canceled));
        }
    }
}

// Untracking the last satellite ends its automatic reminders; the user's own stay.
TEST_F(SatelliteNotificationCenterTest, WithNothingTrackedTheAutomaticRemindersGo) {
    Start();
    ToFuture();
    States::isSilentModeNotificationsOn = false;
    Synthetic({{Iss, Every(T0 + Hour, 0.5, 3)}});
    Run();
    ASSERT_EQ(CountOf(Iss), 3);
    const N mine(Iss, Appearance(T0 + 4 * Hour, T0 + 4.1 * Hour, T0 + 4.05 * Hour));
    center->ScheduleNotifications({mine}, true);
    objects->Untrack(Satellite(Iss));
    ASSERT_TRUE(objects->TrackedIdentifiers().empty());
    Run();
    ASSERT_EQ(Reminders().size(), 1u);
    EXPECT_TRUE(Reminders()[0].first == mine);
    EXPECT_EQ(center->ScheduledNotifications().size(), 1u);
}

// An offline start: the tracked ids are known, their satellites not yet; what was scheduled stays.
TEST_F(SatelliteNotificationCenterTest, TrackedSatellitesNotYetDeliveredKeepTheirReminders) {
    ServiceInitializer::UnregisterInstance<Sky::IObjects>(objects.get());
    WriteBytes(PersistentFile(ZandrelObjects::TrackedIdentifiersFileName), ZandrelObjects::EncodeTrackedIdentifiers({99999}));
    objects = std::make_unique<TestObjects>(states);
    ServiceInitializer::RegisterInstance<Sky::IObjects>(objects.get());
    Start(true, false);
    ToFuture();
    ASSERT_TRUE(objects->Tracked().empty());
    ASSERT_EQ(objects->TrackedIdentifiers(), std::set<int>{99999});
    const N earlier(99999, Appearance(T0 + Hour, T0 + 1.1 * Hour, T0 + 1.05 * Hour));
    center->ScheduleNotifications({earlier}, false);
    Run();
    EXPECT_TRUE(center->IsNotificationScheduled(earlier));
    EXPECT_EQ(Reminders().size(), 1u);
}

TEST_F(SatelliteNotificationCenterTest, WithoutARealPlaceOrPermissionTheRunsSayNoMore) {
    Start(false);
    ToFuture();
    States::isSilentModeNotificationsOn = false;
    Synthetic({{Iss, Every(T0 + Hour, 0.5, 3)}});
    Run();
    EXPECT_TRUE(Reminders().empty());  // the default place: nothing done
    SkyCore::navigator->Observer().SetCurrentLocation(LocationService::Location(55, 83, 150));
    Run();
    ASSERT_EQ(Reminders().size(), 3u);
    States::isSatelliteNotificationsOn = false;
    Run();
    EXPECT_TRUE(Reminders().empty());
}

// The ISS over Novosibirsk with the propagator: every reminder is of a visible pass outside the
// quiet hours, at its rise minus the lead time, and they are the first such passes of the week.
TEST_F(SatelliteNotificationCenterTest, TheIssOverARealPlaceGetsRemindersOfItsVisiblePasses) {
    Zone("Asia/Novosibirsk");
    Start();
    States::SetShortTimeDelay(15);
    // The reminders as the centre gives them (the service keeps only those ahead of the machine's
    // own clock).
    std::vector<std::pair<Appearance, double>> given;
    auto c = center->SubscriptionChanged.Subscribe([&](Center*, int id, const Appearance& a, double fire, bool on, bool) {
        if (on && id == Iss) given.emplace_back(a, fire);
    });
    Run();
    auto iss = Satellite(Iss);
    std::vector<Appearance> expected;
    for (const auto& a : Sky::SkyObjectCalculator::GetAppearances(*iss, *SkyCore::navigator, 60, Noon, Noon + 7, 10)) {
        if (a.rise - 15 * Minute <= Noon || !core->IsAppearanceVisible(*iss, a)) continue;
        if (!Center::CheckDoNotDisturb(a.max, -0.5f, 6.5f, TimeUtils::LocalZoneHour(a.max))) continue;
        expected.push_back(a);
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(given.size(), std::min<size_t>(expected.size(), 8));
    EXPECT_EQ(center->ScheduledNotifications().size(), given.size());
    for (size_t k = 0; k < given.size(); ++k) {
        EXPECT_TRUE(given[k].first.Equals(expected[k])) << k;
        EXPECT_NEAR(given[k].second, expected[k].rise - 15 * Minute, 1e-9) << k;
    }
}

// A visible pass still up when one six-hour search segment ends and the next begins is reminded
// of like any other: the run starts one segment before the highest point of one of the first
// visible passes, so that the first segment ends in the middle of that pass.
class PassAcrossSegmentsTest : public SatelliteNotificationCenterTest, public ::testing::WithParamInterface<int> {};

TEST_P(PassAcrossSegmentsTest, IsRemindedOfToo) {
    Zone("UTC");
    Start();
    auto iss = Satellite(Iss);
    std::vector<Appearance> visible;
    for (const auto& a : Sky::SkyObjectCalculator::GetAppearances(*iss, *SkyCore::navigator, 40, Noon + 0.5, Noon + 4, 10))
        if (a.rise != 0 && a.set != 0 && core->IsAppearanceVisible(*iss, a) &&
            Center::CheckDoNotDisturb(a.max, -0.5f, 6.5f, 0))
            visible.push_back(a);
    ASSERT_GT(visible.size(), static_cast<size_t>(GetParam()));
    const Appearance pass = visible[GetParam()];
    device = pass.max - 0.25;
    Sky::TimeManager::Instance().SetJD(device);
    Run();
    std::vector<Appearance> given;
    for (const auto& n : center->ScheduledNotifications())
        if (n.SatelliteId == Iss) given.push_back(n.Appearance);
    ASSERT_FALSE(given.empty());
    EXPECT_TRUE(std::any_of(given.begin(), given.end(), [&](const Appearance& a) { return a.Equals(pass); }))
        << "no reminder of the pass rising at JD " << std::setprecision(12) << pass.rise;
}

INSTANTIATE_TEST_SUITE_P(TheFirstVisiblePasses, PassAcrossSegmentsTest, ::testing::Values(0, 1, 2));

// The reminders are of the sky's week, not the device's (the device's clock is a month away), and
// of the passes the independent reference calls visible (testdata/reference-passes.json): each
// visible pass of the week outside the quiet hours (the only tracked satellite's eight and the
// rest as extras), and no other, 0, 12 and 30 days after the elements' epoch at the five places
// and at the default place in June, the device in UTC.
TEST_F(SatelliteNotificationCenterTest, RemindersFallOnTheReferencesVisiblePassesOfTheSkysWeek) {
    Zone("UTC");
    const auto reference = AppTest::Reference::Read("testdata/reference-passes.json");
    Start();
    size_t remindable = 0, reminded = 0, onInvisible = 0;
    for (const auto& c : reference.cases) {
        SCOPED_TRACE(c.name);
        device = Noon;  // the device's own clock stays at the elements' epoch
        Sky::TimeManager::Instance().SetJD(c.jd);
        SkyCore::navigator->Observer().SetCurrentLocation(LocationService::Location(c.lat, c.lon, c.alt));
        std::vector<Appearance> given;
        auto sub = center->SubscriptionChanged.Subscribe([&](Center*, int id, const Appearance& a, double, bool on, bool) {
            if (on && id == Iss) given.push_back(a);
        });
        Run();
        // The reference's passes the run looks at: the first 32 of its week, rising ahead.
        std::vector<const AppTest::Reference::Pass*> candidates;
        for (const auto& p : c.passes)
            if (p.rise > c.jd && p.rise < c.jd + 7 && !p.marginal && candidates.size() < 32) candidates.push_back(&p);
        // Quiet from 23:30 to 06:30 on the UTC clock at the highest point.
        auto quiet = [](double jd) {
            const double h = std::fmod(jd + 0.5, 1.0) * 24;
            return h > 23.5 || h < 6.5;
        };
        std::vector<const AppTest::Reference::Pass*> expected;
        bool doubt = false;
        for (const auto* p : candidates) {
            if (quiet(p->max)) continue;
            doubt = doubt || p->ambiguous;
            if (p->visible) expected.push_back(p);
        }
        remindable += expected.size();
        // A pass that only grazes the 10-degree filter may or may not be listed: its reminder is
        // held to the rule but not counted.
        std::vector<Appearance> counted;
        for (const auto& a : given) {
            const auto* r = c.ByRise(a.rise, 60.0 / 86400);
            ASSERT_NE(r, nullptr) << "a reminder of a pass of the sky's week, JD " << a.rise;
            EXPECT_TRUE(r->visible || r->ambiguous) << "a reminder of an invisible pass at JD " << a.rise
                                                    << " (Sun up to " << r->sunHighest << " deg)";
            EXPECT_FALSE(quiet(a.max)) << a.max;
            if (!r->marginal) counted.push_back(a);
            ++reminded;
            onInvisible += !r->visible;
        }
        if (!doubt) {
            ASSERT_EQ(counted.size(), expected.size());
            for (size_t k = 0; k < counted.size(); ++k) EXPECT_NEAR(counted[k].rise, expected[k]->rise, 60.0 / 86400) << k;
        }
    }
    EXPECT_GT(remindable, 12u);
    RecordProperty("reminders", std::to_string(reminded));
    RecordProperty("remindersOnPassesTheReferenceCallsNotVisible", std::to_string(onInvisible));
}

// With many tracked satellites every other one gets three reminders and the ISS eight, and the
// allowances are kept even past fifty (no extra is added then); a pass that two segments both find
// counts once against its satellite's three.
TEST_F(SatelliteNotificationCenterTest, EveryOtherSatelliteGetsThreeAndAPassFoundTwiceCountsOnce) {
    Start();
    ToFuture();
    States::isSilentModeNotificationsOn = false;
    std::vector<int> others;
    for (const auto& [id, obj] : *objects->SkyObjects(SkyObjectType::Satellite))
        if (id != Iss && others.size() < 17)
            if (auto sat = std::dynamic_pointer_cast<Sky::Satellite>(obj)) {
                objects->Track(sat);
                others.push_back(id);
            }
    ASSERT_EQ(others.size(), 17u);
    std::map<int, std::vector<Appearance>> passes{{Iss, Every(T0 + Hour, 0.3, 10)}};
    for (size_t k = 0; k < others.size(); ++k) passes[others[k]] = Every(T0 + 2 * Hour + k * Minute * 7, 0.3, 5);
    // The first other's first pass spans the first segment's end (6 h): both segments find it.
    const double spanning = T0 + 6 * Hour - 3 * Minute;
    passes[others[0]].front() = Appearance(spanning, spanning + 6 * Minute, spanning + 3 * Minute);
    Synthetic(passes);
    center->UpdateSatelliteNotifications();
    Frames(18 * 31 + 10);  // some 30 frames a satellite
    EXPECT_EQ(CountOf(Iss), 8);
    for (int id : others) EXPECT_EQ(CountOf(id), 3) << id;
    EXPECT_EQ(center->ScheduledNotifications().size(), 8u + 3 * 17);
    // The spanning pass and the next two of that satellite.
    std::vector<double> rises;
    for (const auto& n : center->ScheduledNotifications())
        if (n.SatelliteId == others[0]) rises.push_back(n.Appearance.rise);
    std::sort(rises.begin(), rises.end());
    ASSERT_EQ(rises.size(), 3u);
    EXPECT_NEAR(rises[0], spanning, 1e-9);
    EXPECT_NEAR(rises[1], passes[others[0]][1].rise, 1e-9);
    EXPECT_NEAR(rises[2], passes[others[0]][2].rise, 1e-9);
}

// The quiet hours are the stored bounds: from 22:00 to 08:00 a pass at 22:30 or 07:30 local time
// is quiet, one at 21:30 or 08:30 is not.
TEST_F(SatelliteNotificationCenterTest, TheQuietHoursAreTheStoredBounds) {
    Zone("Asia/Tokyo");
    Start();
    ToFuture();
    States::isSilentModeNotificationsOn = true;
    States::doNotDisturbEveningHour = -2;
    States::doNotDisturbMorningHour = 8;
    // Local midnight of the day after T0 in Tokyo (UTC+9).
    const double midnight = std::floor(T0 + 0.5) + 0.5 - 9 * Hour + 1;
    struct Case {
        double localHour;
        bool reminded;
    };
    for (const Case c : {Case{-2.5, true}, Case{-1.5, false}, Case{7.5, false}, Case{8.5, true}, Case{3, false}, Case{12, true}}) {
        SCOPED_TRACE(c.localHour);
        const double max = midnight + c.localHour * Hour;
        Synthetic({{Iss, {Appearance(max - 3 * Minute, max + 3 * Minute, max)}}});
        Run();
        EXPECT_EQ(CountOf(Iss), c.reminded ? 1 : 0);
    }
}

}  // namespace
}  // namespace Tarq::Zandrel
