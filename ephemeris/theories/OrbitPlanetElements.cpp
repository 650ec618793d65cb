// The shared machinery of the 1900-epoch mean-element planet theories (declared in Orbit.h).
#include <cmath>
#include <numbers>

#include "ephemeris/theories/Orbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

namespace {
// Multiplying by this turns degrees into radians; the element table is in degrees, while the
// trigonometry needs radians.
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kKmPerAu = 149597870.7;

// Keeps the sign of x, because std::trunc rounds toward zero: frac(-1.25) is -0.25.
double frac(double x) { return x - std::trunc(x); }
}  // namespace

// clang-format off
const std::array<std::array<double, 23>, 8> Orbit::gElements = {{
    {178.179078, 415.2057519, 0.0003011, 0,  75.899697, 1.5554889, 0.0002947, 0,
     0.20561421, 2.046e-05, 3e-08, 0,  7.002881, 0.0018608, -1.83e-05, 0,
     47.145944, 1.1852083, 0.0001739, 0,  0.3870986, 6.74, -0.42},
    {342.767053, 162.5533664, 0.0003097, 0,  130.163833, 1.4080361, -0.0009764, 0,
     0.00682069, -4.774e-05, 9.1e-08, 0,  3.393631, 0.0010058, -1e-06, 0,
     75.779647, 0.89985, 0.00041, 0,  0.7233316, 16.92, -4.4},
    {293.737334, 53.17137642, 0.0003107, 0,  334.218203, 1.8407584, 0.0001299, -1.19e-06,
     0.0933129, 9.2064e-05, 7.7e-08, 0,  1.850333, -0.000675, 1.26e-05, 0,
     48.786442, 0.7709917, -1.4e-06, -5.33e-06,  1.5236883, 9.36, -1.52},
    {238.049257, 8.434172183, 0.0003347, -1.65e-06,  12.720972, 1.6099617, 0.00105627, -3.43e-06,
     0.04833475, 0.00016418, -4.676e-07, -1.7e-09,  1.308736, -0.0056961, 3.9e-06, 0,
     99.443414, 1.01053, 0.00035222, -8.51e-06,  5.202561, 196.74, -9.4},
    {266.564377, 3.398638567, 0.0003245, -5.8e-06,  91.098214, 1.9584158, 0.00082636, 4.61e-06,
     0.05589232, -0.0003455, -7.28e-07, 7.4e-10,  2.492519, -0.0039189, -1.549e-05, 4e-08,
     112.790414, 0.8731951, -0.00015218, -5.31e-06,  9.554747, 165.6, -8.88},
    {244.19747, 1.194065406, 0.000316, -6e-07,  171.548692, 1.4844328, 0.0002372, -6.1e-07,
     0.0463444, -2.658e-05, 7.7e-08, 0,  0.772464, 0.0006253, 3.95e-05, 0,
     73.477111, 0.4986678, 0.0013117, 0,  19.21814, 65.8, -7.19},
    {84.457994, 0.6107942056, 0.0003205, -6e-07,  46.727364, 1.4245744, 0.00039082, -6.05e-07,
     0.00899704, 6.33e-06, -2e-09, 0,  1.779242, -0.0095436, -9.1e-06, 0,
     130.681389, 1.098935, 0.00024987, -4.718e-06,  30.10957, 62.2, -6.87},
    {95.3113544, 0.3980332167, 0, 0,  224.017, 0, 0, 0,
     0.25515, 0, 0, 0,  17.1329, 0, 0, 0,
     110.191, 0, 0, 0,  39.8151, 8.2, -1.0},
}};
// clang-format on

std::array<std::array<double, 9>, 8> Orbit::gPlanetElements{};

