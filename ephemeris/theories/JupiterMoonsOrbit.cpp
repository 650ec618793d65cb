/*
 * Sums trigonometric series for four moons of Jupiter and returns each position in kilometres. The
 * path is the same for each moon: ComputeGalileanElements gives the angles for the date,
 * Coordinates sums longitude, latitude and radius from them, Series scales the radius and adds
 * precession, and J2000Position removes the precession since J2000 and converts to axes. Within
 * Coordinates the longitude must come first, because the latitude takes the corrected longitude L
 * as input. Nothing is stored between calls.
 */
#include "ephemeris/theories/JupiterMoonsOrbit.h"

#include <cmath>
#include <numbers>

#include "ephemeris/theories/EarthRotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::Vector3D;

namespace {

constexpr double kDeg = std::numbers::pi / 180;
constexpr double kArcsec = kDeg / 3600;

// The order of the members matters: the Coordinates methods unpack them by position with a
// structured binding, so a swap would silently exchange angles. Being static, Pi takes no part in
// that binding and is fetched separately.
struct Elements {
    double l1, l2, l3, l4, p1, p2, p3, p4, w1, w2, w3, w4, gamma, phi, psi, G, Gp;
    static constexpr double Pi = JupiterMoonsOrbit::LPEJ;  // the Pi of Meeus's arguments
};

// Days are counted from Julian date 2443000.5, the zero point of the constants in
// ComputeGalileanElements.
Elements ElementsAt(double jd) {
    Elements e{};
    JupiterMoonsOrbit::ComputeGalileanElements(jd - 2443000.5, e.l1, e.l2, e.l3, e.l4, e.p1, e.p2, e.p3, e.p4, e.w1,
                                               e.w2, e.w3, e.w4, e.gamma, e.phi, e.psi, e.G, e.Gp);
    return e;
}

// Steps 4 and 5 common to the four moons: radius in km from the mean distance (Jupiter radii) and
// the radius sum; the longitude precessed from B1950 to the mean equinox of the date.
JupiterMoonsOrbit::SeriesCoordinates Series(double jd, double L, double B, double meanDistance, double radiusSum) {
    // radiusSum is a fraction of the mean distance, not a length: -0.004 on a mean of 5.90569
    // gives 5.88207 radii before the conversion to km.
    const double R = meanDistance * JupiterMoonsOrbit::JupiterRadius * (1 + radiusSum);
    const double T = (jd - 2433282.423) / 36525;
    // At jd 2451545, T is about 0.5 and P about 0.698 degrees.
    const double P = (1.3966626 * T + 0.0003088 * T * T) * kDeg;
    return {L + P, B, R};
}

// The longitude sum (degrees) reduced to [0, 360) and turned into radians, as every argument that
// names it expects.
double ReducedSigma(double sigmaDeg) { return Orbit::Pfmod(sigmaDeg, 360) * kDeg; }

}  // namespace

// t is in days and the angles are in radians, left unreduced because the series take whole
// multiples of them inside sines and cosines. A rate of 3.551552269981 radians a day for l1 means
// one turn in about 1.769 days.
void JupiterMoonsOrbit::ComputeGalileanElements(double t, double& l1, double& l2, double& l3, double& l4, double& p1,
                                                double& p2, double& p3, double& p4, double& w1, double& w2, double& w3,
                                                double& w4, double& gamma, double& phi, double& psi, double& G,
                                                double& Gp) {
    // The first three lines are tied together: l1 - 3*l2 + 2*l3 has a rate of nearly 0 and stays
    // at about -pi (1.8513962 - 9.2012856 + 4.208297 = -3.1415924). Altering one coefficient alone
    // would break this lock.
    l1 = 1.8513962 + 3.551552269981 * t;
    l2 = 3.0670952 + 1.769322724929 * t;
    l3 = 2.1041485 + 0.87820795239 * t;
    l4 = 1.473836 + 0.37648621522 * t;
    p1 = 1.69451 + 0.0028167146 * t;
    p2 = 2.702927 + 0.0008248962 * t;
    p3 = 3.28443 + 0.000124396 * t;
    p4 = 5.851859 + 0.0000321 * t;
    w1 = 5.451267 - 0.0023176901 * t;
    w2 = 1.753028 - 0.0005695121 * t;
    w3 = 2.080331 - 0.000125263 * t;
    w4 = 5.630757 - 0.0000307063 * t;
    // Must be computed before G, which includes it. It stays within 0.0057653 + 0.0006002, about
    // 0.0064 radians.
    gamma = 0.0057653 * std::sin(2.85674 + 0.000018347 * t) + 0.0006002 * std::sin(0.60189 - 0.000282274 * t);
    phi = 3.485014 + 0.003033241 * t;
    psi = 5.524285 - 0.0000000363 * t;
    G = 0.527745 + 0.00145023893 * t + gamma;
    Gp = 0.5581306 + 0.000583982523 * t;
}

