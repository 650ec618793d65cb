// The interface controller opened at a satellite from outside, through the landed pools: links
// through the URL manager, pushes and reminder taps through the notification service, each
// selecting the satellite in the running Main-scene controller over the packaged catalogue, one
// not in the registry loaded first from a catalogue server on 127.0.0.1; what arrived before the
// controller is handled at its creation, and nothing reaches it once it is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/SkyCore.h"
#include "app/core/testdata/SkyCoreFixture.h"
#include "app/notifications/SatelliteNotificationCenter.h"
#include "app_interface/ExternalLaunch.h"
#include "app_interface/InterfaceScript.h"
#include "app_interface/search/testdata/SearchFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/NotificationCenter.h"
#include "framework/ServiceInitializer.h"
#include "framework/testing/RecordingAnalytics.h"
#include "satellites/SatelliteAppearance.h"
#include "services/NotificationScript.h"
#include "services/OpenURLManager.h"
#include "sky/TimeManager.h"

namespace Tarq::Zandrel {
namespace {

using nlohmann::json;

class InterfaceScriptExternalLaunchTest : public AppTest::SkyCoreTestBase<> {
protected:
    void SetUp() override {
        SkyCoreTestBase::SetUp();
        Sky::Satellite_Appearance::Install();
        Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([] { return SearchTest::Now; }, [] { return 0.0; }));
        Sky::TimeManager::Instance().SetJD(SearchTest::Now);
        Engine::NotificationCenter::Reset();
        NotificationScript::ResetStaticsForTesting();
        RegisterObjects();
        // The application registers its registry by class too: the loader is found through it.
        ServiceInitializer::RegisterInstance<ZandrelObjects>(objects.get());
        states->url = server.Url();  // catalogue loads go to the loopback server
        core = &Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
        core->mainCamera = &Engine::GameObject::Create("camera").AddComponent<Engine::Camera>();
        core->mainCamera->cullingMask = 0;
        core->NowMode = false;
        core->JDspeed = 0;
        core->Create();
        ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr; }));
        ASSERT_EQ(core->satelliteID, AppTest::Iss);
        // Another satellite of the registry, and one that it lacks: the ISS's element lines under
        // an id of their own, which the catalogue server serves.
        for (const auto& s : objects->SkyObjects<Sky::Satellite>(Sky::SkyObjectType::Satellite))
            if (s->id() != AppTest::Iss) registered.push_back(s->id());
        ASSERT_FALSE(registered.empty());
        auto iss = objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, AppTest::Iss);
        ASSERT_NE(iss, nullptr);
        issTle = Sgp4::Tle::Parse(iss->Name, iss->Tle1, iss->Tle2);
        ASSERT_EQ(objects->SkyObject(Sky::SkyObjectType::Satellite, Missing), nullptr);
        analytics = Testing::RecordingAnalytics::Install();
    }
    void TearDown() override {
        if (objects) ServiceInitializer::UnregisterInstance<ZandrelObjects>(objects.get());
        Engine::NotificationCenter::Reset();
        NotificationScript::ResetStaticsForTesting();
        SkyCoreTestBase::TearDown();
    }
    // The controller on the object "Interface", its scene data set before it is first active.
    InterfaceScript& MakeController() {
        auto& object = Engine::GameObject::Create(Interface::InterfaceRoot::ObjectName);
        object.SetActive(false);
        auto& script = object.AddComponent<InterfaceScript>();
        script.skyCore = core;
        object.SetActive(true);
        return script;
    }
    // The catalogue answers the satellite Missing (and no other).
    void ServeMissing() {
        server.Respond([tle = issTle](const CatalogueClientTest::Asked& asked, httplib::Response& res) {
            using CatalogueJson = CatalogueClientTest::Json;
            CatalogueJson node = asked.variables.value("id", "") == std::to_string(Missing)
                                     ? CatalogueClientTest::SatelliteNode(tle, Missing)
                                     : CatalogueJson(nullptr);
            res.set_content(CatalogueJson{{"data", {{"satellite", node}}}}.dump(), "application/json");
        });
    }
    // The catalogue requests for one satellite by id.
    int SatelliteRequests(int id) {
        auto asked = server.Requests();
        return static_cast<int>(std::count_if(asked.begin(), asked.end(), [&](const CatalogueClientTest::Asked& a) {
            return a.variables.is_object() && a.variables.value("id", "") == std::to_string(id);
        }));
    }
    bool Selected(int id) {
        return FramesUntil([&] { return core->satelliteID == id; });
    }
    bool Logged(const std::string& prefix) {
        return FramesUntil([&] {
            return std::any_of(log.infos.begin(), log.infos.end(),
                               [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
        });
    }
    // The user info of a reminder for a pass of that satellite, as the reminder centre posts it.
    static std::string ReminderUserInfo(int id) {
        const Sky::Appearance pass(SearchTest::Now + 0.1, SearchTest::Now + 0.105, SearchTest::Now + 0.1025);
        return json{{SatelliteNotificationCenter::NotificationKey, SatelliteNotificationCenter::Notification(id, pass).ToString()}}
            .dump();
    }

    SkyCore* core = nullptr;
    std::vector<int> registered;
    static constexpr int Missing = 90000001;
    Sgp4::Tle issTle;
    std::shared_ptr<Testing::RecordingAnalytics> analytics;
};

TEST_F(InterfaceScriptExternalLaunchTest, ALinkSelectsARegisteredSatellite) {
    MakeController();
    const int other = registered.front();
    const std::string url = "x://select/satelliteId=" + std::to_string(other) + "?from=mail";
    OpenURLManager::OnOpenedByURL(url, std::nullopt);
    ASSERT_TRUE(Selected(other));
    EXPECT_EQ(OpenURLManager::Instance()->WaitingCount(), 0u);  // handled, not kept
    EXPECT_EQ(analytics->Of("External"), (std::vector<Testing::RecordingAnalytics::Event>{{"External", "URL", url}}));
    EXPECT_EQ(SatelliteRequests(other), 0);  // a registered satellite is not loaded

    OpenURLManager::OnOpenedByURL("https://example.org/app/select/typeID=6&objectID=25544", std::nullopt);
    EXPECT_TRUE(Selected(AppTest::Iss));
}

TEST_F(InterfaceScriptExternalLaunchTest, ALinkToASatelliteOutsideTheRegistryLoadsItFirst) {
    MakeController();
    ServeMissing();
    OpenURLManager::OnOpenedByURL("https://example.org/app/select/typeID=6&objectID=" + std::to_string(Missing),
                                  std::nullopt);
    ASSERT_TRUE(Selected(Missing));
    EXPECT_EQ(SatelliteRequests(Missing), 1);
    EXPECT_NE(objects->SkyObject(Sky::SkyObjectType::Satellite, Missing), nullptr);
}

// Links the controller does not take stay with the URL manager; one whose id is narrowed to
// another satellite's must not select that satellite.
TEST_F(InterfaceScriptExternalLaunchTest, LinksThatSelectNothingLeaveTheSelection) {
    MakeController();
    const int other = registered.front();
    const std::string narrowed = std::to_string((int64_t{1} << 32) + other);
    struct Case {
        std::string url;
        bool kept;  // answered false: waits with the URL manager
    } cases[] = {
        {"x://open/satelliteId=" + std::to_string(other), true},
        {"x://select/satelliteId=" + narrowed, true},
        {"x://select/typeID=6&objectID=" + narrowed, true},
        {"x://select/satelliteId=123456789012345678901", true},
        {"x://select/typeID=2&objectID=" + std::to_string(other), false},
        {"x://select/satelliteId=", false},
    };
    size_t kept = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        log.infos.clear();
        OpenURLManager::OnOpenedByURL(c.url, std::nullopt);
        // The handler ran when its "SelectByURL" line or its answer (a waiting link) is in.
        if (c.kept) ++kept;
        ASSERT_TRUE(FramesUntil([&] {
            return OpenURLManager::Instance()->WaitingCount() == kept &&
                   std::any_of(log.infos.begin(), log.infos.end(),
                               [](const std::string& l) { return l.rfind("OpenedByURL: ", 0) == 0; });
        }));
        EXPECT_EQ(core->satelliteID, AppTest::Iss);
    }
}

