// The packaged quiet-hours row at 1080 x 1920, drawn offscreen: the two time labels are drawn
// under their handles, and with both handles together they sit side by side.
#include <gtest/gtest.h>

#include "app_interface/AppInterfaceComponents.h"
#include "app_interface/DoNotDisturbListItem.h"
#include "app_interface/testing/InterfaceTestSupport.h"
#include "engine/platform/DeviceInfo.h"
#include "framework/Dispatcher.h"
#include "framework/Singleton.h"
#include "menus/menu/MenuBuilder.h"
#include "ui/widgets/RangeSlider.h"

namespace Tarq::Zandrel {
namespace {

constexpr int W = 1080, H = 1920;
const Engine::Color Backdrop(0.05f, 0.06f, 0.1f, 1);

class DoNotDisturbListItemPictureTest : public Testing::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        Interface::Menu::MenuBuilder::ResetForTesting();
        Engine::DeviceInfo::SetIs24HourFormat(true);
        Engine::Screen::SetSize(W, H);
        RegisterAppInterfaceComponents();
        Plain(root->gameObject(), "Backdrop", Backdrop);
        row = Interface::Menu::MenuBuilder::Instance().CreateAs<DoNotDisturbListItem>(
            "Prefabs/Interface/ListItems/Menu/ListItemDoNotDisturbRange", &root->gameObject(), true);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->_slider, nullptr);
        ASSERT_TRUE(row->_slider->Usable());
        ASSERT_TRUE(row->_low && row->_high && row->_min && row->_max);
        ASSERT_EQ(row->Right(), row->_slider);  // where the menu's range-slider item finds it
    }
    void TearDown() override {
        Engine::DeviceInfo::SetIs24HourFormat(std::nullopt);
        Interface::Menu::MenuBuilder::ResetForTesting();
        InterfaceTest::TearDown();
    }
    // Drawn pixels (not the backdrop) in the screen rectangle [x0, x1) x [y0, y1), y from the top.
    static int Drawn(const Engine::RenderTexture& s, float x0, float x1, float y0, float y1) {
        int n = 0;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
                if (!Near(s.GetPixel(x, H - 1 - y), Backdrop, 0.15f)) ++n;
        return n;
    }
    // A label's rectangle on the screen: left, right, top, bottom (from the top).
    static std::array<float, 4> Box(Interface::Control& c) {
        const auto p = c.position();
        const auto s = c.size();
        return {W / 2.0f + p.x - s.x / 2, W / 2.0f + p.x + s.x / 2, H / 2.0f - p.y - s.y / 2, H / 2.0f - p.y + s.y / 2};
    }
    void Show(float low, float high) {
        row->_slider->Progress = FloatRange::CreateFromBounds(low, high);
        for (int i = 0; i < 3; ++i) Frame();
    }
    DoNotDisturbListItem* row = nullptr;
};

TEST_F(DoNotDisturbListItemPictureTest, TheTimesAreDrawnUnderTheirHandles) {
    Show(0.125f, 0.7f);  // 23:30 and 6:24, shown as 6:30
    EXPECT_EQ(row->_low->Text(), "23:30");
    EXPECT_EQ(row->_high->Text(), "6:30");
    EXPECT_EQ(row->_min->Text(), "22:00");
    EXPECT_EQ(row->_max->Text(), "10:00");
    const auto& s = Draw("do-not-disturb-row");
    for (Interface::Control* label : {static_cast<Interface::Control*>(row->_low), static_cast<Interface::Control*>(row->_high)}) {
        const auto b = Box(*label);
        EXPECT_GT(Drawn(s, b[0], b[1], b[2], b[3]), 15) << label->gameObject().name();
    }
    // Each label's centre lies under its handle's centre.
    const float lowHandle = row->_slider->normalLow->position().x, highHandle = row->_slider->normalHigh->position().x;
    EXPECT_NEAR(row->_low->position().x, lowHandle, 2);
    EXPECT_NEAR(row->_high->position().x, highHandle, 2);
    // Between the labels, under the track, nothing is drawn.
    const auto l = Box(*row->_low), h = Box(*row->_high);
    EXPECT_EQ(Drawn(s, l[1] + 4, h[0] - 4, l[2], l[3]), 0);
}

TEST_F(DoNotDisturbListItemPictureTest, BothHandlesTogetherPutTheLabelsSideBySideEightApart) {
    Show(0.5f, 0.5f);
    const auto& s = Draw("do-not-disturb-row-together");
    const auto l = Box(*row->_low), h = Box(*row->_high);
    EXPECT_NEAR(h[0] - l[1], DoNotDisturbListItem::LowHighGap * row->PixelScale(), 0.5f);
    EXPECT_GT(Drawn(s, l[0], l[1], l[2], l[3]), 15);
    EXPECT_GT(Drawn(s, h[0], h[1], h[2], h[3]), 15);
}

}  // namespace
}  // namespace Tarq::Zandrel