Vector3D JupiterMoonsOrbit::J2000Position(double jd, const SeriesCoordinates& c) {
    // Meeus adds the precession P to the longitudes and to the node psi alike: only the origin
    // they count from moves with the equinox, not Jupiter's equator. Taking the general
    // precession in longitude since J2000 back out (Vondrak, Capitaine and Wallace 2011, the
    // same expression as the Earth's orientation) leaves longitudes of the J2000 equinox, which
    // the fixed node turns into the J2000 frame's axes.
    const double pA = PrecessionAngles::PrecObliquity_P03LP((jd - 2451545.0) / 36525).pA * kArcsec;
    // Series added the precession since B1950 and this takes out the part since J2000, so what
    // remains is the nearly constant step between the two equinoxes, about 0.698 degrees. The node
    // is then added as a fixed turn.
    const double lambda = c.longitude - pA + JupAscendingNode;
    const double cb = std::cos(c.latitude);
    // The (X, Z, -Y) layout: height above the reference plane comes second, and the in-plane y
    // goes third with its sign changed. No tilt is applied here, so latitude 0 gives height 0.
    return {c.radiusKm * cb * std::cos(lambda), c.radiusKm * std::sin(c.latitude), -c.radiusKm * cb * std::sin(lambda)};
}

// The pattern for the four moons: the longitude sum has coefficients in degrees but arguments in
// radians, while the latitude and radius sums are pure numbers.
JupiterMoonsOrbit::SeriesCoordinates JupiterMoonsOrbit::IoOrbit::Coordinates(double jd) {
    const Elements e = ElementsAt(jd);
    const auto& [l1, l2, l3, l4, p1, p2, p3, p4, w1, w2, w3, w4, gamma, phi, psi, G, Gp] = e;
    constexpr double Pi = Elements::Pi;
    using std::sin, std::cos;
    const double sigma =
        0.47259 * sin(2 * (l1 - l2)) - 0.03478 * sin(p3 - p4) + 0.01081 * sin(l2 - 2 * l3 + p3) + 0.00738 * sin(phi) +
        0.00713 * sin(l2 - 2 * l3 + p2) - 0.00674 * sin(p1 + p3 - 2 * Pi - 2 * G) + 0.00666 * sin(l2 - 2 * l3 + p4) +
        0.00445 * sin(l1 - p3) - 0.00354 * sin(l1 - l2) - 0.00317 * sin(2 * (psi - Pi)) + 0.00265 * sin(l1 - p4) -
        0.00186 * sin(G) + 0.00162 * sin(p2 - p3) + 0.00158 * sin(4 * (l1 - l2)) - 0.00155 * sin(l1 - l3) -
        0.00138 * sin(psi + w3 - 2 * Pi - 2 * G) - 0.00115 * sin(2 * (l1 - 2 * l2 + w2)) + 0.00089 * sin(p2 - p4) +
        0.00085 * sin(l1 + p3 - 2 * Pi - 2 * G) + 0.00083 * sin(w2 - w3) + 0.00053 * sin(psi - w2);
    // A sum of -0.4 becomes 359.6 degrees, or 6.2762 radians. In L this is the same direction as
    // -0.4.
    const double s = ReducedSigma(sigma);
    const double L = l1 + s;
    // The sum is the tangent of the latitude, hence the atan. In the term with 1.9927 * s, 3 * L
    // brings in s as well, so s counts 1.0073 times. That factor is not whole, so a full turn of s
    // moves the argument by about 2.6 degrees and the reduction to [0, 360) affects the value.
    const double B =
        std::atan(0.0006393 * sin(L - w1) + 0.0001825 * sin(L - w2) + 0.0000329 * sin(L - w3) -
                  0.0000311 * sin(L - psi) + 0.0000093 * sin(L - w4) +
                  0.0000075 * sin(3 * L - 4 * l2 - 1.9927 * s + w2) + 0.0000046 * sin(L + psi - 2 * Pi - 2 * G));
    // Built from the uncorrected l1, not L; the radius sums of the other moons likewise use l2, l3
    // and l4.
    const double radius = -0.0041339 * cos(2 * (l1 - l2)) - 0.0000387 * cos(l1 - p3) - 0.0000214 * cos(l1 - p4) +
                          0.0000170 * cos(l1 - l2) - 0.0000131 * cos(4 * (l1 - l2)) + 0.0000106 * cos(l1 - l3) -
                          0.0000066 * cos(l1 + p3 - 2 * Pi - 2 * G);
    return Series(jd, L, B, 5.90569, radius);
}

