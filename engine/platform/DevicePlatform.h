#pragma once
// Small platform facilities on the bridge that a desktop answers for itself:
//  - the current activity's "moveTaskToBack" (the application goes to the background: the engine
//    pauses, the call is counted, and the desktop's stand-in of the background runs: the window
//    minimises itself, see SetMoveTaskToBack) and "getResources" -> "getConfiguration" -> float field
//    "fontScale" (the desktop's text scale: $ZANDREL_FONT_SCALE, else 1; settable);
//  - "com.brevantis.plugin.Camera" ("<init>", "FieldOfView"(deviceName) -> float degrees): there
//    is no camera here, so it answers 0 unless one is set;
//  - "com.tarq.common.MeasurementUtils" (static "IsImperial" -> bool): from the device locale's
//    country (United States, Liberia, Myanmar).
#include <functional>
#include <optional>

namespace Engine {

class DevicePlatform {
public:
    static constexpr const char* CameraClassName = "com.brevantis.plugin.Camera";
    static constexpr const char* MeasurementClassName = "com.tarq.common.MeasurementUtils";

    // Adds the above to the bridge (idempotent).
    static void Install();

    static float FontScale();
    static void SetFontScale(std::optional<float> scale);
    static void SetCameraFieldOfView(float degrees);
    static int MoveTaskToBackCount();
    // What moving the task to the back does on this desktop besides pausing (the open window sets
    // it: it minimises); none by default (a headless run has nothing to hide).
    static void SetMoveTaskToBack(std::function<void()> action);

    static void Reset();
};

}  // namespace Engine
