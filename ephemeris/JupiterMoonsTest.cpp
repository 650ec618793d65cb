// The catalogue's Galilean moons against an independent reduction of the same series: Meeus's own
// rotations of the jovicentric coordinates into the ecliptic and equinox of the date
// (Astronomical Algorithms, 2nd ed., ch. 44, "rotation towards the plane of the ecliptic"), and
// ERFA's IAU 2006 precession from that ecliptic to the J2000 one. The catalogue reaches the J2000
// ecliptic another way (the fixed node, the precession taken out of the longitudes and Jupiter's
// IAU pole), so a frame that follows the equinox of the date drifts away from this reduction by
// the precession, half a degree along the orbits four decades from J2000.
#include "ephemeris/JupiterMoons.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ephemeris/BaseBodyMath.h"
#include "ephemeris/BodyMath.h"
#include "ephemeris/theories/JupiterMoonsOrbit.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;
using Planets::Orrery::JupiterMoonsOrbit;
constexpr double kDeg = std::numbers::pi / 180;

// The series place (longitude of the equinox of the date) taken to the J2000 ecliptic, in km,
// right-handed (x to the J2000 equinox, z to the ecliptic's pole).
Vector3D MeeusToJ2000Ecliptic(double jdTt, const JupiterMoonsOrbit::SeriesCoordinates& c) {
    // The node psi of Jupiter's equator on its orbit, precessed as the longitudes are.
    const double T = (jdTt - 2433282.423) / 36525;
    const double P = (1.3966626 * T + 0.0003088 * T * T) * kDeg;
    const double psi = 5.524285 - 0.0000000363 * (jdTt - 2443000.5) + P;
    const double I = (3.120262 + 0.0006 * T) * kDeg;  // Jupiter's equator on its orbit
    // Jupiter's orbit on the ecliptic of the date (Meeus, Table 31.A, mean equinox of the date).
    const double t = (jdTt - 2451545.0) / 36525;
    const double node = (100.464441 + t * (1.0209550 + t * (0.00040117 + t * 0.000000569))) * kDeg;
    const double incl = (1.303270 + t * (-0.0054966 + t * (0.00000465 - t * 0.000000004))) * kDeg;
    const double Phi = psi - node;
    using std::sin, std::cos;
    const double R = c.radiusKm, B = c.latitude, u = c.longitude - psi;
    const double X = R * cos(u) * cos(B), Y = R * sin(u) * cos(B), Z = R * sin(B);
    const double A1 = X, B1 = Y * cos(I) - Z * sin(I), C1 = Y * sin(I) + Z * cos(I);
    const double A2 = A1 * cos(Phi) - B1 * sin(Phi), B2 = A1 * sin(Phi) + B1 * cos(Phi), C2 = C1;
    const double A3 = A2, B3 = B2 * cos(incl) - C2 * sin(incl), C3 = B2 * sin(incl) + C2 * cos(incl);
    double ofDate[3] = {A3 * cos(node) - B3 * sin(node), A3 * sin(node) + B3 * cos(node), C3};
    // Ecliptic of the date -> ICRS -> J2000 ecliptic.
    double toDate[3][3], toJ2000[3][3], back[3][3], m[3][3], v[3];
    eraEcm06(2400000.5, jdTt - 2400000.5, toDate);
    eraEcm06(2451545.0, 0, toJ2000);
    eraTr(toDate, back);
    eraRxr(toJ2000, back, m);
    eraRxp(m, ofDate, v);
    return {v[0], v[1], v[2]};
}

struct Moon {
    const char* name;
    JupiterMoons::Body body;
    JupiterMoonsOrbit::SeriesCoordinates (*coordinates)(double jd);
};

TEST(JupiterMoonsTest, MoonsStandWhereMeeussReductionPutsThemInTheJ2000Ecliptic) {
    const Moon moons[] = {{"Io", JupiterMoons::io(), &JupiterMoonsOrbit::IoOrbit::Coordinates},
                          {"Europa", JupiterMoons::europa(), &JupiterMoonsOrbit::EuropaOrbit::Coordinates},
                          {"Ganymede", JupiterMoons::ganymede(), &JupiterMoonsOrbit::GanymedeOrbit::Coordinates},
                          {"Callisto", JupiterMoons::callisto(), &JupiterMoonsOrbit::CallistoOrbit::Coordinates}};
    // 1925, 1960, 2000, 2039 and 2080 (UTC).
    for (double jdUtc : {2424516.3, 2436934.5, 2451545.0, 2465800.5, 2480775.7}) {
        const double jdTt = BodyMath::TerrestrialTime(jdUtc);
        for (const Moon& m : moons) {
            // World axes are the J2000 ecliptic in the mirrored (-X, Z, -Y) layout.
            const Vector3D w = m.body->GetPosition(jdUtc) / BaseBodyMath::KilometersToEarthRadii;
            const Vector3D catalogue(-w.x, -w.z, w.y);
            const Vector3D meeus = MeeusToJ2000Ecliptic(jdTt, m.coordinates(jdTt));
            // Measured at most 0.026 degrees (0.0025 Jupiter radii for Io, 0.012 for Callisto)
            // once the longitudes are of J2000, the same at every date; counted from the equinox
            // of the date they stood 1.0 degrees off in 1925, 0.53 in 1960, 0.57 in 2039 and 1.1
            // in 2080.
            EXPECT_LT(Vector3D::Angle(catalogue, meeus) / kDeg, 0.05) << m.name << " JD " << jdUtc;
        }
    }
}

}  // namespace
}  // namespace Tarq::Astronomy
