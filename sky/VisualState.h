#pragma once
// Display switches and colours that the application sets for the sky engine at start-up. Shared
// state; main thread.
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/core/Signal.h"

namespace Tarq::Sky {

class VisualState {
public:
    using GetBool = std::function<bool()>;
    using GetInt = std::function<int()>;
    // A colour by style key; the default key's colour when the key has none (empty: no default).
    using GetColorByKeyFunction = std::function<Engine::Color(const std::string& colorKey, const std::string& defaultColorKey)>;

    static inline GetColorByKeyFunction GetColorByKey;
    // Listeners of style changes: body and deep-sky scene objects subscribe and unsubscribe.
    static Engine::Signal<>& OnStyleChanged();
    static inline GetBool SupportStarTwinkle;
    static inline GetBool SupportStarTrails;
    static inline GetBool SupportSunEffect;
    static inline GetBool SupportPreloadSelectedObject;
    static inline GetBool SupportHiEarth;
    static inline GetInt StarCoronaResolution;

    // Tells the listeners of style changes, when there are any.
    static void StyleChanged();
};

}  // namespace Tarq::Sky
