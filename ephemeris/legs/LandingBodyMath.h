#pragma once
// The descent of a spacecraft from a leg (or from nowhere) to a point on a body's surface or to
// another leg: the launch's construction run backwards in time. A great-circle arc about the
// parent's centre, its angle and radius profiles fitted to the preceding leg's position, radial
// and angular speed at the start (numeric differences through its orbit cache), with one blended
// rotation that removes the end error. Parent-relative positions, world axes, Earth radii.
#include <memory>

#include "ephemeris/BaseBodyMath.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class LandingBodyMath : public BaseBodyMath {
public:
    // From leg from (its position at startJD) to a surface point (longitude, latitude in degrees,
    // distance from the centre in world units).
    LandingBodyMath(std::shared_ptr<IBodyMath> parent, const std::shared_ptr<IBodyMath>& from,
                    const MathLib::Vector3D& landingLonLatAlt, double startJD, double finishJD);
    // From leg from to the position of leg next at finishJD.
    LandingBodyMath(std::shared_ptr<IBodyMath> parent, const std::shared_ptr<IBodyMath>& from,
                    const std::shared_ptr<IBodyMath>& next, double startJD, double finishJD);
    // With no preceding leg, to a surface point, starting a quarter turn before the direction
    // fromDir, where the motion points along fromDir.
    LandingBodyMath(std::shared_ptr<IBodyMath> parent, const MathLib::Vector3D& landingLonLatAlt,
                    const MathLib::Vector3D& fromDir, double startJD, double finishJD);

    MathLib::Vector3D GetPosition(double jd) override;

    std::shared_ptr<IBodyMath> parent;
    double startJD = 0;
    double finishJD = 0;
    MathLib::Vector3D landingPos;
    MathLib::Vector3D landingAxis;
    double dx = 0;
    double angle = 0;
    double dh = 0;
    double h0 = 0;
    double h1 = 0;
    MathLib::Vector3D sp;
    MathLib::Vector3D lp;
    MathLib::QuaternionD corr = MathLib::QuaternionD::identity;

private:
    void FinishInitFrom(const IBodyMath& from, double startJD, double finishJD);
    void FinishInit(double startJD, double finishJD);
};

}  // namespace Tarq::Astronomy
