/*
 * Builds the row by hand with a fixed-width font, so that label widths follow from the number of
 * characters and positions can be worked out exactly. Drag sets the slider's progress and runs a
 * frame, whose layout pass updates the row; the tests then read back texts, left borders and
 * widths. Both the clock format and the singletons are global state, so SetUp puts them into a
 * known condition before the row exists.
 */
#include "app_interface/DoNotDisturbListItem.h"

#include <gtest/gtest.h>

#include "app/core/DoNotDisturbHelper.h"
#include "engine/platform/DeviceInfo.h"
#include "framework/Dispatcher.h"
#include "framework/Singleton.h"
#include "ui/text/TextTestSupport.h"
#include "ui/widgets/RangeSlider.h"

namespace Tarq::Zandrel {
namespace {

using Interface::Control;
using Interface::SpriteText;

// A track of 260 points (borders of 20 in a parent 300 wide); labels 10 points a character.
constexpr float Width = 300, L = 20, R = 280;

class DoNotDisturbListItemTest : public Interface::Testing::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        Engine::DeviceInfo::SetIs24HourFormat(true);
        auto& node = Engine::GameObject::Create("DoNotDisturbRange", &root->gameObject());
        // The object stays inactive while its parts are created and wired, so the row is enabled
        // with its slider and labels already in place.
        node.SetActive(false);
        row = &node.AddComponent<DoNotDisturbListItem>();
        row->forcedScale = 1;
        Place(*row, {0, 0}, {Width, 60});
        Control& sliderParent = Part<Control>(*row, "Slider");
        sliderParent.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        Interface::RangeSlider& slider = Part<Interface::RangeSlider>(sliderParent, "Range");
        Part<Control>(slider, "normalLow");
        Part<Control>(slider, "normalHigh");
        slider.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        slider.BorderMin.x = L;
        slider.BorderMax.x = Width - R;
        slider.DesignSize.y = 30;
        row->_slider = &slider;
        row->_min = &Label(sliderParent, "Min");
        row->_max = &Label(sliderParent, "Max");
        row->_low = &Label(sliderParent, "Low");
        row->_high = &Label(sliderParent, "High");
        node.SetActive(true);
        // OnEnable queues a second layout on the Dispatcher; two frames leave room for it to run
        // before a test begins.
        Frame();
        Frame();
    }
    void TearDown() override {
        // Removes the forced clock format, which would otherwise outlive this fixture.
        Engine::DeviceInfo::SetIs24HourFormat(std::nullopt);
        TextTest::TearDown();
    }
    template <typename T>
    T& Part(Control& parent, const std::string& name) {
        auto& node = Engine::GameObject::Create(name, &parent.gameObject());
        T& c = node.AddComponent<T>();
        c.forcedScale = 1;
        return c;
    }
    SpriteText& Label(Control& parent, const std::string& name) {
        SpriteText& t = Part<SpriteText>(parent, name);
        t.font = Fixed(10);
        t.characterSize = t._realCharacterSize = 10;
        t.Anchor = {Control::MIN_SIDE, Control::MIN_SIDE};
        t.DesignSize = {10, 20};
        t.SetText("");
        return t;
    }
    // The slider at [low, high]; the row laid out again.
    void Drag(float low, float high) {
        row->_slider->Progress = FloatRange::CreateFromBounds(low, high);
        Frame();
    }
    // Lets a case be written as an hour from midnight: -0.75 is 23:15 and lies at (-0.75 + 2) /
    // 12, about 0.104 of the track.
    static float AtHour(float hour) { return DoNotDisturbHelper::HourToNormalized(hour); }
    float LowLeft() const { return row->_low->BorderMin.x; }
    float HighLeft() const { return row->_high->BorderMin.x; }
    float LowWidth() const { return row->_low->DesignSize.x; }
    float HighWidth() const { return row->_high->DesignSize.x; }

    DoNotDisturbListItem* row = nullptr;
};

