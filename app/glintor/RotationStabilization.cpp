#include "app/glintor/RotationStabilization.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"

namespace Tarq::Glintor::Sensors {

using MathLib::QuaternionD;

RotationStabilization::Gains RotationStabilization::GainsFor(float cameraFOV, int screenWidth, int screenHeight) {
    double a = std::tan(static_cast<double>(cameraFOV) * M_PI / 180 / 2);
    if (screenWidth < screenHeight) a = a * screenWidth / screenHeight;
    // tan 0.5° and tan 15° − tan 0.5°.
    const double k = std::clamp((a - 0.00872686779075879) / 0.25922232464036393, 0.0, 1.0);
    return {k, 0.2 * k + 0.05 * (1 - k)};
}

QuaternionD RotationStabilization::Update(const QuaternionD& rotation, bool realityOn, float cameraFOV) {
    const auto [k, b] = GainsFor(cameraFOV, Engine::Screen::width(), Engine::Screen::height());
    // The library's Slerp does not normalise: near-equal rotations are blended linearly, which
    // would shrink the quaternions a little every frame. Kept unit here.
    avgRotation = avgRotation ? QuaternionD::Slerp(*avgRotation, rotation, b).normalized() : rotation;
    if (realityOn) {
        dstRotation = rotation;
    } else {
        const double d = QuaternionD::Angle(dstRotation, *avgRotation);
        // 1° and 3° in radians.
        const double s = std::clamp(std::abs(d) * (k / 0.017453292519943295 + (1 - k) / 0.05235987755982989), 0.0, 1.0);
        const double t = b * (0.5 - 0.5 * std::cos(M_PI * s));
        dstRotation = QuaternionD::Slerp(dstRotation, rotation, t).normalized();
    }
    return dstRotation;
}

}  // namespace Tarq::Glintor::Sensors
