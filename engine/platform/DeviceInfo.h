#pragma once
// Facts about the machine and its display that a phone's platform would report, with values
// for a Linux desktop: the locale from the environment, a desktop display density, the clock
// format of the locale, no Android SDK level. Tests and the application can set each of them.
// Main thread.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

struct LocaleName {
    std::string language;  // lower case, "de"
    std::string country;   // upper case, "DE"; may be empty
};

// A screen rectangle in pixels, origin at the bottom-left corner, y upwards.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class DeviceInfo {
public:
    // The device locale: LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8"), en_US for C/POSIX or none.
    static LocaleName Locale();
    static void SetLocale(std::optional<LocaleName> locale);
    // Parses a POSIX locale name; en_US for "C", "POSIX" and empty names.
    static LocaleName ParseLocale(std::string_view posixName);

    // Screen density in dots per inch (96 on a desktop until set).
    static float dpi();
    static void SetDpi(float dpi);

    // The phone's clock setting; follows the locale's preferred clock unless set.
    static bool Is24HourFormat();
    static void SetIs24HourFormat(std::optional<bool> on);

    // The Android SDK level; none on Linux unless set.
    static std::optional<int> SdkLevel();
    static void SetSdkLevel(std::optional<int> level);

    // The safe area of the screen; the whole screen unless set.
    static ScreenRect SafeArea();
    static void SetSafeArea(std::optional<ScreenRect> area);

    // The display's own resolution (the screen size unless set).
    static int DisplaySystemWidth();
    static int DisplaySystemHeight();
    static void SetDisplaySystemSize(std::optional<std::pair<int, int>> size);

    static std::string DeviceModel();
    static void SetDeviceModel(std::optional<std::string> model);
    static std::string OperatingSystem();
    static int SystemMemorySize();  // MB
    static int GraphicsMemorySize() { return 0; }
    static int GraphicsDeviceID() { return 0; }
    static int GraphicsDeviceVendorID() { return 0; }
    // The graphics API text; "Headless" here unless set.
    static std::string GraphicsDeviceVersion();
    static void SetGraphicsDeviceVersion(std::optional<std::string> version);
    static int GraphicsShaderLevel() { return 0; }
    static bool SupportsComputeShaders() { return false; }
    static std::string ProcessorType();
    static int ProcessorCount();
    // The sensors of the sensor trace (SensorSource); none without one.
    static bool SupportsAccelerometer();
    static bool SupportsGyroscope();
    static bool SupportsLocationService() { return false; }

    // Back to the machine's own values.
    static void Reset();
};

}  // namespace Engine
