/*
 * Turns a time into a position or velocity on a two-body orbit. The time becomes a mean anomaly, a
 * solver chosen by eccentricity turns that into the eccentric or hyperbolic anomaly, and closed
 * formulas give the point in the orbit plane. orbitPlaneRotation then carries it into the frame,
 * and the result leaves in the (X, Z, -Y) layout. The angles act only through
 * RefreshPlaneRotation, whereas distance, eccentricity, period and epoch are read afresh at each
 * evaluation.
 */
#include "ephemeris/theories/EllipticalOrbit.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

#include "engine/core/Log.h"

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

double Sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// A fixed number of steps, without a convergence test.
double Iterate(EllipticalOrbit::ProcessFunc f, double e, double M, double x0, int count) {
    double x = x0;
    for (int i = 0; i < count; ++i) x = f(e, M, x);
    return x;
}

}  // namespace

// Fixed-point step on E = M + e*sin(E). The error shrinks by at least the factor e per pass, so it
// suits small e.
double EllipticalOrbit::SolveKeplerFunc1(double e, double M, double x) { return M + e * std::sin(x); }

double EllipticalOrbit::SolveKeplerFunc2(double e, double M, double x) {
    return x + (M + e * std::sin(x) - x) / (1 - e * std::cos(x));
}

// Laguerre's method with degree 5, whence the factors 5, 16 = 4*4 and 20 = 5*4. The absolute value
// keeps the root real, and the sign of f1 stops the divisor's two parts from cancelling.
double EllipticalOrbit::SolveKeplerLaguerreConway(double e, double M, double x) {
    double s = e * std::sin(x);
    double c = e * std::cos(x);
    double f = x - s - M;
    double f1 = 1 - c;
    double f2 = s;
    return x - 5 * f / (f1 + Sign(f1) * std::sqrt(std::fabs(16 * f1 * f1 - 20 * f * f2)));
}

double EllipticalOrbit::SolveKeplerLaguerreConwayHyp(double e, double M, double x) {
    double s = e * std::sinh(x);
    double c = e * std::cosh(x);
    double f = s - x - M;
    double f1 = c - 1;
    double f2 = s;
    return x - 5 * f / (f1 + Sign(f1) * std::sqrt(std::fabs(16 * f1 * f1 - 20 * f * f2)));
}

EllipticalOrbit::EllipticalOrbit(double pericenterDistance_, double eccentricity_, double inclination_,
                                 double ascendingNode_, double argOfPeriapsis_, double meanAnomalyAtEpoch_,
                                 double period_, double epoch_, bool doLog)
    : pericenterDistance(pericenterDistance_),
      eccentricity(eccentricity_),
      inclination(inclination_),
      ascendingNode(ascendingNode_),
      argOfPeriapsis(argOfPeriapsis_),
      meanAnomalyAtEpoch(meanAnomalyAtEpoch_),
      period(period_),
      epoch(epoch_) {
    if (doLog) {
        std::ostringstream text;
        text << "EllipticalOrbit\nPericenter " << pericenterDistance_ << "\nEcc " << eccentricity_ << "\nInc "
             << inclination_ << "\nAsc " << ascendingNode_ << "\nArgOfP " << argOfPeriapsis_ << "\nMA "
             << meanAnomalyAtEpoch_ << "\nPeriod " << period_ << "\nEpoch " << epoch_;
        Engine::Log::Info(text.str());
    }
    RefreshPlaneRotation();
}

void EllipticalOrbit::RefreshPlaneRotation() {
    orbitPlaneRotation = PlaneRotation(inclination, ascendingNode, argOfPeriapsis);
}

// The rightmost factor acts first: periapsis is turned within the plane, the plane is tilted about
// x, then swung to its node about z.
QuaternionD EllipticalOrbit::PlaneRotation(double inclination, double ascendingNode, double argOfPeriapsis) {
    return QuaternionD::AngleAxis(ascendingNode * kDeg, Vector3D(0, 0, 1)) *
           QuaternionD::AngleAxis(inclination * kDeg, Vector3D(1, 0, 0)) *
           QuaternionD::AngleAxis(argOfPeriapsis * kDeg, Vector3D(0, 0, 1));
}

// Periapsis is +x, so taking -x to ellipseAxis sends it to -ellipseAxis. The quarter turn, the (X,
// Z, -Y) output and the body models' x mirror together negate it back.
QuaternionD EllipticalOrbit::PlaneRotation(const Vector3D& ellipseAxis, double tilt) {
    return QuaternionD::AngleAxis(std::numbers::pi / 2, Vector3D(-1, 0, 0)) *
           QuaternionD::AngleAxis(tilt, ellipseAxis) * QuaternionD::FromToRotation(Vector3D(-1, 0, 0), ellipseAxis);
}

