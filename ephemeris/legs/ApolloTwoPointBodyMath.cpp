/*
 * Carries a body between two end states along a cubic whose parameter runs faster near the ends
 * than in the middle. The constructors differ only in where the end states and the rates C1 and C2
 * come from, and all finish in FinishInit. The rates must be set before that call, because it
 * divides S1 and S2 by them. GetPosition then turns the date into curve time and evaluates the
 * cubic there.
 */
#include "ephemeris/legs/ApolloTwoPointBodyMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "math/MathEx.h"

namespace Tarq::Astronomy {

using MathLib::MathEx;
using MathLib::Vector3D;

ApolloTwoPointBodyMath::ApolloTwoPointBodyMath(const std::shared_ptr<IBodyMath>& parent,
                                               const std::shared_ptr<IBodyMath>& from,
                                               const std::shared_ptr<IBodyMath>& next, double startJD_,
                                               double finishJD_, double geometry) {
    TwoPointSplineBodyMath::SetStartXS(*parent, *from, startJD_, X1, S1);
    TwoPointSplineBodyMath::SetFinishXS(*parent, *next, finishJD_, X2, S2);
    CalculateCurveForm(geometry);
    FinishInit(startJD_, finishJD_);
}

ApolloTwoPointBodyMath::ApolloTwoPointBodyMath(const std::shared_ptr<IBodyMath>& parent,
                                               const std::shared_ptr<IBodyMath>& from, const Vector3D& X2_,
                                               const Vector3D& S2_, double startJD_, double finishJD_, double geometry)
    : S2(S2_), X2(X2_) {
    TwoPointSplineBodyMath::SetStartXS(*parent, *from, startJD_, X1, S1);
    CalculateCurveForm(geometry);
    FinishInit(startJD_, finishJD_);
}

ApolloTwoPointBodyMath::ApolloTwoPointBodyMath(const std::shared_ptr<IBodyMath>& parent, const Vector3D& X1_,
                                               const Vector3D& S1_, const std::shared_ptr<IBodyMath>& next,
                                               double startJD_, double finishJD_, double geometry)
    : S1(S1_), X1(X1_) {
    TwoPointSplineBodyMath::SetFinishXS(*parent, *next, finishJD_, X2, S2);
    CalculateCurveForm(geometry);
    FinishInit(startJD_, finishJD_);
}

// Both factors are divisors and must not be zero. A start speed of 40 with startCurve 20 gives C1
// = 2.
ApolloTwoPointBodyMath::ApolloTwoPointBodyMath(const std::shared_ptr<IBodyMath>& parent, const Vector3D& X1_,
                                               const Vector3D& S1_, const std::shared_ptr<IBodyMath>& next,
                                               double startJD_, double finishJD_, double startCurve, double finishCurve)
    : S1(S1_), X1(X1_) {
    TwoPointSplineBodyMath::SetFinishXS(*parent, *next, finishJD_, X2, S2);
    C1 = S1.magnitude() / startCurve;
    C2 = S2.magnitude() / finishCurve;
    FinishInit(startJD_, finishJD_);
}

ApolloTwoPointBodyMath::ApolloTwoPointBodyMath(const std::shared_ptr<IBodyMath>&, const Vector3D& X1_,
                                               const Vector3D& S1_, const Vector3D& X2_, const Vector3D& S2_,
                                               double startJD_, double finishJD_, double geometry)
    : S1(S1_), S2(S2_), X1(X1_), X2(X2_) {
    CalculateCurveForm(geometry);
    FinishInit(startJD_, finishJD_);
}

// Dividing both speeds by the same m * geometry keeps their ratio. Speeds 40 and 30 with geometry
// 0.8 give 40 / 24 = 1.67 and 30 / 24 = 1.25, so after FinishInit both ends have the curve speed
// 24.
void ApolloTwoPointBodyMath::CalculateCurveForm(double geometry) {
    const double m = std::min(S1.magnitude(), S2.magnitude());
    if (m > 0 && geometry != 0) {
        C1 = S1.magnitude() / (m * geometry);
        C2 = S2.magnitude() / (m * geometry);
    } else {
        // A resting end has no speed to compare with: the curve runs at real time.
        C1 = C2 = 1;
    }
}

// Solves for the rate that makes the curve time gained at the two ends equal the time lost in the
// cruise, T * (1 - C_). With C1 = C2 = 2 and T = 3, acc is 3.125 / 1.5 = 2.083, T1 is 0.6 and T2
// is 2.4.
void ApolloTwoPointBodyMath::FinishInit(double startJD_, double finishJD_) {
    startJD = startJD_;
    T = finishJD_ - startJD_;
    C_ = 0.75;
    acc = ((C1 - 0.75) * (C1 - 0.75) + (C2 - 0.75) * (C2 - 0.75)) / (2 * T * 0.25);
    if (acc < (C1 + C2 - 1.5) / T) {
        // The slow-down and the speed-up would overlap: a higher cruise joins them.
        C_ = 1 - std::sqrt(std::max(0.0, 16 - 8 * (2 * C1 + 2 * C2 - C1 * C1 - C2 * C2))) / 4;
        // Here T1 and T2 coincide and the coast shrinks to nothing. C1 = C2 = 1.2 gives C_ = 0.8,
        // acc = 0.8 / T and both times at T / 2.
        acc = (C1 + C2 - 2 * C_) / T;
    }
    T1 = (C1 - C_) / acc;
    T2 = T - (C2 - C_) / acc;
    // With C1 = C2 = 1 the rate is 0 and T1 is 0 / 0; comparisons with NaN are false, so such a
    // leg falls back to the cubic curve time.
    _threePhase = T > 0 && acc > 0 && std::isfinite(acc) && T1 >= 0 && T1 <= T2 && T2 <= T;
    // The curve's velocities are per unit of curve time.
    if (C1 > 0) S1 = S1 / C1;
    if (C2 > 0) S2 = S2 / C2;
    TwoPointSplineBodyMath::HermiteCoefficients(X1, S1, X2, S2, T, A, B);
    // The time of a full turn at the leg's mean angular rate; the floor of 0.01 limits it to about
    // 628 T when the ends lie in one direction.
    orbitPeriod = T * 2 * std::numbers::pi / std::max(0.01, Vector3D::Angle(X1, X2));
    orbitSize = std::max(X1.magnitude(), X2.magnitude());
    curvature = 10000;
    minValidDate = startJD;
}

double ApolloTwoPointBodyMath::CurveTime(double t) const {
    if (!(T > 0)) return C1 * t;  // an instant leg: the start state continued
    if (!_threePhase) return MathEx::Spline(0, T, C1, C2, T, t);
    if (t < T1) return C1 * t - acc * t * t / 2;
    // The second term is the curve time covered while slowing down. For C1 = C2 = 2 and T = 3 the
    // end gives 1.8 + 0.825, and the speed-up adds 0.375, which makes 3.
    double a = (t - T1) * C_ + T1 * (C1 + C_) / 2;
    if (t >= T2) a += acc * (t - T2) * (t - T2) / 2;
    return a;
}

Vector3D ApolloTwoPointBodyMath::GetPosition(double jd) {
    jd = std::clamp(jd, minValidDate, maxValidDate);
    const double a = CurveTime(jd - startJD);
    return ((A * a + B) * a + S1) * a + X1;
}

}  // namespace Tarq::Astronomy
