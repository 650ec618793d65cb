#pragma once
// The user's manual azimuth calibration on top of the compass: while the user drags the sky, the
// output's yaw follows the heading at the start of the drag plus the summed shifts; the correction
// then stays. UserCalibrationDelta is how far the user moved it. Degrees. Main thread.
#include <optional>

#include "math/QuaternionD.h"

namespace Tarq::Glintor::Sensors {

class CalibrationData {
public:
    std::optional<double> currentCalibrationHeading;
    std::optional<double> finalHeadingCorr;
    std::optional<double> startHeadingCorr;

    void CalibrationOnMove(float azimuthShift, const MathLib::QuaternionD& universalOutput,
                           const MathLib::QuaternionD& uncalibrated);
    void CalibrationOnEnd(const MathLib::QuaternionD& uncalibrated);
    void SetHeadingCorr(const MathLib::QuaternionD& calibrated, const MathLib::QuaternionD& uncalibrated,
                        double userCalibrationDelta);
    void SetHeadingCorr(double compassHeadingCorr, double userCalibrationDelta);
    // to180(calibrationHeading − yaw of uncalibrated).
    static double Delta(double calibrationHeading, const MathLib::QuaternionD& uncalibrated);
    float HeadingCorr(const MathLib::QuaternionD& uncalibrated);
    std::optional<float> UserCalibrationDelta() const;
    bool HasValue() const { return currentCalibrationHeading || finalHeadingCorr; }
    bool IsCalibrating() const { return currentCalibrationHeading.has_value(); }
    void Reset();
};

}  // namespace Tarq::Glintor::Sensors
