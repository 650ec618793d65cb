#pragma once
// How far each screen edge is covered by display cut-outs and system bars, in screen pixels:
// the native insets (what the platform reports, corrected for devices known to report too
// little, or supplied by a custom handler) and the interface insets (the native ones scaled per
// side by the design's factors, cached per screen size and safe area). Main thread.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/DeviceInfo.h"

namespace Tarq {

struct Insets {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    // "Insets: (left: 0, right: 0, top: 36, bottom: 28)"
    std::string ToString() const;
    friend bool operator==(const Insets&, const Insets&) = default;
};

class SafeZones {
public:
    using CustomInsetsHandler = std::function<std::optional<Insets>()>;

    // Native insets for devices not in the model table.
    static CustomInsetsHandler CustomInsets;
    // The per-side factors of the interface insets (DefaultInsetsFactor unless replaced).
    static CustomInsetsHandler CustomDesignInsetsFactor;

    static Insets GetNativeSafeZoneInsets() { return GetEngineSafeZoneInsets(); }
    static Insets GetEngineSafeZoneInsets();
    static std::optional<Insets> SafeZoneInsetsForStrangeDevices();
    static bool IsPortrait();
    static Insets DesignInsets();
    static Insets IPhoneXInsets();
    static Insets InsetsFactor(const Insets& designInsets, const Insets& iphoneXInsets);
    static Insets DefaultInsetsFactor();
    static Insets GetInterfaceSafeZoneInsets();

    // Gives the device report its two safe-area lines.
    static void RegisterWithDeviceReport();

    // Tests: handlers and cache as at start.
    static void ResetForTesting();

private:
    static constexpr Insets _portraitDesignInsets{0, 0, 36, 28};
    static constexpr Insets _landscapeDesignInsets{36, 36, 0, 21};
    static constexpr Insets _portraitIPhoneXInsets{0, 0, 44, 34};
    static constexpr Insets _landscapeIPhoneXInsets{44, 44, 0, 21};
    static std::optional<std::pair<float, float>> _prevScreenSize;
    static std::optional<Engine::ScreenRect> _prevSafeArea;
    static Insets _prevInterfaceInsets;
};

}  // namespace Tarq
