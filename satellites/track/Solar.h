#pragma once
// A low-precision position of the Sun (about 0.01 degree), enough to tell whether a satellite is
// lit.
#include "sgp4/Coordinates.h"

namespace Corvath::Trellow::Track {

class Solar {
public:
    // Terrestrial minus universal time in seconds for a fractional year.
    static double DeltaT(double year);
    // The Sun's Earth-centred inertial position in km (velocity zero) at a Julian date.
    static Sgp4::Eci PositionEci(double julianDate);
};

// A circular antenna beam.
class IBeamProfile {
public:
    virtual ~IBeamProfile() = default;
    virtual Sgp4::Vector ProfilePoint(double radTheta, double kmRange) const = 0;
};

class CircularBeamProfile : public IBeamProfile {
public:
    // Throws std::invalid_argument "Beam angle must be in interval (0, 90)" (degBeamAngle).
    explicit CircularBeamProfile(double degBeamAngle);
    double HalfAngleRad() const { return _halfAngle; }
    Sgp4::Vector ProfilePoint(double radTheta, double kmRange) const override;

private:
    double _halfAngle;
};

}  // namespace Corvath::Trellow::Track
