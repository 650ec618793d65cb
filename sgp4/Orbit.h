#pragma once

#include "sgp4/Coordinates.h"
#include "sgp4/DateTime.h"
#include "sgp4/EarthModel.h"
#include "sgp4/Error.h"
#include "sgp4/Tle.h"
#include "sgp4/Vector.h"

namespace Sgp4 {

// The two operation modes of the revised Spacetrack report.
enum class OperationMode {
    // 'i': sidereal time at the epoch from the IAU 1982 formula; the default.
    Improved,
    // 'a': as the historical AFSPC code: sidereal time at the epoch from the old 1970-based
    // formula, and the node kept in [0, 2 pi) in the low-inclination lunar-solar periodics.
    Historical,
};

// Position and velocity in the TEME frame, or the reason there is none.
struct PropagationResult {
    Error error = Error::None;
    Vector position;  // km
    Vector velocity;  // km/s

    bool ok() const { return error == Error::None; }
};

// An element set prepared for the SGP4 (near-Earth) or SDP4 (deep-space, period >= 225 min)
// model. Propagating neither allocates nor changes the orbit, so any number of threads may
// propagate one orbit at the same time.
class Orbit {
public:
    // Never throws: an element set the model cannot take (eccentricity outside [0, 1), mean motion
    // not positive) gives an orbit whose every propagation fails with InitError().
    explicit Orbit(const Tle& tle, const EarthModel& model = EarthModel::Wgs84(),
                   OperationMode mode = OperationMode::Improved);

    // TEME position and velocity at minutes past the epoch.
    PropagationResult Propagate(double minutesPastEpoch) const;
    // Throwing forms: DecayError when the satellite has decayed, PropagationError otherwise.
    // Position alone skips the velocity (for searches that need only where the satellite is).
    Vector Position(double minutesPastEpoch) const;
    Eci PositionEci(double minutesPastEpoch) const;

    Error InitError() const { return initError_; }
    const Tle& Elements() const { return tle_; }
    const EarthModel& Model() const { return model_; }
    OperationMode Mode() const { return mode_; }
    bool IsDeepSpace() const { return deepSpace_; }

    double Epoch() const { return epochJulian_; }  // Julian date, UTC
    DateTime EpochDateTime() const { return tle_.EpochDateTime(); }
    double JulianDate(double minutesPastEpoch) const { return epochJulian_ + minutesPastEpoch / 1440.0; }
    double MinutesPastEpoch(double julianDate) const { return (julianDate - epochJulian_) * 1440.0; }

    // From the mean motion recovered from the element set (the model's own, not the Kozai value).
    double MeanMotion() const { return no_; }                      // radians per minute
    double PeriodMinutes() const;                                  // 2 pi / mean motion
    double PeriodDays() const { return PeriodMinutes() / 1440.0; }
    double SemiMajorAxisEarthRadii() const { return ao_; }         // in the model's equatorial radii
    double SemiMajorAxisKm() const { return ao_ * model_.equatorialRadiusKm; }
    double Eccentricity() const { return ecco_; }
    double Inclination() const { return inclo_; }                  // radians
    int NoradNumber() const { return tle_.satelliteNumber; }
    int RevolutionNumber() const { return tle_.revolutionNumber; }  // at the epoch

private:
    friend class OrbitBatch;  // copies the prepared constants into its arrays

    template <bool WithVelocity>
    PropagationResult PropagateImpl(double minutesPastEpoch) const;
    void Initialize();
    void InitializeDeepSpace(double epoch, double xpidot, double eccsq);
    void ApplyLunarSolarPeriodics(double t, double& ep, double& inclp, double& nodep, double& argpp,
                                  double& mp) const;

    Tle tle_;
    EarthModel model_;
    OperationMode mode_;
    Error initError_ = Error::None;
    double epochJulian_ = 0.0;

    // Elements in the model's units (radians, radians per minute, 1 / Earth radii).
    double ecco_ = 0, inclo_ = 0, sinio_ = 0, cosio_ = 1, nodeo_ = 0, argpo_ = 0, mo_ = 0, no_ = 0, bstar_ = 0, ao_ = 0;
    // Near-Earth constants.
    bool simplified_ = false, deepSpace_ = false;
    double aycof_ = 0, con41_ = 0, cc1_ = 0, cc4_ = 0, cc5_ = 0, d2_ = 0, d3_ = 0, d4_ = 0, delmo_ = 0,
           eta_ = 0, argpdot_ = 0, omgcof_ = 0, sinmao_ = 0, t2cof_ = 0, t3cof_ = 0, t4cof_ = 0,
           t5cof_ = 0, x1mth2_ = 0, x7thm1_ = 0, mdot_ = 0, nodedot_ = 0, xlcof_ = 0, xmcof_ = 0,
           nodecf_ = 0, bstarCc4_ = 0, bstarCc5_ = 0, vkmpersec_ = 0;
    // Deep-space constants: resonance (0 none, 1 one day, 2 half day) and its coefficients,
    // secular rates and the lunar-solar periodic coefficients.
    int resonance_ = 0;
    double gsto_ = 0;
    double d2201_ = 0, d2211_ = 0, d3210_ = 0, d3222_ = 0, d4410_ = 0, d4422_ = 0, d5220_ = 0, d5232_ = 0,
           d5421_ = 0, d5433_ = 0, dedt_ = 0, del1_ = 0, del2_ = 0, del3_ = 0, didt_ = 0, dmdt_ = 0,
           dnodt_ = 0, domdt_ = 0, xfact_ = 0, xlamo_ = 0;
    double e3_ = 0, ee2_ = 0, se2_ = 0, se3_ = 0,
           sgh2_ = 0, sgh3_ = 0, sgh4_ = 0, sh2_ = 0, sh3_ = 0, si2_ = 0, si3_ = 0, sl2_ = 0, sl3_ = 0,
           sl4_ = 0, xgh2_ = 0, xgh3_ = 0, xgh4_ = 0, xh2_ = 0, xh3_ = 0, xi2_ = 0, xi3_ = 0, xl2_ = 0,
           xl3_ = 0, xl4_ = 0, zmol_ = 0, zmos_ = 0;
};

}  // namespace Sgp4
