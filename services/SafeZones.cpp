/*
 * Works out in two stages how many pixels each screen edge loses. The native stage takes the first
 * answer from the model table, the custom handler or the platform's safe rectangle. The interface
 * stage multiplies that by per-side factors, rounds down and keeps the result in static fields
 * until the screen size or safe area changes.
 */
#include "services/SafeZones.h"

#include <cmath>

#include "engine/platform/Screen.h"
#include "framework/Device.h"
#include "framework/UtilsDisplay.h"

namespace Tarq {

SafeZones::CustomInsetsHandler SafeZones::CustomInsets;
// A function and not a stored value, because the factors depend on the orientation at the time of
// the call.
SafeZones::CustomInsetsHandler SafeZones::CustomDesignInsetsFactor = [] {
    return std::optional<Insets>(SafeZones::DefaultInsetsFactor());
};
std::optional<std::pair<float, float>> SafeZones::_prevScreenSize;
std::optional<Engine::ScreenRect> SafeZones::_prevSafeArea;
Insets SafeZones::_prevInterfaceInsets;

std::string Insets::ToString() const {
    return "Insets: (left: " + UtilsDisplay::FloatText(left) + ", right: " + UtilsDisplay::FloatText(right) +
           ", top: " + UtilsDisplay::FloatText(top) + ", bottom: " + UtilsDisplay::FloatText(bottom) + ")";
}

bool SafeZones::IsPortrait() { return Engine::Screen::width() < Engine::Screen::height(); }

// An empty result sends the caller on to the safe rectangle. For c = 79, portrait gives top 79 and
// no sides, landscape gives 79 on both sides and no top; the bottom comes from the platform either
// way.
std::optional<Insets> SafeZones::SafeZoneInsetsForStrangeDevices() {
    const std::string model = Device::Model();
    float c = 0;
    if (model == "Xiaomi Redmi Note 6 Pro") c = 79;
    else if (model == "HUAWEI JSN-L21") c = 85;
    else return CustomInsets ? CustomInsets() : std::nullopt;
    bool portrait = IsPortrait();
    float side = portrait ? 0 : c;
    return Insets{side, side, portrait ? c : 0, Engine::DeviceInfo::SafeArea().y};
}

Insets SafeZones::GetEngineSafeZoneInsets() {
    if (auto strange = SafeZoneInsetsForStrangeDevices()) return *strange;
    Engine::ScreenRect area = Engine::DeviceInfo::SafeArea();
    float W = static_cast<float>(Engine::Screen::width());
    float H = static_cast<float>(Engine::Screen::height());
    // The rectangle's y counts up from the bottom edge. On a 1000 x 2000 screen, an area at (0,
    // 60) sized 1000 x 1840 gives top 2000 - 1900 = 100 and bottom 60.
    return {area.x, W - (area.x + area.width), H - (area.y + area.height), area.y};
}

Insets SafeZones::DesignInsets() { return IsPortrait() ? _portraitDesignInsets : _landscapeDesignInsets; }
Insets SafeZones::IPhoneXInsets() { return IsPortrait() ? _portraitIPhoneXInsets : _landscapeIPhoneXInsets; }

Insets SafeZones::InsetsFactor(const Insets& d, const Insets& r) {
    // A zero reference gives factor 0, not a division by zero, so in portrait the default factors
    // turn side insets into 0.
    auto ratio = [](float design, float reference) { return reference == 0 ? 0.0f : design / reference; };
    return {ratio(d.left, r.left), ratio(d.right, r.right), ratio(d.top, r.top), ratio(d.bottom, r.bottom)};
}

Insets SafeZones::DefaultInsetsFactor() { return InsetsFactor(DesignInsets(), IPhoneXInsets()); }

Insets SafeZones::GetInterfaceSafeZoneInsets() {
    float W = static_cast<float>(Engine::Screen::width());
    float H = static_cast<float>(Engine::Screen::height());
    Engine::ScreenRect area = Engine::DeviceInfo::SafeArea();
    if (_prevScreenSize) {
        float dw = W - _prevScreenSize->first, dh = H - _prevScreenSize->second;
        if (dh * dh + dw * dw < 9.9999994e-11f && _prevSafeArea && *_prevSafeArea == area) return _prevInterfaceInsets;
    }
    // Stays at 1 when there is no handler or it returns nothing, leaving the native insets merely
    // rounded down.
    Insets factor{1, 1, 1, 1};
    if (CustomDesignInsetsFactor)
        if (auto f = CustomDesignInsetsFactor()) factor = *f;
    Insets native = GetNativeSafeZoneInsets();
    _prevScreenSize = std::make_pair(W, H);
    _prevSafeArea = area;
    // With the default portrait factors, native top 100 becomes floor(100 * 36 / 44) = 81 and
    // bottom 60 becomes floor(60 * 28 / 34) = 49.
    _prevInterfaceInsets = {std::floor(factor.left * native.left), std::floor(factor.right * native.right),
                            std::floor(factor.top * native.top), std::floor(factor.bottom * native.bottom)};
    return _prevInterfaceInsets;
}

void SafeZones::RegisterWithDeviceReport() {
    // Evaluated whenever the report asks, so the text follows rotation.
    Device::NativeSafeZoneText = [] { return GetNativeSafeZoneInsets().ToString(); };
    Device::InterfaceSafeZoneText = [] { return GetInterfaceSafeZoneInsets().ToString(); };
}

void SafeZones::ResetForTesting() {
    CustomInsets = {};
    CustomDesignInsetsFactor = [] { return std::optional<Insets>(DefaultInsetsFactor()); };
    // Without clearing the cache, an unchanged screen would return insets computed with the
    // previous test's handlers.
    _prevScreenSize.reset();
    _prevSafeArea.reset();
    _prevInterfaceInsets = {};
}

}  // namespace Tarq
