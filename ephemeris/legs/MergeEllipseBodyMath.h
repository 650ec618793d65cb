#pragma once
// A leg that joins the end of one leg (from) to the start of the next (next) over an interval:
// an arc about the parent whose radius, angle and plane are blended between the two orbits, each
// end's state taken by numeric differences through the neighbours' orbit caches. When next is a
// TLE satellite with a noticeably elliptic orbit (mean eccentricity above 0.01), the arc grows
// from a circle into that satellite's ellipse as it approaches the joint. Before the interval the
// leg answers from's position, from its end on next's. Parent-relative, world axes, Earth radii.
#include <memory>

#include "ephemeris/BaseBodyMath.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class MergeEllipseBodyMath : public BaseBodyMath {
public:
    MergeEllipseBodyMath(std::shared_ptr<IBodyMath> parent, std::shared_ptr<IBodyMath> from,
                         std::shared_ptr<IBodyMath> next, double startJD, double finishJD);

    MathLib::Vector3D GetPosition(double jd) override;
    // The neighbours' periods near the ends; in between, 2 pi over the arc's angular speed.
    double OrbitPeriod(double jd) override;

    std::shared_ptr<IBodyMath> parent, from, next;
    double startJD = 0, finishJD = 0;
    double angle = 0;                         // total angle swept over the interval, rad
    double angle0 = 0;                        // eccentric-anomaly span of the elliptic mode, rad
    double angleSpeed1 = 0, angleSpeed2 = 0;  // rad/day at the start and at the end
    double h1 = 0, h2 = 0;                    // distances from the parent's centre
    double dh1 = 0, dh2 = 0;                  // radial speeds
    double E = 0, A = 0;                      // the satellite's ellipse; E = 0 is the circular mode
    double Fi = 0, Fi0 = 0;                   // true and eccentric anomaly of the end point on that ellipse, rad
    MathLib::Vector3D p1, p2;                 // unit directions of the start and end points
    MathLib::Vector3D n1, n2;                 // unit orbit normals at the start and the end
    MathLib::QuaternionD axisCorr = MathLib::QuaternionD::identity;

private:
    // The swept angle t days after the start.
    double Theta(double t) const;
};

}  // namespace Tarq::Astronomy
