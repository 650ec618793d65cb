/*
 * Checks the rounding, the slider mapping and the clock text of the quiet hours' bounds with fixed
 * numbers.
 */
#include "app/core/DoNotDisturbHelper.h"

#include <gtest/gtest.h>

#include "engine/platform/DeviceInfo.h"
#include "framework/TestSupport.h"

namespace Tarq::Zandrel {
namespace {

TEST(DoNotDisturbHelperTest, FilterHourRoundsToHalfHoursAwayFromZeroAndClamps) {
    // The pairs on either side of a quarter hour show where rounding turns: 1.24 goes down, 1.25
    // up. 9.9 reaches 10 by rounding, 11 by clamping.
    const std::vector<std::pair<float, float>> cases = {{1.24f, 1.0f}, {1.25f, 1.5f}, {-0.74f, -0.5f}, {-0.75f, -1.0f},
                                                        {-3, -2},      {11, 10},      {0.2f, 0.0f},   {9.9f, 10}};
    for (auto [hour, filtered] : cases) EXPECT_EQ(DoNotDisturbHelper::FilterHour(hour), filtered) << hour;
}

TEST(DoNotDisturbHelperTest, TheSliderSpansTheRange) {
    EXPECT_FLOAT_EQ(DoNotDisturbHelper::HourToNormalized(-2), 0);
    EXPECT_FLOAT_EQ(DoNotDisturbHelper::HourToNormalized(10), 1);
    // The range is 12 hours wide and -0.5 lies 1.5 above its start: 1.5 / 12 = 0.125.
    EXPECT_FLOAT_EQ(DoNotDisturbHelper::HourToNormalized(-0.5f), 0.125f);
    EXPECT_FLOAT_EQ(DoNotDisturbHelper::NormalizedToHour(0.5f), 4);
}

// Only the formatting reads device settings, so only its test needs the engine fixture.
class FormatHourTest : public Testing::EngineTest {};

TEST_F(FormatHourTest, ABoundIsAClockTimeOfTheLocalDay) {
    Engine::DeviceInfo::SetIs24HourFormat(true);
    EXPECT_EQ(DoNotDisturbHelper::FormatHour(-0.5f), "23:30");
    EXPECT_EQ(DoNotDisturbHelper::FormatHour(6.5f), "6:30");
    EXPECT_EQ(DoNotDisturbHelper::FormatHour(-2), "22:00");
    EXPECT_EQ(DoNotDisturbHelper::FormatHour(0), "0:00");
    // A 12-hour clock.
    Engine::DeviceInfo::SetIs24HourFormat(false);
    EXPECT_EQ(DoNotDisturbHelper::FormatHour(-0.5f), "11:30 PM");
    EXPECT_EQ(DoNotDisturbHelper::FormatHour(6.5f), "6:30 AM");
    // The override is global to the process, so it is taken back for the tests that follow.
    Engine::DeviceInfo::SetIs24HourFormat(std::nullopt);
}

}  // namespace
}  // namespace Tarq::Zandrel
