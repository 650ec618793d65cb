#pragma once
// Fixed numbers shared by the astronomy code: epochs, masses, radii, unit factors, the rotations
// between the J2000 ecliptic, the J2000 equator, the VSOP87 frame and the galaxy, display
// distances in world units (Earth radii), and three small conversions.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "math/QuaternionD.h"

namespace Tarq::Astronomy {

class AstroConstants {
public:
    static constexpr double J2000 = 2451545.0;
    static constexpr double J0001 = 1721423.77016;
    static constexpr double J2001 = 2451910.5;
    static constexpr double P03LpValidCenturies = 5000;
    static constexpr double EarthAxisConstantObliquity = 23.439281;
    static constexpr float J2000ObliquityDeg = 23.439291f;
    static constexpr double G = 6.672e-11;
    static constexpr double SolarMass = 1.989e30;
    static constexpr double EarthMass = 5.976e24;
    static constexpr double LunarMass = 7.354e22;
    static constexpr double EarthRadiusKM = 6371.0;
    static constexpr double EarthRadiusKMInverse = 0.0001569612305760477;
    static constexpr double kAU = 0.0001569612305760477;
    static constexpr double KmPerAu = 149597870.7;
    static constexpr double AU = 23481.065876628472;
    static constexpr double AuPerLy = 63239.7263;
    static constexpr double AuPerParsec = 206264.806;

    static const MathLib::QuaternionD J2000EquatorFrameRotD;
    static const MathLib::QuaternionD J2000EclipticFrameRotD;
    static const Engine::Quaternion J2000EquatorFrameRot;
    static const Engine::Quaternion J2000EclipticFrameRot;
    static const MathLib::QuaternionD J2000ToVsop87Rot;
    static const MathLib::QuaternionD Vsop87ToJ2000Rot;
    static const Engine::Quaternion GalaxyRotation;
    static const Engine::Quaternion GalaToScreen;

    static constexpr float StarDistance = 234550000.0f;
    static constexpr float AsteroidBeltRadius = 70000.0f;
    static constexpr float KuiperBeltRadius = 1000000.0f;
    static constexpr float KuiperBeltRadiusForScale = 1400000.0f;
    static constexpr float GalaStarToScreenCoef = 140730000.0f;
    static constexpr float GalaLabelToScreenCoef = 140730000.0f;

    // The Julian date of 1 January 00:00 of the year (astronomical numbering, Julian calendar
    // before 1583).
    static double YearToJD(int32_t year);
    // Kilometres of au astronomical units, in single precision.
    static float AUtoKilometers(float au);
    // Pericentre distance in km of an orbit with the semi-major axis in astronomical units.
    static double Pericenter(double semiMajorAxis, double eccentricity);
};

}  // namespace Tarq::Astronomy
