#pragma once
// The IAU pole-and-meridian family: the pole's right ascension and declination and the prime
// meridian's angle W as functions of the days d since J2000, all in degrees.
#include "ephemeris/theories/RotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery {

class IAURotationModel : public RotationModel {
public:
    // Secular pole terms are trusted this many centuries either side of J2000.
    static constexpr double IauSecularTermValidCenturies = 50;

    double Period() const override { return _period; }
    MathLib::QuaternionD ComputeSpin(double t) const override;
    // Right ascension and declination of the north pole in degrees, d days after J2000.
    virtual void Pole(double d, double& ra, double& dec) const = 0;
    // The prime-meridian angle W in degrees.
    virtual double Meridian(double d) const = 0;
    MathLib::QuaternionD ComputeEquatorOrientation(double t) const override;

    bool IsPeriodic() const { return true; }
    void SetFlipped(bool value) { _flipped = value; }
    // Clamps T (Julian centuries) to the range in which the secular terms are trusted.
    static void ClampCenturies(double& T);

protected:
    explicit IAURotationModel(double period) : _period(period) {}

    double _period;
    bool _flipped = false;
};

}  // namespace Tarq::Astronomy::Planets::Orrery
