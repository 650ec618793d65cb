#pragma once
// The translunar coast: the two-point cubic of TwoPointSplineBodyMath run along a curve time a
// that moves at a variable rate against real time t. The rate starts at the relative speed C1 of
// the start, slows at a constant rate to the cruise speed C_, coasts, and speeds up to C2 at the
// end, with the cruise chosen so that a(T) = T. Where that profile does not exist (end speeds at
// or below the cruise speed), the curve time is the cubic in t with a(0) = 0, a(T) = T and the
// end rates C1 and C2. Dates are clamped to the validity.
#include <memory>

#include "ephemeris/BaseBodyMath.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class ApolloTwoPointBodyMath : public BaseBodyMath {
public:
    // geometry: the slower end runs at the rate 1 / geometry.
    ApolloTwoPointBodyMath(const std::shared_ptr<IBodyMath>& parent, const std::shared_ptr<IBodyMath>& from,
                           const std::shared_ptr<IBodyMath>& next, double startJD, double finishJD, double geometry);
    ApolloTwoPointBodyMath(const std::shared_ptr<IBodyMath>& parent, const std::shared_ptr<IBodyMath>& from,
                           const MathLib::Vector3D& X2, const MathLib::Vector3D& S2, double startJD, double finishJD,
                           double geometry);
    ApolloTwoPointBodyMath(const std::shared_ptr<IBodyMath>& parent, const MathLib::Vector3D& X1,
                           const MathLib::Vector3D& S1, const std::shared_ptr<IBodyMath>& next, double startJD,
                           double finishJD, double geometry);
    // The two curve factors given instead of the geometry: C1 = |S1| / startCurve, C2 = |S2| / finishCurve.
    ApolloTwoPointBodyMath(const std::shared_ptr<IBodyMath>& parent, const MathLib::Vector3D& X1,
                           const MathLib::Vector3D& S1, const std::shared_ptr<IBodyMath>& next, double startJD,
                           double finishJD, double startCurve, double finishCurve);
    ApolloTwoPointBodyMath(const std::shared_ptr<IBodyMath>& parent, const MathLib::Vector3D& X1,
                           const MathLib::Vector3D& S1, const MathLib::Vector3D& X2, const MathLib::Vector3D& S2,
                           double startJD, double finishJD, double geometry);

    MathLib::Vector3D GetPosition(double jd) override;
    // The curve time at t days after the start.
    double CurveTime(double t) const;

    double startJD = 0;
    double T = 0;
    MathLib::Vector3D S1, S2, X1, X2, A, B;
    double C1 = 1, C2 = 1;  // relative speeds at the ends
    double C_ = 0.75;       // cruise speed
    double T1 = 0, T2 = 0;  // end of the slow-down, start of the speed-up, days from the start
    double acc = 0;         // rate of both

private:
    void CalculateCurveForm(double geometry);
    void FinishInit(double startJD, double finishJD);
    // The three-phase profile holds (a positive finite rate and 0 <= T1 <= T2 <= T).
    bool _threePhase = false;
};

}  // namespace Tarq::Astronomy
