/*
 * Drives LocationManager frame by frame against a simulated device and checks the order of the
 * events it raises. The fixture records events as words and places as pointers; LocationSource
 * supplies the fixes, and PermissionPlugin holds permission requests until a test answers them.
 * The usual path is to set permission and fixes, call RequestLocation, run Frames and compare the
 * list. Errors are recorded by number, so the expected texts depend on the values of
 * LocationError. The last two tests exercise the fix sources alone.
 */
#include "services/LocationManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/platform/LocationSource.h"
#include "framework/Device.h"
#include "framework/TestSupport.h"
#include "services/ServicesTestSupport.h"

namespace Tarq {
namespace {

using Engine::LocationSource;
using LocationService::Location;
using LocationService::LocationPtr;

class LocationManagerTest : public Testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        LocationSource::Reset();
        Engine::Config::Reset();
        Device::ResetForTesting();
    }
    void TearDown() override {
        LocationSource::Reset();
        Engine::Config::Reset();
        ServicesTest::TearDown();
    }
    // Call it once per test: a second call would subscribe again and record each event twice. The
    // connections are kept in subs because a dropped one stops listening.
    LocationManager* Manager() {
        auto* m = LocationManager::Instance();
        subs.push_back(m->OnStarted().Subscribe([this] { events.push_back("started"); }));
        subs.push_back(m->OnStopped().Subscribe([this] { events.push_back("stopped"); }));
        subs.push_back(m->OnError().Subscribe([this](LocationError e) { events.push_back("error " + std::to_string(int(e))); }));
        subs.push_back(m->OnLocationUpdated().Subscribe([this](const LocationPtr& l) {
            events.push_back("place");
            places.push_back(l);
        }));
        return m;
    }
    static void GrantLocation() { Engine::PermissionPlugin::Grant("android.permission.ACCESS_FINE_LOCATION"); }
    // Fixes along the equator, one a second, each `metres` east of the one before.
    static void Walk(double metres, int count) {
        std::vector<LocationSource::Fix> fixes;
        // On the equator a degree of longitude is metersInEquatorGradus long, so dividing by it
        // makes Distance between neighbours come out as metres; a step of 1001 is about 0.009
        // degrees.
        for (int i = 0; i < count; ++i) fixes.push_back({double(i), 0, i * metres / Location::metersInEquatorGradus, 0});
        LocationSource::SetFixes(fixes);
    }
    std::vector<std::string> events;
    std::vector<LocationPtr> places;
    // Declared last and so destroyed first: the handlers are gone before the lists they write to.
    std::vector<Engine::Connection> subs;
};

TEST_F(LocationManagerTest, FirstFixThenTheSameFixSettles) {
    GrantLocation();
    LocationSource::SetFixed(48.85, 2.35, 35);
    auto* m = Manager();
    m->RequestLocation(false);
    EXPECT_TRUE(events.empty());  // the start comes with the next frame
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "place"}));
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0]->Latitude(), 48.85);
    EXPECT_EQ(places[0]->type(), Location::Type::GPS);
    EXPECT_EQ(places[0]->id(), -1);
    // The second fix lies 0 m from the first, which counts as settled and stops the provider
    // without a second place.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "place", "stopped"}));
    EXPECT_FALSE(m->IsUpdating());
    EXPECT_FALSE(LocationSource::PluginRunning());
    EXPECT_EQ(m->CurrentLocation()->Longitude(), 2.35);

    // The place survives the stop, so the first fix of the new run already agrees with it.
    m->RequestLocation(false);  // again after the stop: a new start next frame, settled at once
    Frames(1);
    std::vector<std::string> tail(events.end() - 2, events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"started", "stopped"}));
    EXPECT_EQ(places.size(), 1u);  // the same place raises nothing
}

TEST_F(LocationManagerTest, SettlesOnlyWithinAKilometre) {
    GrantLocation();
    auto* m = Manager();
    Walk(1001, 10);
    m->RequestLocation(true);
    // The steps are 1 m too long to settle, so each of the five frames brings a new place and the
    // run goes on.
    Frames(5, 1.0);
    EXPECT_TRUE(m->IsUpdating());
    EXPECT_EQ(places.size(), 5u);

    Walk(999, 10);
    // Two frames, since the first fix of the new walk may still lie far from the last of the old
    // one.
    Frames(2, 1.0);
    EXPECT_FALSE(m->IsUpdating());
    EXPECT_EQ(events.back(), "stopped");
}

