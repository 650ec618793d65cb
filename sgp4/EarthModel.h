#pragma once

#include <cmath>

namespace Sgp4 {

// The Earth's shape and gravity field as the propagator and the frame conversions use them.
// Lengths in km, mu in km^3/s^2; the zonal harmonics are unnormalised.
struct EarthModel {
    const char* name;
    double equatorialRadiusKm;
    double flattening;
    double muKm3PerS2;
    double j2;
    double j3;
    double j4;
    // sqrt(mu) in Earth radii^1.5 per minute: the propagator's time unit is 1 / xke minutes.
    double xke;

    double EquatorialRadius() const { return equatorialRadiusKm; }
    double Flattening() const { return flattening; }
    double PolarRadius() const { return equatorialRadiusKm * (1.0 - flattening); }
    // First eccentricity squared of the ellipsoid.
    double EccentricitySquared() const { return flattening * (2.0 - flattening); }
    double J3OverJ2() const { return j3 / j2; }

    // WGS-72 as the revised Spacetrack report gives it; the element sets are fitted with it.
    static const EarthModel& Wgs72() {
        static const EarthModel model{"WGS-72", 6378.135, 1.0 / 298.26, 398600.8,
                                      0.001082616, -0.00000253881, -0.00000165597,
                                      60.0 / std::sqrt(6378.135 * 6378.135 * 6378.135 / 398600.8)};
        return model;
    }
    // The historical WGS-72 constants of the original report (xke given directly, not from mu).
    static const EarthModel& Wgs72Old() {
        static const EarthModel model{"WGS-72 (old)", 6378.135, 1.0 / 298.26, 398600.79964,
                                      0.001082616, -0.00000253881, -0.00000165597, 0.0743669161};
        return model;
    }
    // WGS-84; the system propagates and converts with it.
    static const EarthModel& Wgs84() {
        static const EarthModel model{"WGS-84", 6378.137, 1.0 / 298.257223563, 398600.5,
                                      0.00108262998905, -0.00000253215306, -0.00000161098761,
                                      60.0 / std::sqrt(6378.137 * 6378.137 * 6378.137 / 398600.5)};
        return model;
    }
};

inline bool operator==(const EarthModel& a, const EarthModel& b) {
    return a.equatorialRadiusKm == b.equatorialRadiusKm && a.flattening == b.flattening &&
           a.muKm3PerS2 == b.muKm3PerS2 && a.j2 == b.j2 && a.j3 == b.j3 && a.j4 == b.j4 && a.xke == b.xke;
}

}  // namespace Sgp4
