#pragma once
// The system font scale (the preferred content size), cached on first read and refreshed on each
// return to the foreground; PreferredContentSizeChanged fires only on a change. Main thread.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace Tarq {

class Accessibility : public Engine::Component {
public:
    static Engine::Signal<>& PreferredContentSizeChanged();
    static float PreferredContentSizeMultiplier();
    // The platform's "fontScale" of the current activity's configuration; failures reach the caller.
    static float AndroidAccessibilityPreferredContentSizeMultiplier();
    // Sets the cache (empty: ask the platform next time) and raises the change event.
    static void Reset(std::optional<float> value);
    static void RegisterCallbacks();
    static bool Registered();
    static void ResetForTesting();

protected:
    void OnApplicationPause(bool paused) override;
};

}  // namespace Tarq
