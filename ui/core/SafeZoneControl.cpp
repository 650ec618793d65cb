/*
 * Turns the screen's safe-zone insets into the control's own borders, side by side. Layout
 * remembers the parent's rectangle and the screen size, and when one of them changes it runs
 * DecideAutomatically, which sets the side flags, and then UpdateBorders, which combines the flags
 * with the forced states. The setters go the same way without waiting for a layout.
 */
#include "ui/core/SafeZoneControl.h"

#include <limits>

#include "engine/platform/Screen.h"
#include "services/SafeZones.h"

namespace Tarq::Interface {
namespace {

// A value not stored yet counts as different, so the first layout with a parent always decides.
bool Differs(const std::optional<Engine::Vector2>& stored, Engine::Vector2 now) {
    return !stored || (now - *stored).sqrMagnitude() >= 1e-10f;
}

bool On(SafeZoneControl::ForcedState forced, bool automatic) {
    if (forced == SafeZoneControl::ForcedEnabled) return true;
    if (forced == SafeZoneControl::ForcedDisabled) return false;
    return automatic;
}

}  // namespace

void SafeZoneControl::SetAutomatic(bool on) {
    if (_automatic == on) return;
    _automatic = on;
    DecideAutomatically();
    UpdateBorders();
}

void SafeZoneControl::SetForced(ForcedState& side, ForcedState state) {
    if (side == state) return;
    side = state;
    UpdateBorders();
}

void SafeZoneControl::Layout(Control* p) {
    if (p) {
        bool changed = false;
        Engine::Vector2 position = p->position(), size = p->size(false);
        if (Differs(_parentPosition, position) || Differs(_parentSize, size)) {
            _parentPosition = position;
            _parentSize = size;
            changed = true;
        }
        float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
        if (_screenWidth != w || _screenHeight != h) {
            _screenWidth = w;
            _screenHeight = h;
            changed = true;
        }
        if (changed) {
            DecideAutomatically();
            UpdateBorders();
        }
    }
    // Comes last so that the base layout works with the borders just set; it runs even when
    // nothing changed or there is no parent.
    Control::Layout(p);
}

void SafeZoneControl::DecideAutomatically() {
    // Before the first layout with a parent there is no rectangle to judge, so the flags keep
    // their values. They also keep them when automatic is switched off.
    if (!_automatic || !_parentPosition || !_parentSize || !_screenWidth || !_screenHeight) return;
    const float eps = std::numeric_limits<float>::denorm_min();
    float W = *_screenWidth, H = *_screenHeight;
    Engine::Vector2 pos = *_parentPosition, size = *_parentSize;
    // Positions are centres measured from the middle of the screen, in pixels. On a screen 800
    // high, a parent 790 high centred at -5 has its bottom at 400 - 5 - 395 = 0, which touches,
    // and its top at 790, which does not.
    float left = W / 2 + pos.x - size.x / 2, right = W / 2 + pos.x + size.x / 2;
    float bottom = H / 2 + pos.y - size.y / 2, top = H / 2 + pos.y + size.y / 2;
    _leftSafeZoneEnabled = (Anchor[0] == MIN_SIDE || Anchor[0] == BOTH_SIDE) && left <= eps;
    _rightSafeZoneEnabled = (Anchor[0] == MAX_SIDE || Anchor[0] == BOTH_SIDE) && right >= W - eps;
    _topSafeZoneEnabled = (Anchor[1] == MAX_SIDE || Anchor[1] == BOTH_SIDE) && top >= H - eps;
    _bottomSafeZoneEnabled = (Anchor[1] == MIN_SIDE || Anchor[1] == BOTH_SIDE) && bottom <= eps;
}

// Writes all four borders, zero for a side that is off, so values set by hand are lost here. The
// insets are in pixels and the borders in points, hence the division.
void SafeZoneControl::UpdateBorders() {
    Insets insets = SafeZones::GetInterfaceSafeZoneInsets();
    float ps = PixelScale();
    BorderMin.x = On(_forcedLeftSafeZone, _leftSafeZoneEnabled) ? insets.left / ps : 0;
    BorderMax.x = On(_forcedRightSafeZone, _rightSafeZoneEnabled) ? insets.right / ps : 0;
    BorderMax.y = On(_forcedTopSafeZone, _topSafeZoneEnabled) ? insets.top / ps : 0;
    BorderMin.y = On(_forcedBottomSafeZone, _bottomSafeZoneEnabled) ? insets.bottom / ps : 0;
}

}  // namespace Tarq::Interface
