/*
 * Checks how insets around a screen's cut-out are worked out, scaled for the interface, cached and
 * printed in the device report, and how the status bar sets up its window. The inputs are
 * engine-wide state: screen size, dpi, device model, safe area and SDK level, plus replaceable
 * handlers on the safe-zone code. The fixture puts these back around each of its tests, so a test
 * only sets what it changes and then asks for the insets. The window test stands outside the
 * fixture, builds fake Java objects that log their calls, and does its own clean-up.
 */
#include "services/SafeZones.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Screen.h"
#include "framework/Device.h"
#include "framework/UtilsDisplay.h"
#include "framework/ServiceInitializer.h"
#include "services/AndroidStatusBar.h"
#include "services/DisplayServices.h"

using Engine::DeviceInfo;
using Engine::ScreenRect;
using Tarq::Insets;
using Tarq::SafeZones;

namespace {

// The safe area does not turn with the screen: Portrait and Landscape change only the size. A test
// that turns the screen therefore sets a new safe area in the new coordinates before it expects
// cut-out insets.
class SafeZonesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Everything is reset first and set afterwards, because DeviceInfo::Reset would otherwise
        // wipe the model and dpi given here. The dpi and the portrait size together decide the
        // pixel scale that the status bar test relies on.
        SafeZones::ResetForTesting();
        Tarq::UtilsDisplay::ResetPixelScale();
        Tarq::Device::ResetForTesting();
        DeviceInfo::Reset();
        DeviceInfo::SetDeviceModel(std::string("Pixel Test"));
        DeviceInfo::SetDpi(420);
        Portrait();
    }
    void TearDown() override {
        // Handlers set by a test live in static state and may hold references to its locals, so
        // state is reset here as well as in SetUp; tests outside this fixture do not run SetUp.
        SafeZones::ResetForTesting();
        DeviceInfo::Reset();
        Tarq::UtilsDisplay::ResetPixelScale();
        Tarq::Device::ResetForTesting();
    }
    static void Portrait() { Engine::Screen::SetSize(1080, 1920); }
    static void Landscape() { Engine::Screen::SetSize(1920, 1080); }
};

// The order is left, right, top, bottom, the same as in Insets' braces, not the clockwise order.
// The checks are non-fatal, so one wrong side still lets the other three be reported.
void ExpectInsets(const Insets& got, float l, float r, float t, float b) {
    EXPECT_FLOAT_EQ(got.left, l);
    EXPECT_FLOAT_EQ(got.right, r);
    EXPECT_FLOAT_EQ(got.top, t);
    EXPECT_FLOAT_EQ(got.bottom, b);
}

}  // namespace

TEST_F(SafeZonesTest, DefaultFactorsFollowTheDesignAgainstTheReferenceNotch) {
    // Portrait has no side factors, about 0.818 on top and 0.824 at the bottom. Landscape moves
    // the notch factor to both sides, drops the top to 0 and takes the bottom inset whole.
    ExpectInsets(SafeZones::DefaultInsetsFactor(), 0, 0, 36.0f / 44, 28.0f / 34);
    Landscape();
    ExpectInsets(SafeZones::DefaultInsetsFactor(), 36.0f / 44, 36.0f / 44, 0, 1);
    // Whole numbers print without a decimal part and fractions keep theirs; the device report test
    // compares against this same text.
    EXPECT_EQ(Insets({0, 0, 36, 28}).ToString(), "Insets: (left: 0, right: 0, top: 36, bottom: 28)");
    EXPECT_EQ(Insets({1.5f, 0, 0, 0}).ToString(), "Insets: (left: 1.5, right: 0, top: 0, bottom: 0)");
}

