/*
 * Checks the picker's warning text under both hour settings, and the path of a confirmed time from
 * the view through its converter to the JdSelected handler. The fixture replaces process-wide
 * state (local zone, text tables, hour setting), so TearDown has to put all of it back.
 */
#include "app_interface/pickers/TimePickText.h"

#include <gtest/gtest.h>

#include "engine/platform/DeviceInfo.h"
#include "engine/text/TextResources.h"
#include "engine/text/TimeZone.h"
#include "math/AstronomyTimeZoneInfo.h"
#include "math/TimeUtils.h"
#include "menus/alerts/testing/DrumTestSupport.h"

namespace Tarq::Interface {
namespace {

class TimePickTextTest : public Alerts::Testing::DrumsTest {
protected:
    void SetUp() override {
        DrumsTest::SetUp();
        // With UTC as the local zone, local readings equal UTC ones. The cached zone data is
        // cleared after each change of zone, so that none from the previous zone is used.
        Engine::TimeZone::SetLocal(Engine::TimeZone::Utc());
        AstronomyTimeZoneInfo::ClearCachedData();
        // Small tables of fixed wording, so the expected strings below can be written out in full.
        Engine::TextResources::Register("Localization/en_main",
                                        "\"TIME_LIMITED_FOR_OBJECT\" = \"From %timeMin% to %timeMax%.\";\n");
        Engine::TextResources::Register("Localization/en_common",
                                        "\"COMMON_YEAR_AD\" = \" AD\";\n\"COMMON_YEAR_BC\" = \" BC\";\n");
    }
    void TearDown() override {
        Engine::TextResources::Unregister("Localization/en_common");
        Engine::TextResources::Unregister("Localization/en_main");
        Engine::TimeZone::SetLocal(nullptr);
        AstronomyTimeZoneInfo::ClearCachedData();
        Engine::DeviceInfo::SetIs24HourFormat(std::nullopt);
        DrumsTest::TearDown();
    }
};

TEST_F(TimePickTextTest, TheWarningNamesTheClocksLimitsOnTheDevicesClock) {
    auto& node = Engine::GameObject::Create("View", &root->gameObject());
    node.SetActive(false);
    auto& view = node.AddComponent<Alerts::TimePickView>();
    view._warningText = &MakeText("Warning", {300, 20}, Fixed(10));
    node.SetActive(true);
    // Set before Update, which reads the setting at the call; the second half changes it and must
    // update again.
    Engine::DeviceInfo::SetIs24HourFormat(true);
    TimePickText::Update(view);
    // The first limit is 1 January -998, 0 h of dynamical time: read as UTC (42 s earlier then)
    // it is the last minute of -999, that is of 1000 BC.
    EXPECT_EQ(view._warningText->Text(), "From 1000 BC.12.31 23:59 to 6000.01.01 00:00.");
    Engine::DeviceInfo::SetIs24HourFormat(false);
    TimePickText::Update(view);
    // The same two instants: hour 23 reads 11 PM and hour 0 reads 12 AM. Year -999 is written as 1
    // - (-999) = 1000 with the BC word, while 6000 is above 100 and has no era.
    EXPECT_EQ(view._warningText->Text(), "From 1000 BC.12.31 11:59PM to 6000.01.01 12:00AM.");
}

TEST_F(TimePickTextTest, AConfirmedTimeReachesJdSelectedAsItsJulianDateThenIsSet) {
    auto& node = Engine::GameObject::Create("View", &root->gameObject());
    node.SetActive(false);
    auto& view = node.AddComponent<Alerts::TimePickView>();
    view.timePicker = &MakePicker(&view);
    node.SetActive(true);
    Frame();
    TimePickText::Attach(view);
    view.timePicker->SetTime({2024, 3, 5, 18, 7});
    std::optional<double> picked;
    bool set = false;
    // Records the call and also returns true, the value of the assignment.
    view.SettingTime = [&] { return set = true; };
    view.JdSelected = [&](double jd, std::function<void()> completion) {
        picked = jd;
        EXPECT_FALSE(set);  // the completion sets it, once the handler is done
        completion();
    };
    view.Confirm();
    ASSERT_TRUE(picked);
    // A millionth of a day is about 0.09 s, far below the picker's step of a minute.
    EXPECT_NEAR(*picked, TimeUtils::UTCtoJD(Engine::DateTime(2024, 3, 5, 18, 7, 0)), 1e-6);  // the zone is UTC here
    EXPECT_TRUE(set);
}

}  // namespace
}  // namespace Tarq::Interface
