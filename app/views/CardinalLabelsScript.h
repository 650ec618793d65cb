#pragma once
// The letters N, E, S and W where the horizon meets each direction (Glintor), turned with the
// camera's roll against the horizon and faded out as the view zooms in. Main thread.
#include <array>

#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel {

class CardinalLabelsScript : public Interface::Control {
public:
    std::array<Interface::SpriteText*, 4> labels{};

    // Degrees: the camera's roll against the horizon, asin of up . (rotation x right) clamped to
    // the sine's range (rounding can push the product past 1, and asin would give NaN).
    static double ZAngleForCaptions(const MathLib::Vector3D& up, const MathLib::QuaternionD& rotation);

protected:
    void Awake() override;
    void OnLayout() override;
};

}  // namespace Tarq::Zandrel
