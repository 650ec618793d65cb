#pragma once
// The screen's size in pixels, its orientation and its sleep time-out. Headless there is no
// display: the size is whatever was last set (1920 x 1080 until then), the orientation is
// Unknown until a sensor trace or a test names one. Main thread.
namespace Engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);

    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);

    // Seconds of idleness before the screen sleeps; NeverSleep keeps it awake (a window then keeps
    // the desktop's screen saver off), SystemSetting leaves it to the system.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace Engine
