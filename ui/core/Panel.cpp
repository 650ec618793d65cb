/*
 * Moves a panel through closed, opening, opened and closing, and turns the progress of its
 * animation into a border offset or an alpha. Update advances the animation, whose finish callback
 * completes the transition.
 */
#include "ui/core/Panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "framework/Device.h"
#include "services/SafeZones.h"

namespace Tarq::Interface {

float Panel::defaultSize() {
    if (!_defaultSize) _defaultSize = Device::IsTablet() ? 400.0f : 320.0f;
    return *_defaultSize;
}

void Panel::ResetForTesting() {
    _defaultSize.reset();
    MaxWidth = 1.0f;
}

Panel::PanelAnchorType Panel::PanelAnchorX() {
    switch (Anchor[0]) {
        case MIN_SIDE: return Left;
        case MAX_SIDE: return Right;
        case BOTH_SIDE: return Full;
        default: return Custom;
    }
}

float Panel::PanelWidth() {
    const float W = static_cast<float>(Engine::Screen::width());
    const float ps = PixelScale();
    float w = defaultSize();
    // On a 400 pixel screen at scale 1, 320 exceeds 266.7, so the panel takes 400. On 1000 pixels
    // it keeps 320, or 250 with a maximum of 0.25.
    if (ps * w > fullScreenKoef * W) w = std::trunc(W / ps);
    return std::min(MaxPanelWidth() * W / ps, w);
}

float Panel::PanelWidthSafeZones() {
    const float width = PanelWidth();
    const PanelAnchorType kind = PanelAnchorX();
    if (kind != Left && kind != Right) return width;
    const Insets insets = SafeZones::GetInterfaceSafeZoneInsets();
    return width + (kind == Left ? insets.left : insets.right) / PixelScale();
}

void Panel::InitSize() {
    const PanelAnchorType kind = PanelAnchorX();
    if (kind == Left || kind == Right) DesignSize.x = PanelWidthSafeZones();
}

void Panel::UpdateAppearanceProgress(float s) {
    switch (PanelAnchorX()) {
        case Full: alpha = s; break;
        // Half open at a width of 320 gives -160, so half the panel is off the screen.
        case Left: BorderMin.x = (s - 1) * PanelWidthSafeZones(); break;
        case Right: BorderMax.x = (s - 1) * PanelWidthSafeZones(); break;
        case Custom: break;
    }
}

void Panel::Open() {
    if (_state == Opened || _state == Opening) return;
    WillOpen();
}

void Panel::Close() {
    if (_state == Opened || _state == Opening) WillClose();
}

void Panel::WillOpen() {
    _state = Opening;
    SetActive(true);
    InitSize();
    InitAppearance();
    // Replaces the callback of a close still running, so DidClose is not called for it.
    _animation.OnFinish = [this] { DidOpen(); };
    _animation.StartAnimation(OPENED, _animation.Current(), animationCurve, _openingTime);
    OnWillOpen.Raise(this);
}

void Panel::DidOpen() {
    _state = Opened;
    OnDidOpen.Raise(this);
}

void Panel::WillClose() {
    _state = Closing;
    _animation.OnFinish = [this] { DidClose(); };
    _animation.StartAnimation(CLOSED, _animation.Current(), animationCurve, _openingTime);
    OnWillClose.Raise(this);
}

void Panel::DidClose() {
    // The state is set and the object switched off before the event, so subscribers find the panel
    // fully closed.
    _state = Closed;
    SetActive(false);
    OnDidClose.Raise(this);
}

void Panel::Update() { UpdateAppearanceProgress(_animation.Update(Engine::Time::deltaTime())); }

}  // namespace Tarq::Interface
