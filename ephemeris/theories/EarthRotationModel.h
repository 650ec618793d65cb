#pragma once
// The Earth's orientation: the mean equator from the long-term precession of Vondrak, Capitaine and
// Wallace (2011), and the spin from Greenwich mean sidereal time (IAU 1982), the same angle that the
// propagator's Earth-fixed frame uses. No nutation.
#include "ephemeris/theories/RotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery {

// One periodic term of the general precession in longitude and of the obliquity (arcseconds;
// period in Julian centuries).
struct PrecessionTerm {
    double pc, epsc, ps, epss, period;
};

// One periodic term of the ecliptic pole quantities (arcseconds; period in Julian centuries).
struct EclipticPrecessionTerm {
    double Pc, Qc, Ps, Qs, period;
};

// General precession in longitude and obliquity, in arcseconds.
struct PrecessionAngles {
    double pA = 0;
    double epsA = 0;
    static PrecessionAngles PrecObliquity_P03LP(double T);
};

// The ecliptic-pole quantities, in arcseconds.
struct EclipticPole {
    double PA = 0;
    double QA = 0;
    static EclipticPole EclipticPrecession_P03LP(double T);
};

extern const PrecessionTerm PrecessionTerms[10];
extern const EclipticPrecessionTerm EclipticPrecessionTerms[6];

class EarthRotationModel : public RotationModel {
public:
    // The precession expressions hold this many centuries either side of J2000.
    static constexpr double P03LP_VALID_CENTURIES = 5000;

    MathLib::QuaternionD ComputeSpin(double t) const override;
    // Within the arc of the thread's PrecisionScope, memoised per thread.
    MathLib::QuaternionD ComputeEquatorOrientation(double t) const override;
    // The exact orientation of the P03 long-term precession at t.
    static MathLib::QuaternionD EquatorOrientationAt(double t);
    double Period() const override { return 0.9972695583333334; }
    bool IsPeriodic() const { return true; }

    // Greenwich mean sidereal time (IAU 1982) in radians, reduced to [0, 2 pi), with the Julian
    // date read as UT1.
    static double GreenwichMeanSiderealTime(double t);
};

}  // namespace Tarq::Astronomy::Planets::Orrery