QuaternionD EllipticalOrbit::PlaneRotation(const Vector3D& ellipseAxis, const Vector3D& ellipseUp) {
    QuaternionD F = QuaternionD::FromToRotation(Vector3D(-1, 0, 0), ellipseAxis);
    // Where the first turn leaves the orbit's pole. With ellipseUp perpendicular to ellipseAxis,
    // the turn from u to it runs about that axis and leaves periapsis in place.
    Vector3D u = F * Vector3D(0, 0, 1);
    return QuaternionD::AngleAxis(std::numbers::pi / 2, Vector3D(-1, 0, 0)) * QuaternionD::FromToRotation(u, ellipseUp) *
           F;
}

void EllipticalOrbit::SetPlaneRotation(const Vector3D& ellipseAxis, double tilt) {
    orbitPlaneRotation = PlaneRotation(ellipseAxis, tilt);
}

void EllipticalOrbit::SetPlaneRotation(const Vector3D& ellipseAxis, const Vector3D& ellipseUp) {
    orbitPlaneRotation = PlaneRotation(ellipseAxis, ellipseUp);
}

Vector3D EllipticalOrbit::ellipseCenter() const {
    double e = eccentricity;
    // The focus is the origin, so the centre lies a*e towards apoapsis: 3000 and 0.6 give a = 7500
    // and x = -4500.
    Vector3D v = orbitPlaneRotation * Vector3D(-e * pericenterDistance / (1 - e), 0, 0);
    return {v.x, v.z, -v.y};
}

double EllipticalOrbit::MeanAnomaly(double t) const {
    return meanAnomalyAtEpoch * kDeg + (t - epoch) * 2 * std::numbers::pi / period;
}

double EllipticalOrbit::EccentricAnomaly(double M) const {
    double e = eccentricity;
    if (e == 0 || e == 1) return M;
    // Starting from M the error is at most e, so five passes leave less than 0.2^6, about 0.00006
    // radians.
    if (e < 0.2) return Iterate(SolveKeplerFunc1, e, M, M, 5);
    if (e < 0.9) return Iterate(SolveKeplerFunc2, e, M, M, 6);
    if (e < 1) return Iterate(SolveKeplerLaguerreConway, e, M, M + 0.85 * e * Sign(std::sin(M)), 8);
    // Sign(M) is 0 for M = 0, so the guess starts at the exact root there.
    return Iterate(SolveKeplerLaguerreConwayHyp, e, M, Sign(M) * std::log(2 * std::fabs(M) / e + 1.85), 30);
}

Vector3D EllipticalOrbit::positionAtTime(double t) {
    double e = eccentricity;
    double E = EccentricAnomaly(MeanAnomaly(t));
    // Negative for e above 1, hence the minus signs in the hyperbolic branch. At E = 0 both
    // branches give x = pericenterDistance.
    double a = pericenterDistance / (1 - e);
    double x = 0, y = 0;
    if (e < 1) {
        x = a * (std::cos(E) - e);
        y = a * std::sqrt(1 - e * e) * std::sin(E);
    } else if (e > 1) {
        x = -a * (e - std::cosh(E));
        y = -a * std::sqrt(e * e - 1) * std::sinh(E);
    }
    Vector3D v = orbitPlaneRotation * Vector3D(x, y, 0);
    return {v.x, v.z, -v.y};
}

Vector3D EllipticalOrbit::velocityAtTime(double t) {
    double e = eccentricity;
    double E = EccentricAnomaly(MeanAnomaly(t));
    double a = pericenterDistance / (1 - e);
    double n = 2 * std::numbers::pi / period;
    double vx = 0, vy = 0;
    if (e < 1) {
        // dE/dt, from differentiating M = E - e*sin(E). The components are the derivatives of
        // positionAtTime's x and y.
        double dE = n / (1 - e * std::cos(E));
        vx = -a * std::sin(E) * dE;
        vy = a * std::sqrt(1 - e * e) * std::cos(E) * dE;
    } else if (e > 1) {
        double dE = n / (e * std::cosh(E) - 1);
        vx = a * std::sinh(E) * dE;
        vy = -a * std::sqrt(e * e - 1) * std::cosh(E) * dE;
    }
    Vector3D v = orbitPlaneRotation * Vector3D(vx, vy, 0);
    return {v.x, v.z, -v.y};
}

double EllipticalOrbit::getBoundingRadius() {
    double e = eccentricity;
    // An open orbit has no farthest point. Otherwise the result is the apoapsis distance, 12000
    // for 3000 and 0.6.
    if (e >= 1) return std::numeric_limits<double>::infinity();
    return pericenterDistance * (1 + e) / (1 - e);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
