#pragma once
// A control whose borders follow the screen's safe-zone insets (cut-outs, rounded corners, system
// bars) on the sides where it touches the screen edge. Each side is on when forced on, off when
// forced off, and otherwise follows the automatic decision: the side's anchor attaches to that
// side and the parent's rectangle reaches the screen edge there. Borders are re-decided only when
// the parent's rectangle or the screen size changed since the last layout, or a property is set.
// (The screen's orientation changes only with its size here, so the size stands for both.)
// Main thread.
#include <optional>

#include "ui/core/Control.h"

namespace Tarq::Interface {

class SafeZoneControl : public Control {
public:
    enum ForcedState { NotForced = 0, ForcedEnabled = 1, ForcedDisabled = 2 };

    bool Automatic() const { return _automatic; }
    void SetAutomatic(bool on);
    ForcedState ForcedLeftSafeZone() const { return _forcedLeftSafeZone; }
    ForcedState ForcedRightSafeZone() const { return _forcedRightSafeZone; }
    ForcedState ForcedTopSafeZone() const { return _forcedTopSafeZone; }
    ForcedState ForcedBottomSafeZone() const { return _forcedBottomSafeZone; }
    void SetForcedLeftSafeZone(ForcedState state) { SetForced(_forcedLeftSafeZone, state); }
    void SetForcedRightSafeZone(ForcedState state) { SetForced(_forcedRightSafeZone, state); }
    void SetForcedTopSafeZone(ForcedState state) { SetForced(_forcedTopSafeZone, state); }
    void SetForcedBottomSafeZone(ForcedState state) { SetForced(_forcedBottomSafeZone, state); }

    void Layout(Control* parent) override;

private:
    void SetForced(ForcedState& side, ForcedState state);
    void DecideAutomatically();
    void UpdateBorders();

    bool _automatic = false;
    ForcedState _forcedLeftSafeZone = NotForced;
    ForcedState _forcedRightSafeZone = NotForced;
    ForcedState _forcedTopSafeZone = NotForced;
    ForcedState _forcedBottomSafeZone = NotForced;
    bool _leftSafeZoneEnabled = false;
    bool _rightSafeZoneEnabled = false;
    bool _topSafeZoneEnabled = false;
    bool _bottomSafeZoneEnabled = false;
    std::optional<float> _screenWidth, _screenHeight;
    std::optional<Engine::Vector2> _parentPosition, _parentSize;
};

}  // namespace Tarq::Interface
