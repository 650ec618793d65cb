#pragma once
// The IAU pole and meridian of Phobos and Deimos, from the reports of the IAU Working Group on
// Cartographic Coordinates and Rotational Elements (Archinal et al. 2011, Celest. Mech. Dyn.
// Astr. 109, 101-135, and the earlier reports it follows), in degrees against the days d and
// Julian centuries T from J2000.
#include "ephemeris/theories/IAURotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

class MarsMoonsRotation {
public:
    class IAUPhobosRotationModel : public IAURotationModel {
    public:
        IAUPhobosRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUDeimosRotationModel : public IAURotationModel {
    public:
        IAUDeimosRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
};

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