TEST_F(DoNotDisturbListItemTest, TheHandlesShowTheirTimesRoundedToTheNearestHalfHour) {
    // A time exactly between two half hours goes away from midnight. 23:15 is -1.5 half hours and
    // becomes -2, shown as 23:00, while 06:15 is 12.5 and becomes 13, shown as 6:30.
    const struct {
        float low, high;
        const char* lowText;
        const char* highText;
    } cases[] = {
        {0.3f, 0.4f, "1:30", "3:00"},                           // hours 1.6 and 2.8
        {AtHour(-11.0f / 6), AtHour(6 + 1.0f / 3), "22:00", "6:30"},  // 22:10 and 06:20
        {AtHour(-0.75f), AtHour(6.25f), "23:00", "6:30"},       // 23:15 and 06:15
        {AtHour(-0.25f), AtHour(9.9f), "23:30", "10:00"},       // 23:45 and 09:54
        {0, 1, "22:00", "10:00"},
    };
    for (const auto& c : cases) {
        Drag(c.low, c.high);
        EXPECT_EQ(row->_low->Text(), c.lowText) << c.low;
        EXPECT_EQ(row->_high->Text(), c.highText) << c.high;
    }
    EXPECT_EQ(row->_min->Text(), "22:00");
    EXPECT_EQ(row->_max->Text(), "10:00");
}

TEST_F(DoNotDisturbListItemTest, LabelsSitCentredUnderTheirHandlesInsideTheTrackAndAtLeastEightApart) {
    // Each text has four characters and is 40 wide, so the labels start at 65 and 195 and neither
    // the track's ends nor the gap moves them.
    Drag(0.25f, 0.75f);  // 1:00 and 7:00, far apart: centred under the handles
    EXPECT_FLOAT_EQ(LowLeft() + LowWidth() / 2, L + 260 * 0.25f);
    EXPECT_FLOAT_EQ(HighLeft() + HighWidth() / 2, L + 260 * 0.75f);

    Drag(0.5f, 0.5f);  // both at 4:00: side by side, the pair centred on the handle
    EXPECT_FLOAT_EQ(HighLeft() - (LowLeft() + LowWidth()), DoNotDisturbListItem::LowHighGap);
    EXPECT_FLOAT_EQ((LowLeft() + HighLeft() + HighWidth()) / 2, L + 130);

    // Both labels read 22:00 and are 50 wide. Clamping puts both at 20, spreading moves them to -9
    // and 49, and the shift of 29 brings them to 20 and 78.
    Drag(0, 0);  // far left: the low label at the track's start, the high one 8 after it
    EXPECT_FLOAT_EQ(LowLeft(), L);
    EXPECT_FLOAT_EQ(HighLeft(), L + LowWidth() + 8);

    // The mirror case: both are clamped to 230, spread to 201 and 259, then shifted by -29 to 172
    // and 230.
    Drag(1, 1);  // far right: the high label ends at the track's end
    EXPECT_FLOAT_EQ(HighLeft() + HighWidth(), R);
    EXPECT_FLOAT_EQ(HighLeft() - (LowLeft() + LowWidth()), 8);

    // The texts are 22:00 and 22:30, and both centred positions, 0.2 and 5.4, lie left of the
    // track's start at 20. The small tolerance allows for float rounding in the gap.
    Drag(0.02f, 0.04f);  // near the left end: kept inside, then pushed apart
    EXPECT_GE(LowLeft(), L);
    EXPECT_GE(HighLeft() - (LowLeft() + LowWidth()), 8 - 1e-4f);
}

TEST_F(DoNotDisturbListItemTest, ATwelveHourClockLabelsTheEndsInItsOwnForm) {
    // Changing the clock alone leaves size and progress as they were, and OnLayout would return
    // before writing any text; the width is therefore changed and then restored.
    Engine::DeviceInfo::SetIs24HourFormat(false);
    row->DesignSize.x = Width + 1;  // a new size writes the end labels again
    Frame();
    row->DesignSize.x = Width;
    Frame();
    EXPECT_EQ(row->_min->Text(), "10:00 PM");
    EXPECT_EQ(row->_max->Text(), "10:00 AM");
}

}  // namespace
}  // namespace Tarq::Zandrel