TEST_F(SafeZonesTest, NotchInsetsFromTheSafeArea) {
    // Portrait notch: 100 px on top, 60 px at the bottom.
    DeviceInfo::SetSafeArea(ScreenRect{0, 60, 1080, 1920 - 160});
    // The rectangle is x, y, width, height with y counted from the bottom: 60 + 1760 = 1820, which
    // leaves 1920 - 1820 = 100 on top.
    ExpectInsets(SafeZones::GetNativeSafeZoneInsets(), 0, 0, 100, 60);
    // The scaled insets are rounded down: 100 x 36/44 = 81.8 gives 81, and 60 x 28/34 = 49.4 gives
    // 49.
    ExpectInsets(SafeZones::GetInterfaceSafeZoneInsets(), 0, 0, 81, 49);
    // Landscape: the notch on the left, the bar at the bottom; no top in the interface.
    Landscape();
    DeviceInfo::SetSafeArea(ScreenRect{100, 40, 1920 - 200, 1080 - 40 - 10});
    // On the right 1920 - (100 + 1720) = 100 remains, and on top 1080 - (40 + 1030) = 10. The
    // interface then loses those 10 px through its top factor of 0.
    ExpectInsets(SafeZones::GetNativeSafeZoneInsets(), 100, 100, 10, 40);
    ExpectInsets(SafeZones::GetInterfaceSafeZoneInsets(), 81, 81, 0, 40);
}

TEST_F(SafeZonesTest, DevicesThatReportTooLittle) {
    DeviceInfo::SetDeviceModel(std::string("HUAWEI JSN-L21"));
    DeviceInfo::SetSafeArea(ScreenRect{0, 12, 1080, 1908});
    // The safe area itself gives 12 + 1908 = 1920, so nothing on top; the 85 comes from the device
    // model. The reported 12 at the bottom is kept.
    ExpectInsets(SafeZones::GetNativeSafeZoneInsets(), 0, 0, 85, 12);
    Landscape();
    DeviceInfo::SetSafeArea(ScreenRect{0, 0, 1920, 1080});
    // In landscape the model's inset goes to both sides, even though the safe area covers the
    // whole screen.
    ExpectInsets(SafeZones::GetNativeSafeZoneInsets(), 85, 85, 0, 0);
    DeviceInfo::SetDeviceModel(std::string("Xiaomi Redmi Note 6 Pro"));
    // Only the model changes here, so the native insets must follow it without a new safe area or
    // screen size.
    ExpectInsets(SafeZones::GetNativeSafeZoneInsets(), 79, 79, 0, 0);
}

TEST_F(SafeZonesTest, StatusBarRoomWhenNoCutOutIsReported) {
    SafeZones::CustomInsets = [] { return Tarq::AndroidStatusBar::CustomInsets(); };
    float s = 20 * Tarq::UtilsDisplay::PixelScale(1);
    EXPECT_EQ(s, 60);  // 1080 x 1920 at 420 dpi: big scale 3
    // With no safe area set by the test, the handler supplies the insets: 20 units x 3 = 60 px, on
    // top only in portrait.
    ExpectInsets(SafeZones::GetNativeSafeZoneInsets(), 0, 0, s, 0);
    ExpectInsets(SafeZones::GetInterfaceSafeZoneInsets(), 0, 0, std::floor(36.0f / 44 * s), 0);
    Landscape();
    ExpectInsets(SafeZones::GetNativeSafeZoneInsets(), s, s, s, 0);
    // 36/44 x 60 = 49.09, so 49 on each side. The native top of 60 disappears, as the landscape
    // top factor is 0.
    ExpectInsets(SafeZones::GetInterfaceSafeZoneInsets(), std::floor(36.0f / 44 * s), std::floor(36.0f / 44 * s), 0, 0);
    // A real cut-out: the platform's safe area is used.
    DeviceInfo::SetSafeArea(ScreenRect{0, 0, 1920, 1000});
    // 1080 - 1000 = 80 on top. The handler is still installed, so this shows that a reported
    // cut-out goes before it.
    ExpectInsets(SafeZones::GetNativeSafeZoneInsets(), 0, 0, 80, 0);
}