TEST_F(InterfaceScriptExternalLaunchTest, WhatArrivedBeforeTheControllerIsHandledAtItsCreation) {
    const int other = registered.front();
    OpenURLManager::OnOpenedByURL("x://select/satelliteId=" + std::to_string(other), std::nullopt);
    NotificationScript::OnLocalPushAccepted(ReminderUserInfo(AppTest::Iss));
    Frames(3);
    ASSERT_EQ(core->satelliteID, AppTest::Iss);  // nobody listened yet
    MakeController();
    // The pooled reminder tap comes at subscription, the link at the URL manager's next turn.
    ASSERT_TRUE(Selected(other));
    EXPECT_EQ(analytics->Of("External"), (std::vector<Testing::RecordingAnalytics::Event>{
                                             {"External", "LocalPush", ""},
                                             {"External", "URL", "x://select/satelliteId=" + std::to_string(other)}}));
}

TEST_F(InterfaceScriptExternalLaunchTest, PushesSelectByTextOrNumberAndNothingElse) {
    MakeController();
    const int other = registered.front();
    struct Case {
        json data;
        int selected;  // the selection afterwards
        bool unparseable;
    } cases[] = {
        {{{"satelliteId", std::to_string(other)}}, other, false},
        {{{"satelliteId", AppTest::Iss}}, AppTest::Iss, false},
        {{{"objectID", other}, {"typeID", "6"}}, other, false},
        {{{"objectID", AppTest::Iss}}, other, false},
        {{{"satelliteId", AppTest::Iss + 0.5}}, other, true},
        {{{"satelliteId", (int64_t{1} << 32) + AppTest::Iss}}, other, true},
        {{{"satelliteId", 1e20}}, other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.dump());
        log.infos.clear();
        analytics->events.clear();
        NotificationScript::OnRemotePushAccepted(c.data);
        ASSERT_TRUE(FramesUntil([&] { return !analytics->Of("External").empty(); }));  // the tap reached us
        EXPECT_TRUE(Selected(c.selected));
        EXPECT_EQ(analytics->Of("External"), (std::vector<Testing::RecordingAnalytics::Event>{{"External", "RemotePush", ""}}));
        const bool logged = std::any_of(log.infos.begin(), log.infos.end(), [](const std::string& l) {
            return l.rfind("NotificationScript_RemoteReceive: can't parse data: ", 0) == 0;
        });
        EXPECT_EQ(logged, c.unparseable);
    }
}