TEST_F(LocationManagerTest, TimeOutAfterSixtySecondsOfUnsettledFixesThenRestart) {
    GrantLocation();
    auto* m = Manager();
    Walk(5000, 400);
    m->RequestLocation(false);
    Frames(1, 1.0);
    // The start sets 60 and the same Update already takes off its first second.
    EXPECT_FLOAT_EQ(m->UpdateTimer(), 59);
    Frames(59, 1.0);  // 60 counted seconds: the timer is down to 0
    EXPECT_EQ(std::count(events.begin(), events.end(), "error 3"), 0);
    EXPECT_FLOAT_EQ(m->UpdateTimer(), 0);
    // Update tests the timer before subtracting, so 0 is noticed one frame after it is reached.
    Frames(1, 1.0);
    ASSERT_EQ(std::count(events.begin(), events.end(), "error 3"), 1);
    std::vector<std::string> tail(events.end() - 3, events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"stopped", "error 3", "started"}));
    EXPECT_TRUE(m->IsUpdating());
    // The frame that times out returns before subtracting, so the refilled timer is still whole
    // and the next error is 61 frames away.
    EXPECT_FLOAT_EQ(m->UpdateTimer(), 60);
    Frames(60, 1.0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "error 3"), 1);
    Frames(1, 1.0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "error 3"), 2);  // and so every 60 s
}

TEST_F(LocationManagerTest, NoFixMeansNoTimeOut) {
    GrantLocation();
    auto* m = Manager();
    m->RequestLocation(true);
    m->RequestLocation(true);  // ignored: already due
    // Far more than 60 s pass without an error, so the provider's Update must answer true while it
    // has no fix; that keeps the manager from touching its timer.
    Frames(200, 1.0);
    m->RequestLocation(true);  // ignored: updating
    Frames(1, 1.0);
    EXPECT_EQ(events, std::vector<std::string>{"started"});
    EXPECT_TRUE(m->IsUpdating());
}

TEST_F(LocationManagerTest, PermissionDeniedCancelledAndGranted) {
    auto* m = Manager();
    m->RequestLocation(false);  // automatic: nothing asked, nothing raised
    EXPECT_TRUE(Engine::PermissionPlugin::PendingRequests().empty());
    m->RequestLocation(true);
    auto pending = Engine::PermissionPlugin::PendingRequests();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].code, 6);
    // The answer 2 is a refusal and raises error 1; below, 1 is a cancel and 0 a grant.
    Engine::PermissionPlugin::AnswerOldest(2);
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"error 1"});

    m->RequestLocation(true);
    Engine::PermissionPlugin::AnswerOldest(1);  // cancelled: nothing
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"error 1"});

    m->RequestLocation(true);
    Engine::PermissionPlugin::AnswerOldest(0);  // granted: nothing starts by itself
    Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"error 1"});
    EXPECT_FALSE(m->IsUpdating());
    // Back from the background, the automatic request finds the permission.
    Engine::Application::Pause(true);
    // Coming back calls RequestLocation(false), which now passes the permission check and leaves
    // the start to the next frame.
    Engine::Application::Pause(false);
    Frames(1);
    EXPECT_EQ(events.back(), "started");
}

TEST_F(LocationManagerTest, AnAnswerForAnotherRequestDropsTheHandlerQuietly) {
    auto* m = Manager();
    AndroidPermissions::RequestPermissions(AndroidPermissions::CAMERA, AndroidPermissions::RequestCode::CAMERA);
    m->RequestLocation(true);
    // The first answer, though meant for the camera, uses up the location handler. The same
    // refusal raises error 1 in the test above, here nothing.
    Engine::PermissionPlugin::AnswerOldest(2);  // the camera's refusal
    Frames(1);
    Engine::PermissionPlugin::AnswerOldest(2);  // the location's, heard by nobody now
    Frames(1);
    EXPECT_TRUE(events.empty());
}

TEST_F(LocationManagerTest, OldPlatformWithoutPermissionIsNotAllowedByUser) {
    Engine::DeviceInfo::SetSdkLevel(21);
    auto* m = Manager();
    m->RequestLocation(true);
    // No frame is run: the error is raised inside RequestLocation itself. Level 21 predates
    // Android's runtime permissions, which came with level 23, so there is no dialog to wait for.
    EXPECT_EQ(events, std::vector<std::string>{"error 0"});
    EXPECT_TRUE(Engine::PermissionPlugin::PendingRequests().empty());
}

