/*
 * Runs a clock with six fixed-size labels through single frames and reads back their texts and
 * edges. The device's hour setting is forced before the clock is made, because the clock reads it
 * at creation, and is released at the end of each test because it outlives the fixture's objects.
 */
#include "app_interface/pickers/TextClock.h"

#include <gtest/gtest.h>

#include "app_interface/testing/InterfaceTestSupport.h"
#include "engine/platform/DeviceInfo.h"

namespace Tarq::Interface {
namespace {

class TextClockTest : public Zandrel::Testing::InterfaceTest {
protected:
    TextClock& MakeClock() {
        auto& node = Engine::GameObject::Create("Clock", &root->gameObject());
        // Inactive until the labels are attached: Awake passes over null labels, and would leave
        // the AM label's visibility unset.
        node.SetActive(false);
        TextClock& c = node.AddComponent<TextClock>();
        c.forcedScale = 1;
        Place(c, {0, 0}, {300, 40});
        float left = 0;
        for (auto [label, name] : {std::pair{&c.YearText, "Year"}, {&c.MonthText, "Month"}, {&c.DayText, "Day"},
                                   {&c.HourText, "Hour"}, {&c.MinuteText, "Minute"}, {&c.AM, "AM"}}) {
            SpriteText& t = Child<SpriteText>(node, name, Control::MIN_SIDE, Control::BOTH_SIDE);
            t.font = Fixed(10);
            t.DesignSize = {40, 0};
            // The year label takes its normal and widened widths from this size, so it must be set
            // along with DesignSize.
            t.InitialSize = {40, 0};
            t.BorderMin.x = left;
            // Left edges fall at 0, 40, 80, 120, 160 and 200, so the minute label ends at 200 and
            // the AM label at 240.
            left += 40;
            *label = &t;
        }
        node.SetActive(true);
        return c;
    }
};

TEST_F(TextClockTest, ShowsEachFieldAndRedrawsOnlyWhatChanged) {
    Engine::DeviceInfo::SetIs24HourFormat(false);
    TextClock& c = MakeClock();
    EXPECT_TRUE(c.UseAmPm);
    c.localTime = TimeStruct(2024, 3, 5, 19, 7);
    Frame();
    EXPECT_EQ(c.YearText->Text(), "2024");
    EXPECT_EQ(c.MonthText->Text(), "03");
    EXPECT_EQ(c.DayText->Text(), "05");
    EXPECT_EQ(c.HourText->Text(), "07");
    EXPECT_EQ(c.MinuteText->Text(), "07");
    EXPECT_EQ(c.AM->Text(), "PM");
    EXPECT_FLOAT_EQ(c.DesignSize.x, 240);  // to the AM label's right edge
    // A text the clock would never write: drawing the month again would replace it.
    c.MonthText->SetText("mark");
    c.localTime.Minute = 8;
    Frame();
    EXPECT_EQ(c.MinuteText->Text(), "08");
    EXPECT_EQ(c.MonthText->Text(), "mark");  // unchanged field, not drawn again
    Engine::DeviceInfo::SetIs24HourFormat(std::nullopt);
}

TEST_F(TextClockTest, EarlyYearsWidenTheYearLabelToTheLeft) {
    Engine::DeviceInfo::SetIs24HourFormat(true);
    TextClock& c = MakeClock();
    EXPECT_FALSE(c.AM->gameObject().activeSelf());
    c.localTime = TimeStruct(-120, 1, 1, 13, 0);
    Frame();
    EXPECT_EQ(c.HourText->Text(), "13");
    EXPECT_FLOAT_EQ(c.YearText->BorderMin.x, -20);
    EXPECT_FLOAT_EQ(c.YearText->DesignSize.x, 60);
    EXPECT_FLOAT_EQ(c.DesignSize.x, 200);  // to the minute label's right edge
    // Back to a plain year, which must undo both the shift and the extra width.
    c.localTime.Year = 1990;
    Frame();
    EXPECT_FLOAT_EQ(c.YearText->BorderMin.x, 0);
    EXPECT_FLOAT_EQ(c.YearText->DesignSize.x, 40);
    Engine::DeviceInfo::SetIs24HourFormat(std::nullopt);
}

}  // namespace
}  // namespace Tarq::Interface