TEST_F(InterfaceScriptExternalLaunchTest, AReminderTapSelectsItsSatelliteLoadingItWhenNeeded) {
    MakeController();
    const int other = registered.front();
    NotificationScript::OnLocalPushAccepted(ReminderUserInfo(other));
    ASSERT_TRUE(Selected(other));

    // Payloads that are no reminder leave the selection.
    for (const std::string& userInfo : {json{{ExternalLaunch::ReminderKey, "[25544]"}}.dump(),
                                        json{{ExternalLaunch::ReminderKey, "not json"}}.dump(), std::string("not json")}) {
        SCOPED_TRACE(userInfo);
        analytics->events.clear();
        NotificationScript::OnLocalPushAccepted(userInfo);
        EXPECT_EQ(analytics->Of("External"), (std::vector<Testing::RecordingAnalytics::Event>{{"External", "LocalPush", ""}}));
        Frames(2);
        EXPECT_EQ(core->satelliteID, other);
    }

    ServeMissing();
    NotificationScript::OnLocalPushAccepted(ReminderUserInfo(Missing));
    EXPECT_TRUE(Selected(Missing));
}

// Once the controller is gone its handlers are off: a link waits for a later subscriber and a
// push is pooled for one, instead of reaching a destroyed controller.
TEST_F(InterfaceScriptExternalLaunchTest, NothingReachesTheControllerOnceItIsGone) {
    InterfaceScript& script = MakeController();
    // Another subscriber, which takes nothing: a link is processed when it has seen it.
    std::vector<std::string> seen;
    OpenURLManager::Instance()->AddOpenedByURL("test", [&](const std::string& url) {
        seen.push_back(url);
        return false;
    });
    Frames(1);
    Engine::GameObject::DestroyImmediate(&script.gameObject());
    const int other = registered.front();
    const std::string url = "x://select/satelliteId=" + std::to_string(other);
    OpenURLManager::OnOpenedByURL(url, std::nullopt);
    ASSERT_TRUE(FramesUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(OpenURLManager::Instance()->WaitingCount(), 1u);  // nobody took it
    NotificationScript::OnRemotePushAccepted({{"satelliteId", other}});
    ASSERT_TRUE(Logged("NotificationScript.ResendRemoteNotifications: True"));  // nobody listens
    EXPECT_EQ(core->satelliteID, AppTest::Iss);
    EXPECT_TRUE(analytics->Of("External").empty());

    // A new controller takes both.
    MakeController();
    EXPECT_TRUE(Selected(other));
    EXPECT_TRUE(FramesUntil([] { return OpenURLManager::Instance()->WaitingCount() == 0; }));
    EXPECT_EQ(analytics->Of("External"), (std::vector<Testing::RecordingAnalytics::Event>{
                                             {"External", "RemotePush", ""}, {"External", "URL", url}}));
}

}  // namespace
}  // namespace Tarq::Zandrel
