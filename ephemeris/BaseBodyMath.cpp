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
    if (_bodyFrame) return _bodyFrame->getOrientation(jd) * q;
    return q;
}

}  // namespace Tarq::Astronomy
