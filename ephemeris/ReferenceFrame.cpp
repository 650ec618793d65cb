/*
 * Holds the one fixed quaternion, built on first use, that J2000EquatorFrame returns throughout.
 */
#include "ephemeris/ReferenceFrame.h"

namespace Tarq::Astronomy {

const MathLib::QuaternionD& J2000EquatorFrame::J2000EquatorFrameRotation() {
    static const MathLib::QuaternionD q = MathLib::QuaternionD::XRotation(0.4090928022894658);
    return q;
}

}  // namespace Tarq::Astronomy
