/*
 * Turns an orbit theory's kilometres into world positions in Earth radii. The constructors that
 * take a parent wrap it in mean-equator frames and delegate to the first one, which fills the
 * fields inherited from the base. GetPosition evaluates the orbit at TT, then leaves the orbit
 * frame at the UTC date and mirrors x last.
 */
#include "ephemeris/BodyMath.h"

#include "ephemeris/BodyMeanEquatorFrame.h"
#include "math/AstroDate.h"

namespace Tarq::Astronomy {

using MathLib::QuaternionD;
using MathLib::Vector3D;

const std::shared_ptr<ReferenceFrame>& BodyMath::EquatorFrame() {
    static const std::shared_ptr<ReferenceFrame> frame = std::make_shared<J2000EquatorFrame>();
    return frame;
}

const std::shared_ptr<ReferenceFrame>& BodyMath::EclipticFrame() {
    static const std::shared_ptr<ReferenceFrame> frame = std::make_shared<J2000EclipticFrame>();
    return frame;
}

BodyMath::BodyMath(std::shared_ptr<Orbit> orbit, std::unique_ptr<RotationModel> rotation,
                   std::shared_ptr<ReferenceFrame> bodyFrame, std::shared_ptr<ReferenceFrame> orbitFrame)
    : _orbit(std::move(orbit)) {
    _rotation = std::move(rotation);
    _bodyFrame = std::move(bodyFrame);
    _orbitFrame = std::move(orbitFrame);
    // Period and radius are read once, here, so the orbit must not be null; a bounding radius of
    // 1.5e8 km is kept as about 23544 Earth radii.
    orbitPeriod = _orbit->getPeriod();
    orbitSize = _orbit->getBoundingRadius() * KilometersToEarthRadii;
}

BodyMath::BodyMath(std::shared_ptr<Orbit> orbit, std::unique_ptr<RotationModel> rotation,
                   std::shared_ptr<ReferenceFrame> bodyFrame, std::shared_ptr<IBodyMath> parent)
    : BodyMath(std::move(orbit), std::move(rotation), std::move(bodyFrame),
               std::static_pointer_cast<ReferenceFrame>(std::make_shared<BodyMeanEquatorFrame>(parent))) {}

BodyMath::BodyMath(std::shared_ptr<Orbit> orbit, std::unique_ptr<RotationModel> rotation,
                   std::shared_ptr<IBodyMath> parent)
    : BodyMath(std::move(orbit), std::move(rotation),
               std::static_pointer_cast<ReferenceFrame>(std::make_shared<BodyMeanEquatorFrame>(parent)),
               std::static_pointer_cast<ReferenceFrame>(std::make_shared<BodyMeanEquatorFrame>(parent))) {}

double BodyMath::TerrestrialTime(double jdUtc) { return AstroDate::TAItoTT(AstroDate::JDtoTAI(jdUtc)); }

Vector3D BodyMath::GetPosition(double jdUtc) {
    Vector3D p = _orbit->positionAtTime(TerrestrialTime(jdUtc)) * KilometersToEarthRadii;
    if (_orbitFrame) {
        // Frames follow rotation models, which (like the Earth's sidereal time) run on UTC.
        QuaternionD q = _orbitFrame->getOrientation(jdUtc);
        // The orientation turns ecliptic coordinates into the frame, so its conjugate brings the
        // position back out to the ecliptic.
        p = QuaternionD::Conjugate(q) * p;
    }
    // (X, Z, -Y) becomes the world's (-X, Z, -Y): 6371 km along ecliptic X ends at (-1, 0, 0).
    return {-p.x, p.y, p.z};
}

}  // namespace Tarq::Astronomy
