#pragma once
// How a body is oriented at a Julian date: the orientation of its equator (where its pole points)
// and its spin about that pole. The body frame has its pole on +y; a spin is a rotation about +y.
#include "math/QuaternionD.h"

namespace Tarq::Astronomy::Planets::Orrery {

class RotationModel {
public:
    virtual ~RotationModel() = default;
    // The spin at t (Julian date).
    virtual MathLib::QuaternionD ComputeSpin(double t) const = 0;
    // The orientation of the equator at t, in the frame that the body model names.
    virtual MathLib::QuaternionD ComputeEquatorOrientation(double t) const = 0;
    // The sidereal rotation period in days; negative for a retrograde rotation given that way.
    virtual double Period() const = 0;
};

}  // namespace Tarq::Astronomy::Planets::Orrery
