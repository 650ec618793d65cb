#pragma once
// A reference frame as a rotation from the J2000 ecliptic: a vector's coordinates in the frame are
// getOrientation(tjd) x (its J2000 ecliptic coordinates), both in the (X, Z, -Y) layout.
#include "math/QuaternionD.h"

namespace Tarq::Astronomy {

class ReferenceFrame {
public:
    virtual ~ReferenceFrame() = default;
    virtual MathLib::QuaternionD getOrientation(double tjd) = 0;
};

// The J2000 ecliptic itself.
class J2000EclipticFrame : public ReferenceFrame {
public:
    MathLib::QuaternionD getOrientation(double) override { return MathLib::QuaternionD::identity; }
};

// The J2000 mean equator: the J2000 obliquity (23.439291 degrees) about x, for every date.
class J2000EquatorFrame : public ReferenceFrame {
public:
    static const MathLib::QuaternionD& J2000EquatorFrameRotation();
    MathLib::QuaternionD getOrientation(double) override { return J2000EquatorFrameRotation(); }
};

}  // namespace Tarq::Astronomy
