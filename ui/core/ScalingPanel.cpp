/*
 * Converts the size assigned by the layout into a local scale, then restores the initial size for
 * laying out the content.
 */
#include "ui/core/ScalingPanel.h"

namespace Tarq::Interface {

Engine::Vector2 ScalingPanel::size(bool in_points) {
    Engine::Vector3 scale = transform().localScale();
    Engine::Vector2 s(InitialSize.x * scale.x, InitialSize.y * scale.y);
    return in_points ? s : s * PixelScale();
}

void ScalingPanel::OnLayout() {
    if (InitialSize.sqrMagnitude() < 1e-10f) return;
    float ps = PixelScale();
    float sx = _size.x > 0 ? (_size.x / ps) / InitialSize.x : (_size.y / ps) / InitialSize.y;
    // An axis without a size borrows the other's scale: 200 by 0 over an initial 100 by 50 gives 2
    // and 2.
    float sy = _size.y > 0 ? (_size.y / ps) / InitialSize.y : sx;
    transform().SetLocalScale(Engine::Vector3(sx, sy, 1));
    // Must follow the scale computation, which reads the assigned size from here.
    _size = InitialSize * ps;
}

}  // namespace Tarq::Interface
