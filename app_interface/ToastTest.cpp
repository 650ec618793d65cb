#include "app_interface/Toast.h"

#include <gtest/gtest.h>

#include "app_interface/testing/InterfaceTestSupport.h"

namespace Tarq::Zandrel {
namespace {

using Interface::Control;

class ToastTest : public Testing::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        toast = &Child<Toast>(root->gameObject(), "Toast", Control::CENTER, Control::MIN_SIDE);
        toast->DesignSize = {400, 60};
        toast->BorderMin.y = 100;
        Control& plate = Child(toast->gameObject(), "Background", Control::CENTER, Control::BOTH_SIDE);
        plate.BorderMin.x = plate.BorderMax.x = -20;  // reaches 20 points past the text either side
        Plain(plate.gameObject(), "Plate", Engine::Color(0.9f, 0.5f, 0.1f, 1));
        toast->background = &plate;
        Control& box = Child(toast->gameObject(), "Box", Control::BOTH_SIDE, Control::BOTH_SIDE);
        toast->box = &box;
        toast->Label = &MakeText("Label", {300, 30}, Fixed(10));
        toast->Label->gameObject().SetParent(&box.gameObject());
        toast->Label->Anchor = {Control::CENTER, Control::CENTER};
        toast->gameObject().SetActive(false);
    }
    // Frames of 0.025 s until the time is reached.
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / Step)); i < n; ++i) Frame(Step);
    }
    static constexpr double Step = 0.025;
    Toast* toast = nullptr;
};

TEST_F(ToastTest, OpensStaysAndClosesOnItsOwn) {
    toast->SetText("Reminder set");
    toast->Open();
    EXPECT_TRUE(toast->IsOpening());
    EXPECT_TRUE(toast->gameObject().activeSelf());
    Run(0.25);
    Frame(Step);  // the finish is reported by the next frame
    EXPECT_TRUE(toast->IsOpened());
    Run(1.45);
    EXPECT_TRUE(toast->IsOpened());
    Run(0.1);
    EXPECT_TRUE(toast->IsClosing());
    Run(0.3);
    EXPECT_TRUE(toast->IsClosed());
    EXPECT_FALSE(toast->gameObject().activeSelf());
}

TEST_F(ToastTest, ANewTextKeepsItOpenForAnotherShowTime) {
    toast->Open();
    Run(1.0);
    ASSERT_TRUE(toast->IsOpened());
    toast->SetText("Reminder removed");
    Run(1.4);
    EXPECT_TRUE(toast->IsOpened());
    Run(0.15);
    EXPECT_TRUE(toast->IsClosing());
}

TEST_F(ToastTest, CloseTurnsAnOpeningToastRoundAndOpenTurnsAClosingOneBack) {
    toast->Close();  // closed: nothing happens
    EXPECT_TRUE(toast->IsClosed());
    toast->Open();
    Run(0.125);
    const float half = toast->Appearance();
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    toast->Close();
    EXPECT_TRUE(toast->IsClosing());
    Frame(Step);
    EXPECT_LT(toast->Appearance(), half);  // down from where it was, not from 1
    toast->Open();
    EXPECT_TRUE(toast->IsOpening());
    toast->Open();  // already opening: unchanged
    Run(0.3);
    EXPECT_TRUE(toast->IsOpened());
}

TEST_F(ToastTest, ThePlateFollowsTheTextWidth) {
    toast->SetText("Twelve chars");  // 12 x 10 points with the fixed advances
    EXPECT_EQ(toast->background->Anchor[0], Control::CENTER);
    EXPECT_FLOAT_EQ(toast->background->DesignSize.x, 120 + 40);
    EXPECT_EQ(toast->Text(), "Twelve chars");
    toast->Label = nullptr;
    EXPECT_FALSE(toast->Text());
}

class ToastPictureTest : public ToastTest {
protected:
    void SetUp() override {
        ToastTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
    }
};

TEST_F(ToastPictureTest, ThePlateFadesInAndOut) {
    toast->SetText("Reminder set");
    toast->Open();
    const Engine::Color plate(0.9f, 0.5f, 0.1f);
    // The plate's middle, left of the text, and a point beside the plate.
    const int x = ScreenWidth / 2 - 70, y = 100 + 30, outside = ScreenWidth / 2 - 100;
    Frame(0);
    Engine::Color at0 = Draw("toast-0").GetPixel(x, y);
    Run(0.125);
    Engine::Color atHalf = Draw("toast-0125").GetPixel(x, y);
    Run(0.125);
    Frame(0);
    const Engine::RenderTexture& open = Draw("toast-025");
    Engine::Color atOpen = open.GetPixel(x, y);
    EXPECT_LT(at0.r, 0.05f);
    EXPECT_GT(atHalf.r, 0.2f);
    EXPECT_LT(atHalf.r, 0.75f);
    EXPECT_TRUE(Near(atOpen, plate)) << atOpen.r << " " << atOpen.g << " " << atOpen.b;
    EXPECT_LT(open.GetPixel(outside, y).r, 0.05f);
    Run(1.5 + 0.3);
    EXPECT_LT(Draw("toast-closed").GetPixel(x, y).r, 0.05f);
}

}  // namespace
}  // namespace Tarq::Zandrel
