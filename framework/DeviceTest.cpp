/*
 * Feeds chosen screen sizes, densities, clock settings and SDK levels to the engine and checks
 * what Device makes of them. Device keeps answers in process-wide state, so the fixture clears it
 * before and after each test. A test that changes its inputs midway either clears that state again
 * or checks that the old answer holds.
 */
#include "framework/Device.h"

#include <gtest/gtest.h>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Screen.h"
#include "framework/Localization.h"
#include "framework/TestSupport.h"
#include "framework/UtilsDisplay.h"
#include "framework/Versions.h"

using Tarq::Device;

namespace {

class DeviceTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Device::ResetForTesting();
        Tarq::UtilsDisplay::ResetPixelScale();
    }
    void TearDown() override {
        Engine::DeviceInfo::Reset();
        Device::ResetForTesting();
        Tarq::UtilsDisplay::ResetPixelScale();
        Tarq::Localization::ResetForTesting();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(DeviceTest, TabletsByTheShorterSideInInches) {
    struct Case {
        int w, h;
        float dpi;
        bool tablet;
    };
    // The shorter sides come to about 2.57, 5, 5 and, with density 0, no usable length. The second
    // and third cases differ only in rotation.
    const Case cases[] = {{1080, 1920, 420, false}, {1600, 2560, 320, true}, {2560, 1600, 320, true},
                          {1600, 2560, 0, false}};
    for (const auto& c : cases) {
        // Without this the answer cached by the first case would be returned for all the others.
        Device::ResetForTesting();
        Engine::Screen::SetSize(c.w, c.h);
        Engine::DeviceInfo::SetDpi(c.dpi);
        EXPECT_EQ(Device::IsTablet(), c.tablet) << c.w << "x" << c.h << "@" << c.dpi;
    }
    // Fixed for the run once computed, even after the density is read again.
    Engine::DeviceInfo::SetDpi(420);
    // The last case left a density of 0 in the cache, so dpi() sees 420 only after this call.
    Device::ResetDPI();
    EXPECT_EQ(Device::dpi(), 420);
    EXPECT_FALSE(Device::IsTablet());
    EXPECT_EQ(Device::PlatformName(), "Android");
}

TEST_F(DeviceTest, QualityOverrideAndItsEvent) {
    int raised = 0;
    auto c = Device::OnQualityChanged().Subscribe([&] { ++raised; });
    EXPECT_EQ(Device::Quality(), 100);
    // The second call reads the cache, which is why the event count stays at one.
    EXPECT_EQ(Device::Quality(), 100);
    EXPECT_EQ(raised, 1);
    Device::SetDynamicQuality(-1);  // the current value: nothing
    EXPECT_EQ(raised, 1);
    Device::SetDynamicQuality(4);
    EXPECT_EQ(Device::Quality(), 4);
    EXPECT_EQ(raised, 2);
    Device::SetDynamicQuality(-1);
    // Removing the override is a change and raises the event once. The computed 100 is still
    // cached, so reading it adds no further event.
    EXPECT_EQ(Device::Quality(), 100);
    EXPECT_EQ(raised, 3);
}

TEST_F(DeviceTest, ClockFormatIsAskedEveryTime) {
    Engine::DeviceInfo::SetIs24HourFormat(true);
    EXPECT_FALSE(Device::Is12HourFormat());
    Engine::DeviceInfo::SetIs24HourFormat(false);
    EXPECT_TRUE(Device::Is12HourFormat());
}

TEST_F(DeviceTest, SdkLevelThroughTheBridge) {
    // With no SDK level set, the lookup of SDK_INT fails and the exception becomes an empty
    // result.
    EXPECT_EQ(Device::GetAndroidSDKInt(), std::nullopt);
    Engine::DeviceInfo::SetSdkLevel(33);
    EXPECT_EQ(Device::GetAndroidSDKInt(), 33);
    // Swaps in a class whose field holds text. Device finds the name taken and leaves it alone, so
    // the read meets the wrong type.
    Engine::Android::Bridge::UnregisterClass(Device::BuildVersionClassName);
    auto broken = std::make_shared<Engine::Android::ObjectImpl>(Device::BuildVersionClassName);
    broken->SetField("SDK_INT", std::string("thirty"));
    Engine::Android::Bridge::RegisterClass(broken);
    EXPECT_EQ(Device::GetAndroidSDKInt(), std::nullopt);
    Engine::Android::Bridge::UnregisterClass(Device::BuildVersionClassName);
}

TEST_F(DeviceTest, DeviceReportLines) {
    Engine::Screen::SetSize(1080, 1920);
    Engine::DeviceInfo::SetDpi(420);
    Engine::DeviceInfo::SetDeviceModel(std::string("Test Phone"));
    Tarq::Localization::SetSupportedLanguagesHolder({});  // no language at all
    std::string report = Device::GetDeviceDescription();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the report begins with the OS line.
    EXPECT_EQ(report.rfind("OS: ", 0), 0u);
    // The leading line break ties each label to the start of its line; otherwise "DPI: 420" would
    // also be found inside "DeviceDPI: 420".
    for (const char* line : {"\nModel: Test Phone\n", "\nResolution: 1080x1920\n", "\nDisplay Resolution: 1080x1920\n",
                             "\nDPI: 420\n", "\nDeviceDPI: 420\n", "\nIs Tablet: No\n", "\nSplit Mode: No\n", "\nSmall Scale: 3\n", "\nBig Scale: 3\n",
                             "\nAccelerometer: No\n", "\nGraphics ComputeShaders: False\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    // English stands in when nothing is supported, so the active language line is there.
    EXPECT_NE(report.find("\nActive Language: en\n"), std::string::npos) << report;
    EXPECT_EQ(report.back(), '\n');
    // The version line keeps the blank before its colon.
    EXPECT_NE(report.find("\nVersion : " + Device::GetVersionString() + "\n"), std::string::npos) << report;
    EXPECT_EQ(Device::GetVersionString(), Tarq::Versions::BundleId() + " " + Tarq::Versions::Version().ToString() +
                                              " " + Tarq::Versions::GitHash());
}
