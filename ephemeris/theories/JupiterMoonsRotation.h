#pragma once
// The IAU pole and meridian of Io, Europa, Ganymede, Callisto, Amalthea and Thebe,
// from the reports of the IAU Working Group on Cartographic Coordinates and Rotational Elements
// (Archinal et al. 2011, Celest. Mech. Dyn. Astr. 109, 101-135, and the earlier reports it
// follows), in degrees against the days d and Julian centuries T from J2000.
#include "ephemeris/theories/IAURotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

class JupiterMoonsRotation {
public:
    class IAUIoRotationModel : public IAURotationModel {
    public:
        IAUIoRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUEuropaRotationModel : public IAURotationModel {
    public:
        IAUEuropaRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUGanymedeRotationModel : public IAURotationModel {
    public:
        IAUGanymedeRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUCallistoRotationModel : public IAURotationModel {
    public:
        IAUCallistoRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUAmaltheaRotationModel : public IAURotationModel {
    public:
        IAUAmaltheaRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
    class IAUThebeRotationModel : public IAURotationModel {
    public:
        IAUThebeRotationModel();
        void Pole(double d, double& ra, double& dec) const override;
        double Meridian(double d) const override;
    };
};

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
