#pragma once
// The moons of Saturn from Mimas to Phoebe by the formulas of Meeus, Astronomical Algorithms
// (2nd ed.), chapter 46, angles in degrees. The inner four are evaluated directly; Rhea and the
// moons beyond turn their mean elements into longitude, latitude and radius through
// OuterSaturnMoonParams. Kilometres in Saturn's equatorial axes (x toward the ascending node of
// the equator on the ecliptic), in the (X, Z, -Y) layout.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class SaturnMoonsOrbit {
public:
    static constexpr double SatAscendingNode = 168.8112;  // degrees
    static constexpr double SatTilt = 28.0817;            // degrees
    static constexpr double SaturnRadius = 60330;         // km

    // The time arguments of the theory (days, years, centuries) and the angles W0..W8 (degrees).
    struct SaturnianElements {
        double t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11;
        double W0, W1, W2, W3, W4, W5, W6, W7, W8;
    };
    static void ComputeSaturnianElements(double jd, SaturnianElements& out);

    // lambda, gamma, Omega in degrees, r in Saturn radii; km.
    static MathLib::Vector3D SaturnMoonPosition(double lambda, double gamma, double Omega, double r);
    // Mean elements (a in Saturn radii, angles in degrees) to longitude, latitude angle, radius and
    // node for SaturnMoonPosition.
    static void OuterSaturnMoonParams(double a, double e, double i, double Omega, double M, double lambda,
                                      double& lambdaOut, double& gamma, double& r, double& w);
    static double sinD(double theta);
    static double cosD(double theta);
    static double cube(double d) { return d * d * d; }

    class MimasOrbit : public CachingOrbit {
    public:
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 0.9424218; }
        double getBoundingRadius() override { return 226800; }
    };
    class EnceladusOrbit : public CachingOrbit {
    public:
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 1.370218; }
        double getBoundingRadius() override { return 286800; }
    };
    class TethysOrbit : public CachingOrbit {
    public:
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 1.887802; }
        double getBoundingRadius() override { return 354000; }
    };
    class DioneOrbit : public CachingOrbit {
    public:
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 2.736915; }
        double getBoundingRadius() override { return 453600; }
    };
    class RheaOrbit : public CachingOrbit {
    public:
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 4.5175; }
        double getBoundingRadius() override { return 633600; }
    };
    class TitanOrbit : public CachingOrbit {
    public:
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 15.94544758; }
        double getBoundingRadius() override { return 1512000; }
    };
    class HyperionOrbit : public CachingOrbit {
    public:
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 21.276609; }
        double getBoundingRadius() override { return 1968000; }
    };
    class IapetusOrbit : public CachingOrbit {
    public:
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 79.330183; }
        double getBoundingRadius() override { return 4392000; }
    };
    class PhoebeOrbit : public CachingOrbit {
    public:
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 548.212279; }
        double getBoundingRadius() override { return 18120000; }
    };
};

}  // namespace Tarq::Astronomy::Planets::Orrery