TEST_F(SafeZonesTest, InterfaceInsetsAreCachedPerScreenAndSafeArea) {
    int asked = 0;
    // Counting the handler's calls makes the cache visible: a cached answer does not ask for
    // factors again.
    SafeZones::CustomDesignInsetsFactor = [&] {
        ++asked;
        return std::optional<Insets>(Insets{1, 1, 0.5f, 0.5f});
    };
    DeviceInfo::SetSafeArea(ScreenRect{0, 30, 1080, 1920 - 100});
    // Native top is 1920 - (30 + 1820) = 70 and bottom 30; half of each is 35 and 15.
    ExpectInsets(SafeZones::GetInterfaceSafeZoneInsets(), 0, 0, 35, 15);
    ExpectInsets(SafeZones::GetInterfaceSafeZoneInsets(), 0, 0, 35, 15);
    EXPECT_EQ(asked, 1);
    // A change of a single pixel in the safe area is enough to make the cached insets stale.
    DeviceInfo::SetSafeArea(ScreenRect{0, 31, 1080, 1920 - 100});
    SafeZones::GetInterfaceSafeZoneInsets();
    EXPECT_EQ(asked, 2);
    // A handler without an answer: the factors are 1.
    SafeZones::CustomDesignInsetsFactor = [] { return std::optional<Insets>(); };
    Landscape();
    DeviceInfo::SetSafeArea(ScreenRect{0, 30, 1920, 1080 - 100});
    // Factors of 1 replace the landscape defaults altogether, so the top of 70 survives here where
    // the default factor would make it 0.
    ExpectInsets(SafeZones::GetInterfaceSafeZoneInsets(), 0, 0, 70, 30);
}

TEST(AndroidStatusBar, ColoursPackAsArgb) {
    EXPECT_EQ(static_cast<uint32_t>(Tarq::AndroidStatusBar::ToARGB(Engine::Color::black())), 0xFF000000u);
    // Channels are clamped to 0..1 before packing: blue 2 becomes FF and alpha -1 becomes 00.
    EXPECT_EQ(static_cast<uint32_t>(Tarq::AndroidStatusBar::ToARGB(Engine::Color(1, 0.5f, 2, -1))), 0x00FF80FFu);
    // 0.5 x 255 = 127.5 rounds to the even 128; 1.5 / 255 x 255 to 2.
    EXPECT_EQ(static_cast<uint32_t>(Tarq::AndroidStatusBar::ToARGB(Engine::Color(2.5f / 255, 1.5f / 255, 0, 1))),
              0xFF020200u);
}

