/*
 * Sets up the Android window and task description at construction and hooks CustomInsets into
 * SafeZones. The window work is packed into a Java Runnable and posted to the UI thread, so it may
 * finish after the constructor has returned. The insets are worked out separately, each time the
 * hook is called, from the current screen and safe area.
 */
#include "services/AndroidStatusBar.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/platform/AndroidBridge.h"
#include "engine/core/Application.h"
#include "engine/platform/Screen.h"
#include "framework/JavaHelper.h"
#include "framework/UtilsDisplay.h"

namespace Tarq {

namespace A = Engine::Android;

AndroidStatusBar::AndroidStatusBar() {
    int32_t primary = ToARGB(Engine::Color::black());
    SetupAndroidTheme(primary, primary, std::nullopt);
    SafeZones::CustomInsets = [] { return CustomInsets(); };
}

int32_t AndroidStatusBar::ToARGB(Engine::Color c) {
    auto channel = [](float v) {
        // Clamping first keeps each result within 0..255, so no channel can spill into its
        // neighbour's bits. For example 0.5 gives 127.5, which rounds to 128, the even neighbour.
        return static_cast<uint32_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Shifted as unsigned, since an alpha of 255 moved up by 24 bits does not fit a signed 32-bit
    // integer. Opaque black becomes 0xFF000000, a negative number once converted to Java's int.
    uint32_t argb = channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
    return static_cast<int32_t>(argb);
}

void AndroidStatusBar::SetupAndroidTheme(int32_t primaryARGB, int32_t darkARGB, std::optional<std::string> label) {
    std::string text = label ? *label : Engine::Application::productName();
    A::JavaObject activity = JavaHelper::CurrentActivity();
    // The runnable may run after this function has ended, so it captures the shared
    // implementation, the colours and the text by value and wraps the activity anew inside.
    std::shared_ptr<A::ObjectImpl> activityImpl = activity.Raw();
    auto runnable = std::make_shared<A::ObjectImpl>("java.lang.Runnable");
    runnable->Define("run", [activityImpl, primaryARGB, darkARGB, text](const A::Args&) -> A::Value {
        A::JavaObject activity(activityImpl);
        A::JavaObject window = activity.Call<A::JavaObject>("getWindow");
        {
            A::JavaClass params("android.view.WindowManager$LayoutParams");
            // Full screen has to be off for the status bar to show, and the window must draw the
            // bar backgrounds itself for setStatusBarColor to have an effect.
            window.Call("clearFlags", params.GetStatic<int32_t>("FLAG_FULLSCREEN"));
            window.Call("addFlags", params.GetStatic<int32_t>("FLAG_FORCE_NOT_FULLSCREEN"));
            window.Call("addFlags", params.GetStatic<int32_t>("FLAG_DRAWS_SYSTEM_BAR_BACKGROUNDS"));
        }
        {
            A::JavaClass version("android.os.Build$VERSION");
            // Below API level 22 the window flags above still apply, but the bar colour, label and
            // task colour are left untouched.
            if (version.GetStatic<int32_t>("SDK_INT") < 22) return {};
        }
        window.Call("setStatusBarColor", darkARGB);
        std::string packageName = activity.Call<std::string>("getPackageName");
        A::JavaObject packageManager = activity.Call<A::JavaObject>("getPackageManager");
        A::JavaObject icon = packageManager.Call<A::JavaObject>("getApplicationIcon", packageName);
        A::JavaObject bitmap = icon.Call<A::JavaObject>("getBitmap");
        A::JavaClass taskDescriptionClass("android.app.ActivityManager$TaskDescription");
        // "<init>" is the JVM's name for a constructor, so this call creates the TaskDescription
        // from label, icon bitmap and colour.
        A::JavaObject description =
            taskDescriptionClass.CallStatic<A::JavaObject>("<init>", text, bitmap.Raw(), primaryARGB);
        activity.Call("setTaskDescription", description.Raw());
        return {};
    });
    activity.Call("runOnUiThread", runnable);
}

std::optional<Insets> AndroidStatusBar::CustomInsets() {
    Engine::ScreenRect area = Engine::DeviceInfo::SafeArea();
    float W = static_cast<float>(Engine::Screen::width());
    float H = static_cast<float>(Engine::Screen::height());
    // The sums are floats, so the far edges are compared with a small tolerance; a safe area
    // smaller than the screen means the platform already reserves room, and nothing is added.
    bool full = area.x == 0 && std::fabs(area.x + area.width - W) < 0.001f && area.y == 0 &&
                std::fabs(area.y + area.height - H) < 0.001f;
    if (!full) return std::nullopt;
    float s = 20 * UtilsDisplay::PixelScale(1);
    bool portrait = SafeZones::IsPortrait();
    // With a scale of 2, s is 40: portrait gives 0, 0, 40, 0 and landscape 40, 40, 40, 0. The last
    // value is zero because this point is reached only with area.y at 0.
    return Insets{portrait ? 0 : s, portrait ? 0 : s, s, area.y};
}

}  // namespace Tarq