JupiterMoonsOrbit::SeriesCoordinates JupiterMoonsOrbit::EuropaOrbit::Coordinates(double jd) {
    const Elements e = ElementsAt(jd);
    const auto& [l1, l2, l3, l4, p1, p2, p3, p4, w1, w2, w3, w4, gamma, phi, psi, G, Gp] = e;
    constexpr double Pi = Elements::Pi;
    using std::sin, std::cos;
    // The argument 5 * Gp - 2 * G + 0.9115 is very slow: apart from gamma, its rate is 5 *
    // 0.000583982523 - 2 * 0.00145023893, about 0.0000194 radians a day, a period near 885 years.
    // It also appears for the next two moons, so a small change to the rate of G or Gp alters it
    // greatly in all three.
    const double sigma =
        1.06476 * sin(2 * (l2 - l3)) + 0.04256 * sin(l1 - 2 * l2 + p3) + 0.03581 * sin(l2 - p3) +
        0.02395 * sin(l1 - 2 * l2 + p4) + 0.01984 * sin(l2 - p4) - 0.01778 * sin(phi) + 0.01654 * sin(l2 - p2) +
        0.01334 * sin(l2 - 2 * l3 + p2) + 0.01294 * sin(p3 - p4) - 0.01142 * sin(l2 - l3) - 0.01057 * sin(G) -
        0.00775 * sin(2 * (psi - Pi)) + 0.00524 * sin(2 * (l1 - l2)) - 0.0046 * sin(l1 - l3) +
        0.00316 * sin(psi - 2 * G + w3 - 2 * Pi) - 0.00203 * sin(p1 + p3 - 2 * Pi - 2 * G) + 0.00146 * sin(psi - w3) -
        0.00145 * sin(2 * G) + 0.00125 * sin(psi - w4) - 0.00115 * sin(l1 - 2 * l3 + p3) -
        0.00094 * sin(2 * (l2 - w2)) + 0.00086 * sin(2 * (l1 - 2 * l2 + w2)) - 0.00086 * sin(5 * Gp - 2 * G + 0.9115) -
        0.00078 * sin(l2 - l4) - 0.00064 * sin(3 * l3 - 7 * l4 + 4 * p4) + 0.00064 * sin(p1 - p4) -
        0.00063 * sin(l1 - 2 * l3 + p4) + 0.00058 * sin(w3 - w4) + 0.00056 * sin(2 * (psi - Pi - G)) +
        0.00056 * sin(2 * (l2 - l4)) + 0.00055 * sin(2 * (l1 - l3)) + 0.00052 * sin(3 * l3 - 7 * l4 + p3 + 3 * p4) -
        0.00043 * sin(l1 - p3) + 0.00041 * sin(5 * (l2 - l3)) + 0.00041 * sin(p4 - Pi) + 0.00032 * sin(w2 - w3) +
        0.00032 * sin(2 * (l3 - G - Pi));
    const double s = ReducedSigma(sigma);
    const double L = l2 + s;
    // Two terms here take l1 and l3 with 1.0146 * s instead of L. As that factor is not whole, a
    // full turn of s shifts them by 0.0146 * 360, about 5.3 degrees.
    const double B = std::atan(0.0081004 * sin(L - w2) + 0.0004512 * sin(L - w3) - 0.0003284 * sin(L - psi) +
                               0.000116 * sin(L - w4) + 0.0000272 * sin(l1 - 2 * l3 + 1.0146 * s + w2) -
                               0.0000144 * sin(L - w1) + 0.0000143 * sin(L + psi - 2 * Pi - 2 * G) +
                               0.0000035 * sin(L - psi + G) - 0.0000028 * sin(l1 - 2 * l3 + 1.0146 * s + w3));
    // By the lock in ComputeGalileanElements, l1 - l2 is 2 * (l2 - l3) plus half a turn, so this
    // leading term keeps step with the leading longitude term. It changes the distance by up to
    // 0.0093848 * 9.39657, about 0.088 Jupiter radii.
    const double radius = 0.0093848 * cos(l1 - l2) - 0.0003116 * cos(l2 - p3) - 0.0001744 * cos(l2 - p4) -
                          0.0001442 * cos(l2 - p2) + 0.0000553 * cos(l2 - l3) + 0.0000523 * cos(l1 - l3) -
                          0.000029 * cos(2 * (l1 - l2)) + 0.0000164 * cos(2 * (l2 - w2)) +
                          0.0000107 * cos(l1 - 2 * l3 + p3) - 0.0000102 * cos(l2 - p1) - 0.0000091 * cos(2 * (l1 - l3));
    return Series(jd, L, B, 9.39657, radius);
}

