#pragma once
// The IAU pole and meridian of Mimas, Enceladus, Tethys, Telesto, Calypso, Dione, Helene, Rhea, Titan, Iapetus and
// Phoebe, from the reports of the IAU Working Group on Cartographic Coordinates and Rotational Elements (Archinal et
// al. 2011, Celest. Mech. Dyn. Astr. 109, 101-135, and the earlier reports it follows), in degrees against the days d
// and Julian centuries T from J2000.
#include "ephemeris/theories/IAURotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

class SaturnMoonsRotation {
public:
    class IAUMimasRotationModel : public IAURotationModel {
    public:
        IAUMimasRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUEnceladusRotationModel : public IAURotationModel {
    public:
        IAUEnceladusRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUTethysRotationModel : public IAURotationModel {
    public:
        IAUTethysRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUTelestoRotationModel : public IAURotationModel {
    public:
        IAUTelestoRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUCalypsoRotationModel : public IAURotationModel {
    public:
        IAUCalypsoRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUDioneRotationModel : public IAURotationModel {
    public:
        IAUDioneRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUHeleneRotationModel : public IAURotationModel {
    public:
        IAUHeleneRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAURheaRotationModel : public IAURotationModel {
    public:
        IAURheaRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUTitanRotationModel : public IAURotationModel {
    public:
        IAUTitanRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUIapetusRotationModel : public IAURotationModel {
    public:
        IAUIapetusRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUPhoebeRotationModel : public IAURotationModel {
    public:
        IAUPhoebeRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
};

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
