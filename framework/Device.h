#pragma once
// Facts about the device the application runs on: density and tablet size, orientation,
// platform name, clock format, SDK level, and the render quality level with a runtime override;
// and the one-line version string and multi-line report for support mails. Values that cannot
// change during a run are computed once. Main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Signal.h"

namespace Tarq {

class Device {
public:
    // Raised when the computed quality is first cached and on every change of DynamicQuality.
    static Engine::Signal<>& OnQualityChanged();

    static float dpi();
    static void ResetDPI();
    static bool IsTablet();
    static bool IsPortrait();
    static std::string Model();
    static std::string Name() { return Model(); }
    static std::string PlatformName();
    static bool IsInSplitMode() { return false; }
    static bool IsTouchPressureSupported() { return false; }
    // Asks the platform's clock-format plugin every time, so a changed setting shows at once.
    static bool Is12HourFormat();
    // SDK_INT of android.os.Build$VERSION through the bridge; empty on any failure.
    static std::optional<int> GetAndroidSDKInt();

    static int DynamicQuality();
    static void SetDynamicQuality(int value);
    static int Quality();
    static int ComputeQuality() { return 100; }

    // "{BundleId} {Version} {GitHash}"
    static std::string GetVersionString();
    static std::string GetDeviceDescription();

    // Lines the device report takes from the services layer, installed at start-up
    // (SafeZones::RegisterWithDeviceReport): the native and interface safe-zone insets as text.
    static std::function<std::string()> NativeSafeZoneText;
    static std::function<std::string()> InterfaceSafeZoneText;

    // The platform class names used through the bridge.
    static constexpr const char* AmPluginClassName = "com.brevantis.plugin.AmPlugin";
    static constexpr const char* BuildVersionClassName = "android.os.Build$VERSION";
    // Registers this platform's clock-format plugin and build version class when absent.
    static void EnsurePlatformClasses();

    // Tests: forget every cached value.
    static void ResetForTesting();
};

}  // namespace Tarq
