#include "ephemeris/BaseBodyMath.h"

namespace Tarq::Astronomy {

using MathLib::QuaternionD;

double BaseBodyMath::RotationPeriod() const {
    return _rotation ? _rotation->Period() : std::numeric_limits<double>::infinity();
}

QuaternionD BaseBodyMath::GetSpin(double jd) {
    return _rotation ? _rotation->ComputeSpin(jd) : QuaternionD::identity;
}

QuaternionD BaseBodyMath::GetEquatorOrientation(double jd) {
    if (!_rotation) return QuaternionD::identity;
    QuaternionD q = _rotation->ComputeEquatorOrientation(jd);
    // Both turn coordinates: the frame's from the ecliptic into the frame, the model's from the
    // frame into the body's equator, so the frame acts first (the product is written second).
    if (_bodyFrame) return q * _bodyFrame->getOrientation(jd);
    return q;
}

}  // namespace Tarq::Astronomy
