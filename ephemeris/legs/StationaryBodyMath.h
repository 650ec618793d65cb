#pragma once
// A point fixed on a rotating body's surface (a lander, a launch site, a ground station, or a
// craft held above a point): its body-fixed position turned by the body's local rotation. Its
// attitude has the up axis along the local vertical. Parent-relative, world axes, Earth radii.
#include <memory>

#include "ephemeris/BaseBodyMath.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class StationaryBodyMath : public BaseBodyMath {
public:
    // Degrees; altitude is the distance from the parent's centre in world units.
    StationaryBodyMath(std::shared_ptr<IBodyMath> parent, double latitude, double longitude, double altitude);

    MathLib::Vector3D GetPosition(double jd) override;
    bool HasRotation() const override { return true; }
    MathLib::QuaternionD GetSpin(double) override { return MathLib::QuaternionD::identity; }
    MathLib::QuaternionD GetEquatorOrientation(double jd) override;
    bool IsStationary() const override { return true; }
    bool HasFixedRotation() const override { return true; }

    double Latitude() const { return latitude; }
    double Longitude() const { return longitude; }
    double Altitude() const { return altitude; }

private:
    std::shared_ptr<IBodyMath> parent;
    MathLib::Vector3D originalPosition;  // body-fixed
    double latitude, longitude;          // degrees
    double altitude;                     // from the parent's centre, world units
};

}  // namespace Tarq::Astronomy
