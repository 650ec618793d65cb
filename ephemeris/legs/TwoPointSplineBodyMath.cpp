/*
 * Each constructor first obtains the position and velocity at both ends, either as given or
 * sampled from a neighbouring leg, and then calls FinishInit, which turns them into cubic
 * coefficients and the orbit figures. GetPosition evaluates only that stored cubic and the
 * optional altitude hook, so the neighbours are not consulted again after construction.
 */
#include "ephemeris/legs/TwoPointSplineBodyMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ephemeris/legs/LegGeometry.h"

namespace Tarq::Astronomy {

using MathLib::Vector3D;

namespace {
constexpr const char* kWho = "TwoPointSplineBodyMath";
}

TwoPointSplineBodyMath::TwoPointSplineBodyMath(const std::shared_ptr<IBodyMath>& parent,
                                               const std::shared_ptr<IBodyMath>& from,
                                               const std::shared_ptr<IBodyMath>& next, double startJD_,
                                               double finishJD_) {
    SetStartXS(*parent, *from, startJD_, X1, S1);
    SetFinishXS(*parent, *next, finishJD_, X2, S2);
    FinishInit(startJD_, finishJD_);
}

TwoPointSplineBodyMath::TwoPointSplineBodyMath(const std::shared_ptr<IBodyMath>& parent,
                                               const std::shared_ptr<IBodyMath>& from, const Vector3D& X2_,
                                               const Vector3D& S2_, double startJD_, double finishJD_)
    : S2(S2_), X2(X2_) {
    SetStartXS(*parent, *from, startJD_, X1, S1);
    FinishInit(startJD_, finishJD_);
}

TwoPointSplineBodyMath::TwoPointSplineBodyMath(const std::shared_ptr<IBodyMath>& parent, const Vector3D& X1_,
                                               const Vector3D& S1_, const std::shared_ptr<IBodyMath>& next,
                                               double startJD_, double finishJD_)
    : S1(S1_), X1(X1_) {
    SetFinishXS(*parent, *next, finishJD_, X2, S2);
    FinishInit(startJD_, finishJD_);
}

// The parent is not read here, since both states are already relative to it.
TwoPointSplineBodyMath::TwoPointSplineBodyMath(const std::shared_ptr<IBodyMath>&, const Vector3D& X1_,
                                               const Vector3D& S1_, const Vector3D& X2_, const Vector3D& S2_,
                                               double startJD_, double finishJD_)
    : S1(S1_), S2(S2_), X1(X1_), X2(X2_) {
    FinishInit(startJD_, finishJD_);
}

void TwoPointSplineBodyMath::SetStartXS(const IBodyMath& parent, IBodyMath& from, double startJD, Vector3D& X1,
                                        Vector3D& S1) {
    const double h = LegGeometry::NeighbourStep(from, startJD, 0.0001);
    X1 = LegGeometry::RelativePosition(parent, from, startJD, kWho);
    // Differencing backwards asks the neighbour only for dates up to the joint, where this leg
    // takes over.
    S1 = (X1 - LegGeometry::RelativePosition(parent, from, startJD - h, kWho)) / h;
}

void TwoPointSplineBodyMath::SetFinishXS(const IBodyMath& parent, IBodyMath& next, double finishJD, Vector3D& X2,
                                         Vector3D& S2) {
    const double h = LegGeometry::NeighbourStep(next, finishJD, 0.0001);
    X2 = LegGeometry::RelativePosition(parent, next, finishJD, kWho);
    // The mirror case: the next leg is sampled only from the joint onwards.
    S2 = (LegGeometry::RelativePosition(parent, next, finishJD + h, kWho) - X2) / h;
}

void TwoPointSplineBodyMath::HermiteCoefficients(const Vector3D& X1, const Vector3D& S1, const Vector3D& X2,
                                                 const Vector3D& S2, double T, Vector3D& A, Vector3D& B) {
    if (!(T > 0)) {
        // With A and B zero the cubic shrinks to S1 d + X1, and the divisions by T below are
        // avoided.
        A = B = Vector3D::zero;
        return;
    }
    // These solve for value X2 and slope S2 at T. In one dimension, going from 0 to 1 in T = 2
    // with zero slopes gives A = -0.25 and B = 0.75; at d = 2 the value is -2 + 3 = 1 and the
    // slope -3 + 3 = 0.
    A = (S2 + S1) / (T * T) + 2 * (X1 - X2) / (T * T * T);
    B = 3 * (X2 - X1) / (T * T) - S2 / T - 2 * S1 / T;
}

// Must run after X1, S1, X2 and S2 are all set, because everything below is derived from them.
void TwoPointSplineBodyMath::FinishInit(double startJD_, double finishJD_) {
    startJD = startJD_;
    T = finishJD_ - startJD_;
    HermiteCoefficients(X1, S1, X2, S2, T, A, B);
    // The floor of 0.01 rad prevents a division by zero when both ends lie in the same direction,
    // and limits the period to about 628 T.
    orbitPeriod = T * 2 * std::numbers::pi / std::max(0.01, Vector3D::Angle(X1, X2));
    orbitSize = std::max(X1.magnitude(), X2.magnitude());
    curvature = 10000;
    minValidDate = startJD;
}

Vector3D TwoPointSplineBodyMath::GetPosition(double jd) {
    const double d = jd - startJD;
    const Vector3D p = ((A * d + B) * d + S1) * d + X1;
    // Normalizing discards the cubic's own distance, so the hook alone decides how far out the
    // point lies.
    if (GetAltitude) return p.normalized() * GetAltitude(jd);
    return p;
}

}  // namespace Tarq::Astronomy
