#pragma once

#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Sky {

// The observer on a planet at a Julian date.
class INavigator {
public:
    virtual ~INavigator() = default;
    // The observer relative to the planet's centre, world axes, Earth radii.
    virtual MathLib::Vector3D Position(double JD) const = 0;
    // The heliocentric position of the planet's centre.
    virtual MathLib::Vector3D Center(double JD) const = 0;
    // Unit local north.
    virtual MathLib::Vector3D Forward(double JD) const = 0;
    // Unit local vertical.
    virtual MathLib::Vector3D Up(double JD) const = 0;
    // Orientation of the observer's local frame.
    virtual MathLib::QuaternionD LookRotation(double JD) const = 0;
    // The planet's rotation (body-fixed to world).
    virtual MathLib::QuaternionD PlanetLocalRotation(double JD) const = 0;
};

}  // namespace Tarq::Sky
