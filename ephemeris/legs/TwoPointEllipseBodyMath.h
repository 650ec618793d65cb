#pragma once
// A transfer leg along a conic through two points: the focus C lies on the world's vertical axis
// half-way between the points' heights, the first point is the periapsis, and the angle about C
// advances uniformly in time from the first point's date to the second's. The orbit frame turns
// every answer; a builder may replace it before the first evaluation.
#include "ephemeris/BaseBodyMath.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class TwoPointEllipseBodyMath : public BaseBodyMath {
public:
    TwoPointEllipseBodyMath(const MathLib::Vector3D& apsis, const MathLib::Vector3D& pt, double apsisJD, double ptJD);

    MathLib::Vector3D GetPosition(double jd) override;

    MathLib::QuaternionD orbitFrame = MathLib::QuaternionD::identity;
    MathLib::Vector3D C;  // the focus
    MathLib::Vector3D axis;
    MathLib::Vector3D X1, X2;  // unit directions of the two points from C
    double JD1 = 0, JD2 = 0;
    double A = 0;           // semi-major axis
    double E = 0;           // eccentricity
    double fi = 0;          // angle between the points, rad
    double d1 = 0, d2 = 0;  // distances of the points from C

private:
    // The points, their dates or their directions coincide: no conic joins them.
    bool _degenerate = false;
};

}  // namespace Tarq::Astronomy