// Refreshes only the rows named in pList. computePlanetCoords reads the same shared table, so this
// must run first for the same planet and date. t is in centuries of 36525 days, and each index
// must lie in 0 to 7.
void Orbit::computePlanetElements(double t, std::initializer_list<int> pList) {
    for (int p : pList) {
        const auto& ep = gElements[p];
        auto& pp = gPlanetElements[p];
        // ep[1] counts revolutions per century, so whole turns are dropped before scaling to
        // degrees, which keeps the useful digits when t is large. Row 7 at t = 1 gives 95.3113544
        // + 360 * 0.3980332167, about 238.6033 degrees.
        pp[0] = Pfmod(ep[0] + 360 * frac(ep[1] * t) + (ep[3] * t + ep[2]) * t * t, 360);
        // The factor is 360 / 36525, which turns revolutions per century into degrees per day.
        pp[1] = ep[1] * 0.009856263 + (ep[2] + ep[3]) / 36525;
        // Each group of four coefficients is a cubic in t, evaluated by Horner's rule: k = 1 to 4
        // fills slots 2 to 5 with perihelion longitude, eccentricity, inclination and node.
        for (int k = 1; k <= 4; ++k)
            pp[k + 1] = ((ep[4 * k + 3] * t + ep[4 * k + 2]) * t + ep[4 * k + 1]) * t + ep[4 * k];
        pp[6] = ep[20];
        pp[7] = ep[21];
        pp[8] = ep[22];
    }
}

// The corrections mix units: map, dhl, dm and dml are radians, dl is degrees, da and dr are
// astronomical units, and ds adds to the eccentricity.
void Orbit::computePlanetCoords(int p, double map, double da, double dhl, double dl, double dm, double dml,
                                double dr, double ds, double& eclLong, double& eclLat, double& distance) {
    const auto& pp = gPlanetElements[p];
    double s = pp[3] + ds;
    double nu, E;
    anomaly(map + dm, s, nu, E);
    double r = (pp[6] + da) * (1 - s * s) / (1 + s * std::cos(nu)) + dr;
    // dm has already moved nu through the mean anomaly, so it is taken out here and dml counts in
    // its place.
    double lp = nu + pp[2] * kDeg + (dml - dm);
    double node = pp[5] * kDeg;
    double lo = lp - node;
    double incl = pp[4] * kDeg;
    double slo = std::sin(lo), clo = std::cos(lo);
    eclLat = std::asin(slo * std::sin(incl)) + dhl;
    double lon = std::atan(slo * std::cos(incl) / clo) + node + dl * kDeg;
    // std::atan covers only half a circle, so a negative cosine needs half a turn more. With no
    // inclination and lo = 135 degrees, atan gives -45 and this restores 135.
    if (clo < 0) lon += std::numbers::pi;
    eclLong = Pfmod(lon, kTwoPi);
    distance = r * kKmPerAu;
}

void Orbit::AuxJSun(double t, double& x1, double& x2, double& x3, double& x4, double& x5, double& x6) {
    x1 = t / 5 + 0.1;
    x2 = Pfmod(4.14473 + 52.9691 * t, kTwoPi);
    x3 = Pfmod(4.641118 + 21.32991 * t, kTwoPi);
    x4 = Pfmod(4.250177 + 7.478172 * t, kTwoPi);
    // Whole-number multiples let x2 to x4 be reduced beforehand without changing the sines of x5
    // and x6. The rates nearly cancel here: 5 * 21.32991 - 2 * 52.9691 = 0.71135 radians per unit
    // of t.
    x5 = 5 * x3 - 2 * x2;
    x6 = 2 * x2 - 6 * x3 + 3 * x4;
}

double Orbit::meanAnomalySun(double t) {
    // The result is in radians and not reduced to one turn: t = 1 gives about 717.5 degrees before
    // the conversion.
    return (358.47583 - (0.00015 + 0.0000033 * t) * t * t + 360 * frac(99.99736042 * t)) * kDeg;
}

void Orbit::anomaly(double M, double e, double& trueAnomaly, double& eccentricAnomaly) {
    double E = M - std::trunc(M / kTwoPi) * kTwoPi;
    for (int i = 0; i < 20; ++i) {
        // Newton's method on Kepler's equation: delta is the residual, and the divisor below is
        // its derivative, which stays positive while e < 1.
        double delta = E - e * std::sin(E) - M;
        E -= delta / (1 - e * std::cos(E));
        // Tested after the correction, so the last step still counts. The limit is about a
        // millionth of a degree; after 20 rounds the latest estimate is used as it is.
        if (std::fabs(delta) <= 1.745e-8) break;
    }
    eccentricAnomaly = E;
    // The half-angle form needs e < 1 and yields an angle within half a turn of zero, whatever
    // revolution E is in.
    trueAnomaly = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
}

}  // namespace Tarq::Astronomy::Planets::Orrery
