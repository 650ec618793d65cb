#pragma once
// The IAU pole and meridian of Miranda, Ariel, Umbriel, Titania and Oberon,
// from the reports of the IAU Working Group on Cartographic Coordinates and Rotational Elements
// (Archinal et al. 2011, Celest. Mech. Dyn. Astr. 109, 101-135, and the earlier reports it
// follows), in degrees against the days d and Julian centuries T from J2000.
// The moons of Uranus turn backwards (W decreases) and are flipped; their poles have no secular
// terms.
#include "ephemeris/theories/IAURotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

class UranusMoonsRotation {
public:
    class IAUMirandaRotationModel : public IAURotationModel {
    public:
        IAUMirandaRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUArielRotationModel : public IAURotationModel {
    public:
        IAUArielRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUUmbrielRotationModel : public IAURotationModel {
    public:
        IAUUmbrielRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUTitaniaRotationModel : public IAURotationModel {
    public:
        IAUTitaniaRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUOberonRotationModel : public IAURotationModel {
    public:
        IAUOberonRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
};

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
