#pragma once
// The offset between the gyroscope attitude's heading and the compass's, filtered: for the first
// 5 s of (capped) frame time the gain falls linearly from 1 (the offset snaps to the compass) to
// dt × 0.2, a time constant of about 5 s against the compass's noise. Each frame's time counts at
// most 0.02 s. Angles in degrees; the offset is not wrapped. Main thread.
#include <optional>

#include "engine/math/Vector2.h"
#include "math/QuaternionD.h"

namespace Tarq::Glintor::Sensors {

// to180(x) = Remainder(x + 180, 360) − 180, in [−180, 180): +180 becomes −180.
double to180(double degrees);
// The heading of a rotation: yaw minus roll of its Euler angles, degrees.
double HeadingOf(const MathLib::QuaternionD& q);

class HeadingCorrection {
public:
    static constexpr double CorrFilter = 0.2;
    static constexpr double StartingAwake = 5.0;
    static constexpr double ExtendedStartingAwake = 30.0;

    bool hasGoodHeading = false;
    std::optional<double> headingCorr;
    std::optional<double> targetCorr;
    double startingAwake = 0;

    void Reset();
    // rawHeading: x the compass's true heading, y its quality.
    void UpdateTargetCorr(Engine::Vector2 rawHeading, const MathLib::QuaternionD& gyro);
    // Uses the engine's frame time.
    void UpdateHeadingCorr();
    void UpdateHeadingCorr(float frameTime);
    bool Ready() const { return headingCorr.has_value(); }
    bool ReadyAndNotInAwake() const { return Ready() && startingAwake > StartingAwake; }
    bool ReadyToReleaseCompass() const { return Ready() && startingAwake > ExtendedStartingAwake; }
    double Output() const { return headingCorr.value_or(0); }
};

}  // namespace Tarq::Glintor::Sensors
