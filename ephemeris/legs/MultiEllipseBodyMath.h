#pragma once
// A time series of osculating ellipses, each in force from its epoch to the next one's and
// blended into the next over that interval (direction by a slerped rotation, length by an eased
// mean). Filled from a list of ellipses or from an element table: one osculating element set per
// line in fixed columns, the layout of the JPL Horizons osculating-elements table in
// comma-separated form (JDTDB, calendar date, EC, QR, IN, OM, W, Tp, N, MA, TA, A, AD, PR; each
// number right-aligned in 22 characters and followed by ", ", the date 30 characters wide),
// elements referred to the J2000 ecliptic:
//
//   columns   0-16  epoch (Julian date)      147-168  W, argument of periapsis (degrees)
//            51-72  EC, eccentricity         219-240  MA, mean anomaly at the epoch (degrees)
//            99-120 IN, inclination (deg)    267-288  A, semi-major axis (AU)
//           123-144 OM, ascending node (deg) 315-336  PR, period (days)
//
// A table is outside input: a line too short for a column or a field that is not a decimal
// number refuses the whole table with std::invalid_argument naming the line and the column.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ephemeris/BaseBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "ephemeris/theories/RotationModel.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class MultiEllipseBodyMath : public BaseBodyMath {
public:
    using Ellipses = std::vector<Planets::Orrery::EllipticalOrbit>;
    using VectorFunction = std::function<MathLib::Vector3D(double jd)>;

    // From the lines of an element table (empty lines are skipped; at least one element line).
    explicit MultiEllipseBodyMath(const std::vector<std::string>& lines);
    // Over that list itself (not a copy; in epoch order, at least one ellipse), with a rotation
    // model and body frame as a BodyMath has them, in the mean equator of parentOfOrbitFrame.
    MultiEllipseBodyMath(std::shared_ptr<Ellipses> ellipses, std::unique_ptr<Planets::Orrery::RotationModel> rotation,
                         std::shared_ptr<ReferenceFrame> bodyFrame, std::shared_ptr<IBodyMath> parentOfOrbitFrame);

    // A table's text split at CR, LF or both, empty lines dropped.
    static std::vector<std::string> SplitLines(std::string_view text);

    MathLib::Vector3D GetPosition(double jd) override;
    double OrbitPeriod(double jd) override;
    double OrbitSize(double jd) override;

    // 0 at or before the first epoch, the last index at or after the last, else the largest i
    // whose epoch is at most jd.
    int OrbitIndex(double jd) const;
    double Eccentricity(double jd) const;
    double MaxEccentricity() const { return maxEccentricity; }
    double FirstJD() const { return _orbits->front().epoch; }
    double LastJD() const { return _orbits->back().epoch; }
    const Planets::Orrery::EllipticalOrbit& FirstOrbit() const { return _orbits->front(); }
    const Planets::Orrery::EllipticalOrbit& LastOrbit() const { return _orbits->back(); }
    const Ellipses& Orbits() const { return *_orbits; }

    VectorFunction GetCorrection;  // world units, added to the answer

private:
    void FinishInit();

    std::shared_ptr<Ellipses> _orbits;
    std::vector<MathLib::QuaternionD> _corrections;  // one per consecutive pair
    double maxEccentricity = 0;
};

}  // namespace Tarq::Astronomy
