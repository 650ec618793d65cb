#pragma once
// A body turning at a constant rate about a pole fixed in space, given by its right ascension and
// declination (or its ecliptic longitude and latitude).
#include "ephemeris/theories/RotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery {

class SimpleRotationModel : public RotationModel {
public:
    // Pole in equatorial coordinates, degrees; period in days.
    SimpleRotationModel(double northPoleRA, double northPoleDec, double period);
    // Pole in equatorial (ecliptic false) or ecliptic (true) coordinates, degrees.
    SimpleRotationModel(double northPoleRA, double northPoleDec, double period, bool ecliptic);

    double Period() const override { return _period; }
    MathLib::QuaternionD ComputeSpin(double t) const override;
    MathLib::QuaternionD ComputeEquatorOrientation(double t) const override { return _orientation; }

    // The J2000 obliquity taken negatively about +x: equatorial to ecliptic.
    static const MathLib::QuaternionD& equatorial2ecliptic();

private:
    double _period;
    MathLib::QuaternionD _orientation;
    bool _ecliptic;
};

}  // namespace Tarq::Astronomy::Planets::Orrery
