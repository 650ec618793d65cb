#pragma once
// The body model of a natural body: an analytic orbit theory (kilometres in its own frame, in the
// (X, Z, -Y) layout) paired with a rotation model and reference frames.
#include <memory>

#include "ephemeris/BaseBodyMath.h"
#include "ephemeris/theories/Orbit.h"

namespace Tarq::Astronomy {

class BodyMath : public BaseBodyMath {
public:
    using Orbit = Planets::Orrery::Orbit;
    using RotationModel = Planets::Orrery::RotationModel;

    // The shared J2000 frames, passed wherever a J2000 frame is wanted.
    static const std::shared_ptr<ReferenceFrame>& EquatorFrame();
    static const std::shared_ptr<ReferenceFrame>& EclipticFrame();

    BodyMath(std::shared_ptr<Orbit> orbit, std::unique_ptr<RotationModel> rotation,
             std::shared_ptr<ReferenceFrame> bodyFrame, std::shared_ptr<ReferenceFrame> orbitFrame);
    // The orbit is expressed in the parent's current mean equator.
    BodyMath(std::shared_ptr<Orbit> orbit, std::unique_ptr<RotationModel> rotation,
             std::shared_ptr<ReferenceFrame> bodyFrame, std::shared_ptr<IBodyMath> parent);
    // Both the orbit and the equator are referred to the parent's current mean equator.
    BodyMath(std::shared_ptr<Orbit> orbit, std::unique_ptr<RotationModel> rotation, std::shared_ptr<IBodyMath> parent);

    MathLib::Vector3D GetPosition(double jd) override;

    const std::shared_ptr<Orbit>& orbit() const { return _orbit; }

private:
    std::shared_ptr<Orbit> _orbit;
};

}  // namespace Tarq::Astronomy
