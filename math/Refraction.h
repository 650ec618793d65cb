#pragma once
// Atmospheric refraction of an altitude above the horizon, in degrees, at a pressure in hPa and a
// temperature in degrees Celsius: forward (true to apparent) and backward (apparent to true). Both
// fade linearly to zero below the horizon instead of blowing up.
namespace Tarq::Astronomy {

class Refraction {
public:
    static constexpr double MinGeoAltitude = -3.54;
    static constexpr double MinAppAltitude = -3.21783;
    static constexpr double TransitionWidthGeo = 1.46;
    static constexpr double TransitionWidthApp = 1.782170057296753;

    // The refraction in degrees to add to a true altitude to get the apparent one.
    static double ForwardCorrection(double altitude, double pressure, double temperature);
    // The true altitude of an apparent altitude.
    static double BackwardCorrection(double altitude, double pressure, double temperature);

private:
    // Arcminutes to degrees at the given conditions.
    static double Correction(double pressure, double temperature);
};

}  // namespace Tarq::Astronomy
