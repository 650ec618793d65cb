#pragma once
// A point on the line from a big body to a small one at a Lagrange point's distance (the small
// body's position relative to the big one, scaled), with an optional deviation such as a
// Lissajous figure. The answer is relative to the big body, the parent of the segment; the small
// body is read through its orbit cache.
#include <functional>
#include <memory>

#include "ephemeris/BaseBodyMath.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class LagrangeBodyMath : public BaseBodyMath {
public:
    using VectorFunction = std::function<MathLib::Vector3D(double jd)>;

    static inline const double EarthToSunMassRatio = 3.0032888285434113e-6;

    // number 1 to 3 names the collinear point; radiusCorr scales its distance.
    LagrangeBodyMath(std::shared_ptr<IBodyMath> bigBody, std::shared_ptr<IBodyMath> smallBody, double massRatio,
                     double radiusCorr, int number);

    // The distance of Lagrange point number (1, 2 or 3) in units of the small body's distance,
    // from the mass ratio m of the small body to the big one, to first order in (mu / 3)^(1/3)
    // with mu = m / (1 + m); 1 for any other number.
    static double PosCoef(double massRatio, int number);

    MathLib::Vector3D GetPosition(double jd) override;
    double OrbitPeriod(double jd) override;
    // The small body's orbit size scaled by the point's distance (its magnitude: L3 lies opposite).
    double OrbitSize(double jd) override;

    // A Lissajous figure about the point, for the deviation hook: amplitude in world units, the
    // period in days from fromJD, the phase in degrees, kY and kZ the frequency ratios of the two
    // cross axes and cZ the depth of the third.
    MathLib::Vector3D LissajoisDeviation(double jd, double fromJD, double period, double amplitude, double phaseDeg,
                                         double kY, double kZ, double cZ);

    VectorFunction GetDeviation;
    std::shared_ptr<IBodyMath> bigBody, smallBody;
    double posCoef;
};

}  // namespace Tarq::Astronomy
