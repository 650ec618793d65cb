/*
 * Moves a stored offset towards the latest difference between compass and gyroscope heading.
 * UpdateTargetCorr sets the goal and UpdateHeadingCorr takes one step towards it per call, doing
 * nothing and counting no time while there is no goal.
 */
#include "app/glintor/HeadingCorrection.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "math/MathEx.h"

namespace Tarq::Glintor::Sensors {

// Example: 190 + 180 = 370, remainder 10, minus 180 gives −170.
double to180(double degrees) { return MathLib::MathEx::Remainder(degrees + 180, 360.0) - 180; }

double HeadingOf(const MathLib::QuaternionD& q) {
    const auto e = q.eulerAnglesD();
    return e.y - e.z;
}

void HeadingCorrection::Reset() {
    hasGoodHeading = false;
    headingCorr.reset();
    targetCorr.reset();
    startingAwake = 0;
}

void HeadingCorrection::UpdateTargetCorr(Engine::Vector2 rawHeading, const MathLib::QuaternionD& gyro) {
    const bool wasGood = hasGoodHeading;
    hasGoodHeading = wasGood || rawHeading.y > 0;
    // Until a reading of positive quality has come, any reading sets the target; after that, those
    // of zero or lower quality are ignored.
    if (rawHeading.y > 0 || !wasGood) targetCorr = to180(rawHeading.x - HeadingOf(gyro));
}

void HeadingCorrection::UpdateHeadingCorr() { UpdateHeadingCorr(Engine::Time::deltaTime()); }

void HeadingCorrection::UpdateHeadingCorr(float frameTime) {
    if (!targetCorr) return;
    const double dt = std::min(0.02, static_cast<double>(frameTime));
    startingAwake += dt;
    const double f = std::min(1.0, dt * CorrFilter);
    const double s = std::min(1.0, startingAwake / StartingAwake);
    // Halfway through the snap phase (s = 0.5, f = 0.004) the gain is 0.502. Wrapping the
    // difference takes the short way round: from 170 to −170 the pull is +20, not −340.
    if (!headingCorr)
        headingCorr = targetCorr;
    else
        *headingCorr += ((1 - s) + f * s) * to180(*targetCorr - *headingCorr);
}

}  // namespace Tarq::Glintor::Sensors
