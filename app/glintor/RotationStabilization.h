#pragma once
// The attitude's jitter filter: the output stands still while the attitude trembles around its
// recent average and follows at up to b per frame when it really moves. The gains follow the
// camera's field of view: k rises linearly with the half-field tangent across the narrower side
// from 0 at a field of 1° to 1 at 30°, b = 0.2·k + 0.05·(1 − k), and the follow ramp reaches full
// speed at a deviation of 1° for wide fields, 3° for narrow ones. Main thread.
#include <optional>

#include "math/QuaternionD.h"

namespace Tarq::Glintor::Sensors {

class RotationStabilization {
public:
    std::optional<MathLib::QuaternionD> avgRotation;
    MathLib::QuaternionD dstRotation = MathLib::QuaternionD::identity;

    // cameraFOV: the camera's vertical field of view, degrees; the screen's size from the engine.
    MathLib::QuaternionD Update(const MathLib::QuaternionD& rotation, bool realityOn, float cameraFOV);
    MathLib::QuaternionD Rotation() const { return dstRotation; }
    // The average starts again from the next rotation; the output stays.
    void Reset() { avgRotation.reset(); }

    // The gains for a field of view on a screen of that size.
    struct Gains {
        double k = 0;
        double b = 0;
    };
    static Gains GainsFor(float cameraFOV, int screenWidth, int screenHeight);
};

}  // namespace Tarq::Glintor::Sensors