TEST_F(LocationManagerTest, CompassFollowsItsObservers) {
    auto* m = Manager();
    ICompassObserver a, b;
    m->AttachCompassListener(&a);
    m->AttachCompassListener(&a);
    EXPECT_TRUE(m->Compass());
    // One detach undoes two attaches, so an observer is held once however often it is added.
    m->DetachCompassListener(&a);
    EXPECT_FALSE(m->Compass());
    m->AttachCompassListener(&a);
    m->AttachCompassListener(&b);
    m->DetachCompassListener(&a);
    EXPECT_TRUE(m->Compass());
}

TEST_F(LocationManagerTest, EngineProviderStartsOnlyOnUserRequests) {
    auto* m = Manager();
    // The test listens to the manager's own signals, so its subscriptions outlive the change of
    // provider.
    m->SetServiceForTesting(std::make_unique<LocationService::DefaultLocationService>());
    LocationSource::SetFixed(51.4779, -0.0015, 46);
    m->RequestLocation(false);
    Frames(1);
    EXPECT_TRUE(events.empty());
    m->RequestLocation(true);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "place", "stopped"}));
    EXPECT_EQ(places[0]->Latitude(), double(float(51.4779)));  // the engine's fix is single precision

    LocationSource::Clear();  // no source: the service fails, the place is lost
    m->RequestLocation(true);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "place", "stopped", "started", "error 2", "stopped"}));
    EXPECT_EQ(m->CurrentLocation(), nullptr);
}

TEST_F(LocationManagerTest, SourcesFromSettingsArgumentsAndFiles) {
    Engine::Config::Set("Location", "10.5,20.25,100");
    ASSERT_TRUE(LocationSource::Configure());
    auto fix = LocationSource::Current();
    ASSERT_TRUE(fix.has_value());
    EXPECT_EQ(fix->latitude, 10.5);
    EXPECT_EQ(fix->altitude, 100);
    const char* argv[] = {"zandrel", "--location-file=testdata/fixes_walk.txt"};
    // The arguments take over from the setting: the current fix is now the file's first.
    ASSERT_TRUE(LocationSource::Configure(2, argv));
    EXPECT_EQ(LocationSource::Current()->longitude, -0.0015);
    // Six seconds on, the source has moved along the file to a later fix.
    Frames(6, 1.0);
    EXPECT_EQ(LocationSource::Current()->latitude, 51.5007);
    const char* bad[] = {"zandrel", "--location=north"};
    EXPECT_FALSE(LocationSource::Configure(2, bad));
    EXPECT_FALSE(LocationSource::LoadFixes("testdata/missing.txt"));
}

TEST_F(LocationManagerTest, AFixesFileWithoutFixesOrWithAWordForANumberIsRefused) {
    const std::string folder = Testing::ScratchFolder("fixes-files");
    struct Case {
        const char* what;
        const char* text;
        bool good;
    };
    // A word where a number belongs refuses the whole file, even when a good line follows; so does
    // a file that yields no fix.
    const Case cases[] = {
        {"fixes with comments and blank lines", "# walk\n\n0 51.4 -0.1\n  \n2 51.5 -0.1 10 # on\n", true},
        {"text lines only", "Greenwich\nthen Westminster\n", false},
        {"a header line without its comment mark", "seconds latitude longitude\n0 51.4 -0.1\n", false},
        {"comments only", "# nothing yet\n", false},
        {"a fix without its longitude", "0 51.4\n", false},
    };
    for (const auto& c : cases) {
        const std::string path = folder + "/fixes.txt";
        {
            // The inner block closes the stream, so the text is written out before LoadFixes reads
            // it.
            std::ofstream out(path, std::ios::trunc);
            out << c.text;
        }
        // Cleared so that a fix seen below can come from this file alone.
        LocationSource::Clear();
        EXPECT_EQ(LocationSource::LoadFixes(path), c.good) << c.what;
        EXPECT_EQ(LocationSource::Current().has_value(), c.good) << c.what;
    }
}

}  // namespace
}  // namespace Tarq
