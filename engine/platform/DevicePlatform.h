#pragma once
// Small platform facilities on the bridge that a desktop answers for itself:
//  - the current activity's "moveTaskToBack" (the application goes to the background: the engine
//    pauses, and the call is counted) and "getResources" -> "getConfiguration" -> float field
//    "fontScale" (the desktop's text scale: $ZANDREL_FONT_SCALE, else 1; settable);
//  - "com.brevantis.plugin.Camera" ("<init>", "FieldOfView"(deviceName) -> float degrees): there
//    is no camera here, so it answers 0 unless one is set;
//  - "com.tarq.common.MeasurementUtils" (static "IsImperial" -> bool): from the device locale's
//    country (United States, Liberia, Myanmar).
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

    static void Reset();
};

}  // namespace Engine