JupiterMoonsOrbit::SeriesCoordinates JupiterMoonsOrbit::GanymedeOrbit::Coordinates(double jd) {
    const Elements e = ElementsAt(jd);
    const auto& [l1, l2, l3, l4, p1, p2, p3, p4, w1, w2, w3, w4, gamma, phi, psi, G, Gp] = e;
    constexpr double Pi = Elements::Pi;
    using std::sin, std::cos;
    // The first and last terms share an argument and act as a single one of 0.1649 + 0.00017 =
    // 0.16507 degrees.
    const double sigma =
        0.1649 * sin(l3 - p3) + 0.09081 * sin(l3 - p4) - 0.06907 * sin(l2 - l3) + 0.03784 * sin(p3 - p4) +
        0.01846 * sin(2 * (l3 - l4)) - 0.0134 * sin(G) - 0.01014 * sin(2 * (psi - Pi)) +
        0.00704 * sin(l2 - 2 * l3 + p3) - 0.0062 * sin(l2 - 2 * l3 + p2) - 0.00541 * sin(l3 - l4) +
        0.00381 * sin(l2 - 2 * l3 + p4) + 0.00235 * sin(psi - w3) + 0.00198 * sin(psi - w4) + 0.00176 * sin(phi) +
        0.0013 * sin(3 * (l3 - l4)) + 0.00125 * sin(l1 - l3) - 0.00119 * sin(5 * Gp - 2 * G + 0.9115) +
        0.00109 * sin(l1 - l2) - 0.001 * sin(3 * l3 - 7 * l4 + 4 * p4) + 0.00091 * sin(w3 - w4) +
        0.0008 * sin(3 * l3 - 7 * l4 + p3 + 3 * p4) - 0.00075 * sin(2 * l2 - 3 * l3 + p3) +
        0.00072 * sin(p1 + p3 - 2 * Pi - 2 * G) + 0.00069 * sin(p4 - Pi) - 0.00058 * sin(2 * l3 - 3 * l4 + p4) -
        0.00057 * sin(l3 - 2 * l4 + p4) + 0.00056 * sin(l3 + p3 - 2 * Pi - 2 * G) - 0.00052 * sin(l2 - 2 * l3 + p1) -
        0.0005 * sin(p2 - p3) + 0.00048 * sin(l3 - 2 * l4 + p3) - 0.00045 * sin(2 * l2 - 3 * l3 + p4) -
        0.00041 * sin(p2 - p4) - 0.00038 * sin(2 * G) - 0.00037 * sin(p3 - p4 + w3 - w4) -
        0.00032 * sin(3 * l3 - 7 * l4 + 2 * p3 + 2 * p4) + 0.0003 * sin(4 * (l3 - l4)) +
        0.00029 * sin(l3 + p4 - 2 * Pi - 2 * G) - 0.00028 * sin(psi + w3 - 2 * Pi - 2 * G) +
        0.00026 * sin(l3 - Pi - G) + 0.00024 * sin(l2 - 3 * l3 + 2 * l4) + 0.00021 * sin(2 * (l3 - Pi - G)) -
        0.00021 * sin(l3 - p2) + 0.00017 * sin(l3 - p3);  // a second term on the argument of the first, kept as listed
    const double s = ReducedSigma(sigma);
    const double L = l3 + s;
    // In the last two terms -3 * L + 4.03 * s comes to -3 * l3 + 1.03 * s, so a full turn of s
    // counts for 0.03 * 360 = 10.8 degrees.
    const double B = std::atan(
        0.0032402 * sin(L - w3) - 0.0016911 * sin(L - psi) + 0.0006847 * sin(L - w4) - 0.0002797 * sin(L - w2) +
        0.0000321 * sin(L + psi - 2 * Pi - 2 * G) + 0.0000051 * sin(L - psi + G) - 0.0000045 * sin(L - psi - G) -
        0.0000045 * sin(L + psi - 2 * Pi) + 0.0000037 * sin(L + psi - 2 * Pi - 3 * G) +
        0.000003 * sin(2 * l2 - 3 * L + 4.03 * s + w2) - 0.0000021 * sin(2 * l2 - 3 * L + 4.03 * s + w3));
    const double radius = -0.0014388 * cos(l3 - p3) - 0.0007919 * cos(l3 - p4) + 0.0006342 * cos(l2 - l3) -
                          0.0001761 * cos(2 * (l3 - l4)) + 0.0000294 * cos(l3 - l4) - 0.0000156 * cos(3 * (l3 - l4)) +
                          0.0000156 * cos(l1 - l3) - 0.0000153 * cos(l1 - l2) + 0.000007 * cos(2 * l2 - 3 * l3 + p3) -
                          0.0000051 * cos(l3 + p3 - 2 * Pi - 2 * G);
    return Series(jd, L, B, 14.98832, radius);
}

