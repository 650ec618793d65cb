#pragma once
// The Android set-up of the system bar: an opaque black status bar, the task's colour and label,
// and native insets that reserve room for the status bar when the platform reports no cut-out.
// Made once at start-up by the service registry when its start-up groups list it.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "services/SafeZones.h"

namespace Tarq {

class AndroidStatusBar {
public:
    AndroidStatusBar();

    // Channels clamped to 0..1, times 255, rounded half to even, packed as ARGB.
    static int32_t ToARGB(Engine::Color color);
    // Posts the window and task set-up to the Android UI thread; the label defaults to the
    // product name.
    static void SetupAndroidTheme(int32_t primaryARGB, int32_t darkARGB, std::optional<std::string> label);
    // With a full-screen safe area: room for the status bar (20 x the big pixel scale) on top,
    // and on the sides in landscape; otherwise none.
    static std::optional<Insets> CustomInsets();
};

}  // namespace Tarq
