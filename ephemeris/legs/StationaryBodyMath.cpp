/*
 * Keeps a point rigidly attached to a spinning parent. The constructor computes one body-fixed
 * offset, and each query turns that offset by the parent's local rotation at the requested date.
 * The attitude is built from the turned position, so both answers follow the same rotation.
 */
#include "ephemeris/legs/StationaryBodyMath.h"

#include <cmath>

#include "ephemeris/legs/LegGeometry.h"
#include "math/MathEx.h"

namespace Tarq::Astronomy {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;

StationaryBodyMath::StationaryBodyMath(std::shared_ptr<IBodyMath> parent_, double latitude_, double longitude_,
                                       double altitude_)
    : parent(std::move(parent_)), latitude(latitude_), longitude(longitude_), altitude(altitude_) {
    originalPosition = MathEx::LonLatDegToDecart(longitude, latitude) * altitude;
    orbitSize = altitude;
    // A parent turning backwards reports a negative rotation period, and an orbit period must be
    // positive: -243.0185 becomes 243.0185.
    orbitPeriod = std::fabs(parent->RotationPeriod());
}

Vector3D StationaryBodyMath::GetPosition(double jd) {
    return LegGeometry::LocalRotation(*parent, jd) * originalPosition;
}

QuaternionD StationaryBodyMath::GetEquatorOrientation(double jd) {
    const Vector3D p = GetPosition(jd);
    const QuaternionD q = QuaternionD::LookRotation(p.orthogonal().normalized(), p.normalized());
    return {-q.x, q.y, q.z, q.w};
}

}  // namespace Tarq::Astronomy
