/*
 * Moves a body along a cubic set by four points: the two ends and an inner point for each. The
 * constructor reads both end states first, since SpeedScale needs them to place Y1 and Y2.
 * GetPosition only blends the points, so a change of S2 has no effect until Y2 is computed again.
 */
#include "ephemeris/legs/BezierBodyMath.h"

#include <algorithm>
#include <numbers>

#include "ephemeris/legs/TwoPointSplineBodyMath.h"

namespace Tarq::Astronomy {

using MathLib::Vector3D;

BezierBodyMath::BezierBodyMath(const std::shared_ptr<IBodyMath>& parent, const std::shared_ptr<IBodyMath>& from,
                               const std::shared_ptr<IBodyMath>& next, double startJD_, double finishJD_,
                               double startCoef, double finishCoef)
    : startJD(startJD_), T(finishJD_ - startJD_) {
    TwoPointSplineBodyMath::SetStartXS(*parent, *from, startJD, X1, S1);
    TwoPointSplineBodyMath::SetFinishXS(*parent, *next, finishJD_, X2, S2);
    const double k = SpeedScale();
    Y1 = X1 + S1 * startCoef * k;
    Y2 = X2 - S2 * finishCoef * k;
    orbitPeriod = T * 2 * std::numbers::pi / std::max(0.01, Vector3D::Angle(X1, X2));
    orbitSize = std::max(X1.magnitude(), X2.magnitude());
}

double BezierBodyMath::SpeedScale() const {
    const double speeds = S1.magnitude() + S2.magnitude();
    return speeds > 0 ? 2 * (X2 - X1).magnitude() / speeds : 0;
}

// S2 must change before SpeedScale reads it. Each call brakes further from the current S2, while
// Y1 keeps the scale of the constructor.
void BezierBodyMath::SetLanding(double coef) {
    S2 = S2 - X2.normalized() * coef;
    Y2 = X2 - S2 * coef * SpeedScale();
}

Vector3D BezierBodyMath::GetPosition(double jd) {
    if (!(T > 0)) return X1;  // an instant leg stays at its start
    const double s = (jd - startJD) / T;
    const double u = 1 - s;
    return u * u * u * X1 + 3 * s * u * u * Y1 + 3 * s * s * u * Y2 + s * s * s * X2;
}

}  // namespace Tarq::Astronomy