JupiterMoonsOrbit::SeriesCoordinates JupiterMoonsOrbit::CallistoOrbit::Coordinates(double jd) {
    const Elements e = ElementsAt(jd);
    const auto& [l1, l2, l3, l4, p1, p2, p3, p4, w1, w2, w3, w4, gamma, phi, psi, G, Gp] = e;
    constexpr double Pi = Elements::Pi;
    using std::sin, std::cos;
    const double sigma =
        0.84287 * sin(l4 - p4) + 0.03431 * sin(p4 - p3) - 0.03305 * sin(2 * (psi - Pi)) - 0.03211 * sin(G) -
        0.01862 * sin(l4 - p3) + 0.01186 * sin(psi - w4) + 0.00623 * sin(l4 + p4 - 2 * Pi - 2 * G) +
        0.00387 * sin(2 * (l4 - p4)) - 0.00284 * sin(5 * Gp - 2 * G + 0.9115) - 0.00234 * sin(2 * (psi - p4)) -
        0.00223 * sin(l3 - l4) - 0.00208 * sin(l4 - Pi) + 0.00178 * sin(psi + w4 - 2 * p4) + 0.00134 * sin(p4 - Pi) +
        0.00125 * sin(2 * (l4 - G - Pi)) - 0.00117 * sin(2 * G) - 0.00112 * sin(2 * (l3 - l4)) +
        0.00107 * sin(3 * l3 - 7 * l4 + 4 * p4) + 0.00102 * sin(l4 - G - Pi) + 0.00096 * sin(2 * l4 - psi - w4) +
        0.00087 * sin(2 * (psi - w4)) - 0.00085 * sin(3 * l3 - 7 * l4 + p3 + 3 * p4) + 0.00085 * sin(l3 - 2 * l4 + p4) -
        0.00081 * sin(2 * (l4 - psi)) + 0.00071 * sin(l4 + p4 - 2 * Pi - 3 * G) + 0.00061 * sin(l1 - l4) -
        0.00056 * sin(psi - w3) - 0.00054 * sin(l3 - 2 * l4 + p3) + 0.00051 * sin(l2 - l4) +
        0.00042 * sin(2 * (psi - G - Pi)) + 0.00039 * sin(2 * (p4 - w4)) + 0.00036 * sin(psi + Pi - p4 - w4) +
        0.00035 * sin(2 * Gp - G + 3.2877) - 0.00035 * sin(l4 - p4 + 2 * Pi - 2 * psi) -
        0.00032 * sin(l4 + p4 - 2 * Pi - G) + 0.0003 * sin(2 * Gp - 2 * G + 2.6032) +
        0.00029 * sin(3 * l3 - 7 * l4 + 2 * p3 + 2 * p4) + 0.00028 * sin(l4 - p4 + 2 * psi - 2 * Pi) -
        0.00028 * sin(2 * (l4 - w4)) - 0.00027 * sin(p3 - p4 + w3 - w4) - 0.00026 * sin(5 * Gp - 3 * G + 3.2877) +
        0.00025 * sin(w4 - w3) - 0.00025 * sin(l2 - 3 * l3 + 2 * l4) - 0.00023 * sin(3 * (l3 - l4)) +
        0.00021 * sin(2 * l4 - 2 * Pi - 3 * G) - 0.00021 * sin(2 * l3 - 3 * l4 + p4) + 0.00019 * sin(l4 - p4 - G) -
        0.00019 * sin(2 * l4 - p3 - p4) - 0.00018 * sin(l4 - p4 + G) - 0.00016 * sin(l4 + p3 - 2 * Pi - 2 * G);
    const double s = ReducedSigma(sigma);
    const double L = l4 + s;
    // L enters each term exactly once and s does not appear on its own, so this latitude does not
    // depend on which turn s lies in.
    const double B = std::atan(-0.0076579 * sin(L - psi) + 0.0044134 * sin(L - w4) - 0.0005112 * sin(L - w3) +
                               0.0000773 * sin(L + psi - 2 * Pi - 2 * G) + 0.0000104 * sin(L - psi + G) -
                               0.0000102 * sin(L - psi - G) + 0.0000088 * sin(L + psi - 2 * Pi - 3 * G) -
                               0.0000038 * sin(L + psi - 2 * Pi - G));
    // The leading term pairs with the leading longitude term as in a slightly eccentric ellipse,
    // where longitude varies by 2e*sin and radius by -e*cos: 0.84287 degrees is 0.01471 radians,
    // twice 0.00736, close to the 0.0073546 here. Changing one calls for changing the other.
    const double radius = -0.0073546 * cos(l4 - p4) + 0.0001621 * cos(l4 - p3) + 0.0000974 * cos(l3 - l4) -
                          0.0000543 * cos(l4 + p4 - 2 * Pi - 2 * G) - 0.0000271 * cos(2 * (l4 - p4)) +
                          0.0000182 * cos(l4 - Pi) + 0.0000177 * cos(2 * (l3 - l4)) -
                          0.0000167 * cos(2 * l4 - psi - w4) + 0.0000167 * cos(psi - w4) -
                          0.0000155 * cos(2 * (l4 - Pi - G)) + 0.0000142 * cos(2 * (l4 - psi)) +
                          0.0000105 * cos(l1 - l4) + 0.0000092 * cos(l2 - l4) - 0.0000089 * cos(l4 - Pi - G) -
                          0.0000062 * cos(l4 + p4 - 2 * Pi - 3 * G) + 0.0000048 * cos(2 * (l4 - w4));
    return Series(jd, L, B, 26.36273, radius);
}

// Both calls must get the same jd: Series adds the precession for its date and J2000Position takes
// it out for the date it is given, so differing dates would leave a false turn in longitude.
Vector3D JupiterMoonsOrbit::IoOrbit::computePosition(double jd) { return J2000Position(jd, Coordinates(jd)); }
Vector3D JupiterMoonsOrbit::EuropaOrbit::computePosition(double jd) { return J2000Position(jd, Coordinates(jd)); }
Vector3D JupiterMoonsOrbit::GanymedeOrbit::computePosition(double jd) { return J2000Position(jd, Coordinates(jd)); }
Vector3D JupiterMoonsOrbit::CallistoOrbit::computePosition(double jd) { return J2000Position(jd, Coordinates(jd)); }

}  // namespace Tarq::Astronomy::Planets::Orrery
