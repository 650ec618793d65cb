/*
 * Holds a heading correction, the difference between a wanted heading and the uncalibrated yaw.
 * During a drag the wanted heading is stored and HeadingCorr derives the correction from it afresh
 * on each call; CalibrationOnEnd freezes the last one. startHeadingCorr is the baseline from which
 * UserCalibrationDelta measures, and both SetHeadingCorr overloads end a running drag.
 */
#include "app/glintor/CalibrationData.h"

#include "app/glintor/HeadingCorrection.h"

namespace Tarq::Glintor::Sensors {

using MathLib::QuaternionD;

void CalibrationData::CalibrationOnMove(float azimuthShift, const QuaternionD& universalOutput,
                                        const QuaternionD& uncalibrated) {
    if (!currentCalibrationHeading) currentCalibrationHeading = universalOutput.eulerAnglesD().y;
    // Taken before the shift is added, so the first shift counts as the user's. With output yaw
    // 100, uncalibrated yaw 90 and a shift of 5, the start is 10, the correction 15 and the user's
    // delta 5. Later drags keep this baseline.
    if (!startHeadingCorr) startHeadingCorr = Delta(*currentCalibrationHeading, uncalibrated);
    *currentCalibrationHeading += azimuthShift;
}

void CalibrationData::CalibrationOnEnd(const QuaternionD& uncalibrated) {
    if (!currentCalibrationHeading) return;
    finalHeadingCorr = Delta(*currentCalibrationHeading, uncalibrated);
    currentCalibrationHeading.reset();
}

void CalibrationData::SetHeadingCorr(const QuaternionD& calibrated, const QuaternionD& uncalibrated,
                                     double userCalibrationDelta) {
    finalHeadingCorr = Delta(calibrated.eulerAnglesD().y, uncalibrated);
    startHeadingCorr = *finalHeadingCorr - userCalibrationDelta;
    currentCalibrationHeading.reset();
}

void CalibrationData::SetHeadingCorr(double compassHeadingCorr, double userCalibrationDelta) {
    finalHeadingCorr = to180(compassHeadingCorr + userCalibrationDelta);
    // Not wrapped: 170 + 20 wraps to -170, the start becomes -190, and UserCalibrationDelta still
    // gives 20.
    startHeadingCorr = *finalHeadingCorr - userCalibrationDelta;
    currentCalibrationHeading.reset();
}

double CalibrationData::Delta(double calibrationHeading, const QuaternionD& uncalibrated) {
    return to180(calibrationHeading - uncalibrated.eulerAnglesD().y);
}

float CalibrationData::HeadingCorr(const QuaternionD& uncalibrated) {
    if (currentCalibrationHeading) finalHeadingCorr = Delta(*currentCalibrationHeading, uncalibrated);
    return static_cast<float>(finalHeadingCorr.value_or(0));
}

std::optional<float> CalibrationData::UserCalibrationDelta() const {
    if (!finalHeadingCorr) return std::nullopt;
    return static_cast<float>(*finalHeadingCorr - startHeadingCorr.value_or(0));
}

void CalibrationData::Reset() {
    currentCalibrationHeading.reset();
    finalHeadingCorr.reset();
    startHeadingCorr.reset();
}

}  // namespace Tarq::Glintor::Sensors