TEST(AndroidStatusBar, SetsUpTheWindowAndTaskOnTheUiThread) {
    namespace A = Engine::Android;
    std::vector<std::string> calls;
    auto window = std::make_shared<A::ObjectImpl>("android.view.Window");
    // The name m is captured by value because the loop variable changes, while calls is captured
    // by reference so that all fakes write to one log in the order of the calls.
    for (const char* m : {"clearFlags", "addFlags", "setStatusBarColor"})
        window->Define(m, [&calls, m](const A::Args& a) -> A::Value {
            calls.push_back(std::string(m) + " " + std::to_string(std::get<int32_t>(a.at(0))));
            return {};
        });
    auto bitmap = std::make_shared<A::ObjectImpl>("android.graphics.Bitmap");
    auto drawable = std::make_shared<A::ObjectImpl>("android.graphics.drawable.BitmapDrawable");
    drawable->Define("getBitmap", [bitmap](const A::Args&) -> A::Value { return bitmap; });
    auto pm = std::make_shared<A::ObjectImpl>("android.content.pm.PackageManager");
    pm->Define("getApplicationIcon", [&calls, drawable](const A::Args& a) -> A::Value {
        calls.push_back("getApplicationIcon " + std::get<std::string>(a.at(0)));
        return drawable;
    });
    auto activity = std::make_shared<A::ObjectImpl>("android.app.Activity");
    activity->Define("getWindow", [window](const A::Args&) -> A::Value { return window; });
    activity->Define("getPackageName", [](const A::Args&) -> A::Value { return std::string("com.tarq.zandrel"); });
    activity->Define("getPackageManager", [pm](const A::Args&) -> A::Value { return pm; });
    activity->Define("runOnUiThread", [&calls](const A::Args& a) -> A::Value {
        calls.push_back("runOnUiThread");
        // The fake runs the runnable at once on this thread, so the log is complete by the time
        // the status bar's constructor returns.
        std::get<std::shared_ptr<A::ObjectImpl>>(a.at(0))->Call("run", {});
        return {};
    });
    activity->Define("setTaskDescription", [&calls](const A::Args& a) -> A::Value {
        auto d = std::get<std::shared_ptr<A::ObjectImpl>>(a.at(0));
        calls.push_back("setTaskDescription " + std::get<std::string>(d->Get("label")));
        return {};
    });
    A::Bridge::EnsurePlatformClasses();
    auto player = A::Bridge::FindClass(A::PlayerClassName);
    // The player class is shared by the whole test program. Its activity is kept and put back at
    // the end, since the fake one logs into a local vector.
    A::Value previous = player->Get("currentActivity");
    player->SetField("currentActivity", activity);
    auto params = std::make_shared<A::ObjectImpl>("android.view.WindowManager$LayoutParams");
    params->SetField("FLAG_FULLSCREEN", int32_t{1024}).SetField("FLAG_FORCE_NOT_FULLSCREEN", int32_t{2048});
    // The lowest 32-bit integer is written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied.
    params->SetField("FLAG_DRAWS_SYSTEM_BAR_BACKGROUNDS", int32_t{-2147483647 - 1});
    auto task = std::make_shared<A::ObjectImpl>("android.app.ActivityManager$TaskDescription");
    task->Define("<init>", [](const A::Args& a) -> A::Value {
        auto d = std::make_shared<A::ObjectImpl>("android.app.ActivityManager$TaskDescription");
        d->SetField("label", std::get<std::string>(a.at(0)));
        return d;
    });
    A::Bridge::RegisterClass(params);
    A::Bridge::RegisterClass(task);
    Engine::DeviceInfo::SetSdkLevel(30);
    Tarq::Device::EnsurePlatformClasses();

    SafeZones::ResetForTesting();
    { Tarq::AndroidStatusBar bar; }
    EXPECT_TRUE(static_cast<bool>(SafeZones::CustomInsets));
    // The order matters as well as the content. The colour -16777216 is 0xFF000000, opaque black,
    // read as a signed integer.
    const std::vector<std::string> expected = {"runOnUiThread",
                                               "clearFlags 1024",
                                               "addFlags 2048",
                                               "addFlags -2147483648",
                                               "setStatusBarColor -16777216",
                                               "getApplicationIcon com.tarq.zandrel",
                                               "setTaskDescription Zandrel"};
    EXPECT_EQ(calls, expected);

    // Below SDK 22 only the window flags are set.
    calls.clear();
    Engine::DeviceInfo::SetSdkLevel(21);
    Tarq::AndroidStatusBar::SetupAndroidTheme(1, 2, std::string("Label"));
    // The four are runOnUiThread, one clearFlags and two addFlags; the colour and the task
    // description are left out.
    EXPECT_EQ(calls.size(), 4u);

    player->SetField("currentActivity", previous);
    A::Bridge::UnregisterClass(params->ClassName());
    A::Bridge::UnregisterClass(task->ClassName());
    Engine::DeviceInfo::Reset();
    SafeZones::ResetForTesting();
}

TEST_F(SafeZonesTest, DisplayServicesWireTheReportAndTheRegistry) {
    // Emptied first, so that the native line in the report can only come from the registration
    // below.
    Tarq::Device::NativeSafeZoneText = {};
    Tarq::RegisterDisplayServices();
    EXPECT_TRUE(Tarq::ServiceInitializer::IsClassValid("Tarq.AndroidStatusBar"));
    DeviceInfo::SetSafeArea(ScreenRect{0, 60, 1080, 1920 - 160});
    std::string report = Tarq::Device::GetDeviceDescription();
    EXPECT_NE(report.find("\nSafe Area (native): Insets: (left: 0, right: 0, top: 100, bottom: 60)\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("\nSafe Area (ui): Insets: (left: 0, right: 0, top: 81, bottom: 49)\n"), std::string::npos);
    // Both are static, so they are emptied again to keep the wired functions out of later tests.
    Tarq::Device::NativeSafeZoneText = {};
    Tarq::Device::InterfaceSafeZoneText = {};
}
