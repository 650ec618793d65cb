#pragma once
// The body model of a natural body: an analytic orbit theory (kilometres in its own frame, in the
// (X, Z, -Y) layout) paired with a rotation model and reference frames. This is where the clock's
// time meets the theories' time: the Sun, Moon and planet series are functions of dynamical time
// (TT), so the UTC Julian date is carried to TT with the leap-second table (TT = UTC + TAI-UTC +
// 32.184 s) before the theory is evaluated; the rotation and the frames stay on UTC.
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

    MathLib::Vector3D GetPosition(double jdUtc) override;
    // TT Julian date of a UTC Julian date (TAI-UTC of the leap-second table, 10 s before 1972).
    static double TerrestrialTime(double jdUtc);

    const std::shared_ptr<Orbit>& orbit() const { return _orbit; }
    bool FollowsPrecision() const override { return _orbit->followsPrecision(); }

private:
    std::shared_ptr<Orbit> _orbit;
};

}  // namespace Tarq::Astronomy
