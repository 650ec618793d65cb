/*
 * Computes the positions of nine moons of Saturn from trigonometric series in the date. Except for
 * Phoebe, each moon first fills a local set of time arguments and shared angles, then builds its
 * mean longitude and orbit from them. The inner four pass longitude, tilt, node and radius
 * straight to SaturnMoonPosition. The others go through Outer, which refers the ellipse to
 * Saturn's equator and then makes the same final call. Nothing is kept between calls here, and the
 * series angles grow without being reduced to one turn.
 */
#include "ephemeris/theories/SaturnMoonsOrbit.h"

#include <cmath>
#include <numbers>

#include "math/AstroConstants.h"

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::Vector3D;

namespace {

constexpr double kRadToDeg = 180 / std::numbers::pi;

double atan2D(double y, double x) { return std::atan2(y, x) * kRadToDeg; }

// The two calls order their last arguments differently: the parameters come out as r, w but the
// position takes w, r. Both are plain doubles, so a swap would compile.
Vector3D Outer(double a, double e, double i, double Omega, double M, double lambda) {
    double lambdaOut, gamma, r, w;
    SaturnMoonsOrbit::OuterSaturnMoonParams(a, e, i, Omega, M, lambda, lambdaOut, gamma, r, w);
    return SaturnMoonsOrbit::SaturnMoonPosition(lambdaOut, gamma, w, r);
}

}  // namespace

double SaturnMoonsOrbit::sinD(double theta) { return std::sin(theta / 180 * std::numbers::pi); }

double SaturnMoonsOrbit::cosD(double theta) { return std::cos(theta / 180 * std::numbers::pi); }

// The series count time from different epochs, so these arguments are not interchangeable. t1, t4,
// t6 and t10 are days, t7 and t11 are centuries, and the others are years. For jd = 2451545, t6 =
// 36525, t7 = 1 and t8 = 100.
void SaturnMoonsOrbit::ComputeSaturnianElements(double jd, SaturnianElements& o) {
    o.t1 = jd - 2411093.0;
    o.t2 = o.t1 / 365.25;
    // Unlike the other year counts, this one is a calendar-like year: it equals 1950 at its
    // reference date, which is why W0 can subtract 1866.39 from it.
    o.t3 = (jd - 2433282.423) / 365.25 + 1950;
    o.t4 = jd - 2411368.0;
    o.t5 = o.t4 / 365.25;
    o.t6 = jd - 2415020.0;
    o.t7 = o.t6 / 36525;
    o.t8 = o.t6 / 365.25;
    o.t9 = (jd - 2442000.5) / 365.25;
    o.t10 = jd - 2409786.0;
    o.t11 = o.t10 / 36525;
    o.W0 = 5.095 * (o.t3 - 1866.39);
    o.W1 = 74.4 + 32.39 * o.t2;
    o.W2 = 134.3 + 92.62 * o.t2;
    o.W3 = 42 - 0.5118 * o.t5;
    o.W4 = 276.59 + 0.5118 * o.t5;
    // This angle advances about 12.22 degrees a year, one turn in roughly 29.5 years.
    o.W5 = 267.2635 + 1222.1136 * o.t7;
    o.W6 = 175.4762 + 1221.5515 * o.t7;
    o.W7 = 2.4891 + 0.002435 * o.t7;
    o.W8 = 113.35 - 0.2597 * o.t7;
}

// u is the moon's angle from its node, w the node's angle from the x axis, and gamma the tilt of
// the orbit to Saturn's equator. With gamma = 0 and lambda = 168.8112 the result is (R, 0, 0),
// whatever Omega is.
Vector3D SaturnMoonsOrbit::SaturnMoonPosition(double lambda, double gamma, double Omega, double r) {
    const double u = lambda - Omega;
    const double w = Omega - SatAscendingNode;
    const double R = SaturnRadius * r;
    const double x = R * (cosD(u) * cosD(w) - cosD(gamma) * sinD(u) * sinD(w));
    const double y = R * sinD(gamma) * sinD(u);
    const double z = -R * (cosD(gamma) * sinD(u) * cosD(w) + cosD(u) * sinD(w));
    return {x, y, z};
}

// Solves the spherical triangle between the moon's orbit, the ecliptic and Saturn's equator. g
// locates the crossing of orbit and equator along the equator, and h locates it along the orbit.
void SaturnMoonsOrbit::OuterSaturnMoonParams(double a, double e, double i, double Omega, double M, double lambda,
                                             double& lambdaOut, double& gamma, double& r, double& w) {
    const double Om = Omega - SatAscendingNode;
    const double y = sinD(i) * sinD(Om);
    const double x = cosD(SatTilt) * sinD(i) * cosD(Om) - sinD(SatTilt) * cosD(i);
    // An orbit lying in Saturn's equator (i = SatTilt, Omega = SatAscendingNode) makes x and y
    // zero; std::atan2(0, 0) then returns 0, so no special case is needed.
    const double g = atan2D(y, x);
    const double h = atan2D(sinD(SatTilt) * sinD(Om), cosD(SatTilt) * sinD(i) - sinD(SatTilt) * cosD(i) * cosD(Om));
    const double e2 = e * e, e3 = e2 * e, e4 = e3 * e, e5 = e4 * e;
    // The equation of the centre to e^5 (degrees).
    const double C =
        kRadToDeg *
        ((2 * e - 0.25 * e3 + 0.0520833333 * e5) * sinD(M) + (1.25 * e2 - 0.458333333 * e4) * sinD(2 * M) +
         (1.083333333 * e3 - 0.671875 * e5) * sinD(3 * M) + 1.072917 * e4 * sinD(4 * M) + 1.142708 * e5 * sinD(5 * M));
    // Chosen so that subtracting w later leaves C + lambda - Omega - h, the moon's angle from its
    // crossing of Saturn's equator. lambdaOut and w are therefore meaningful only as a pair.
    lambdaOut = C + lambda + g - Om - h;
    // x and y are the two components of the sine of the tilt, so gamma comes out between 0 and 90
    // degrees.
    gamma = std::asin(std::sqrt(x * x + y * y)) * kRadToDeg;
    // The ellipse equation with C + M as the true anomaly; r keeps the unit of a, Saturn radii.
    r = a * (1 - e2) / (1 + e * cosD(C + M));
    w = g + SatAscendingNode;
}

Vector3D SaturnMoonsOrbit::MimasOrbit::computePosition(double jd) {
    SaturnianElements s;
    ComputeSaturnianElements(jd, s);
    // The W0 terms swing the longitude by more than 43 degrees over about 71 years, as W0 gains
    // 5.095 degrees a year. Tethys uses the same angle with the opposite sign.
    const double lambda =
        127.64 + 381.994497 * s.t1 - 43.57 * sinD(s.W0) - 0.72 * sinD(3 * s.W0) - 0.02144 * sinD(5 * s.W0);
    const double p = 106.1 + 365.549 * s.t2;
    // The pericentre moves too, so the anomaly is taken from its position at this date.
    const double M = lambda - p;
    const double C = 2.18287 * sinD(M) + 0.025988 * sinD(2 * M) + 0.00043 * sinD(3 * M);
    // The radius runs from 3.06879 / 1.01905 = 3.011 to 3.06879 / 0.98095 = 3.128 Saturn radii.
    // The node moves backward by a little more than a turn each year.
    return SaturnMoonPosition(lambda + C, 1.563, 54.5 - 365.072 * s.t2, 3.06879 / (1 + 0.01905 * cosD(M + C)));
}

Vector3D SaturnMoonsOrbit::EnceladusOrbit::computePosition(double jd) {
    SaturnianElements s;
    ComputeSaturnianElements(jd, s);
    // Dione's longitude uses W1 and W2 as well, with opposite signs and much smaller amplitudes.
    const double lambda = 200.317 + 262.7319002 * s.t1 + 0.25667 * sinD(s.W1) + 0.20883 * sinD(s.W2);
    const double p = 309.107 + 123.44121 * s.t2;
    const double M = lambda - p;
    const double C = 0.55577 * sinD(M) + 0.00168 * sinD(2 * M);
    return SaturnMoonPosition(lambda + C, 0.0262, 348 - 151.95 * s.t2, 3.94118 / (1 + 0.00485 * cosD(M + C)));
}

Vector3D SaturnMoonsOrbit::TethysOrbit::computePosition(double jd) {
    SaturnianElements s;
    ComputeSaturnianElements(jd, s);
    const double lambda =
        285.306 + 190.69791226 * s.t1 + 2.063 * sinD(s.W0) + 0.03409 * sinD(3 * s.W0) + 0.001015 * sinD(5 * s.W0);
    // The orbit is treated as a circle, so there is no equation of the centre and the radius stays
    // at 4.880998 Saturn radii, about 294,470 km.
    return SaturnMoonPosition(lambda, 1.0976, 111.33 - 72.2441 * s.t2, 4.880998);
}

Vector3D SaturnMoonsOrbit::DioneOrbit::computePosition(double jd) {
    SaturnianElements s;
    ComputeSaturnianElements(jd, s);
    const double lambda = 254.712 + 131.53493193 * s.t1 - 0.0215 * sinD(s.W1) - 0.01733 * sinD(s.W2);
    const double p = 174.8 + 30.82 * s.t2;
    const double M = lambda - p;
    const double C = 0.24717 * sinD(M) + 0.00033 * sinD(2 * M);
    return SaturnMoonPosition(lambda + C, 0.0139, 232 - 30.27 * s.t2, 6.24871 / (1 + 0.002157 * cosD(M + C)));
}

Vector3D SaturnMoonsOrbit::RheaOrbit::computePosition(double jd) {
    SaturnianElements s;
    ComputeSaturnianElements(jd, s);
    const double pp = 342.7 + 10.057 * s.t2;
    // The forced eccentricity is 0.001 (Meeus, Astronomical Algorithms, ch. 46; Rhea's published
    // eccentricity is about 0.001): 0.01 would swing the radius by a tenth of Saturn's radius.
    const double a1 = 0.000265 * sinD(pp) + 0.001 * sinD(s.W4);
    const double a2 = 0.000265 * cosD(pp) + 0.001 * cosD(s.W4);
    // The eccentricity and pericentre are the length and direction of a sum of two vectors,
    // 0.000265 at angle pp and 0.001 at W4. The length thus stays between 0.000735 and 0.001265
    // and is never zero, so the direction is always defined.
    const double e = std::sqrt(a1 * a1 + a2 * a2);
    const double p = atan2D(a1, a2);
    const double N = 345 - 10.057 * s.t2;
    const double lambda = 359.244 + 79.6900472 * s.t1 + 0.086754 * sinD(N);
    const double i = 28.0362 + 0.346898 * cosD(N) + 0.0193 * cosD(s.W3);
    const double Omega = 168.8034 + 0.736936 * sinD(N) + 0.041 * sinD(s.W3);
    return Outer(8.725924, e, i, Omega, lambda - p, lambda);
}

Vector3D SaturnMoonsOrbit::TitanOrbit::computePosition(double jd) {
    SaturnianElements s;
    ComputeSaturnianElements(jd, s);
    const double i0 = 27.45141 + 0.295999 * cosD(s.W3);
    const double Omega0 = 168.66925 + 0.628808 * sinD(s.W3);
    // The same triangle as in OuterSaturnMoonParams, but against the plane with inclination W7 and
    // node W8: psi plays the part of h, theta below that of g, and sv is the sine of the mutual
    // inclination.
    const double a1 = sinD(s.W7) * sinD(Omega0 - s.W8);
    const double a2 = cosD(s.W7) * sinD(i0) - sinD(s.W7) * cosD(i0) * cosD(Omega0 - s.W8);
    const double psi = atan2D(a1, a2);
    const double sv = std::sqrt(a1 * a1 + a2 * a2);
    double g = s.W4 - Omega0 - psi;
    double varpi = 0;
    // varpi and g depend on each other, so they are found by repeated substitution. Each round
    // shrinks the error by a factor of about 2 * 0.37515 * pi / 180 = 0.013, so three rounds bring
    // a start within 0.54 degrees down to millionths of a degree.
    for (int k = 0; k < 3; ++k) {
        varpi = s.W4 + 0.37515 * (sinD(2 * g) - sinD(205.7246));
        g = varpi - Omega0 - psi;
    }
    // Needs the settled g, so it must follow the loop.
    const double ep = 0.029092 + 0.00019048 * (cosD(2 * g) - cosD(205.7246));
    const double q = 0.05589 - 0.000346 * s.t7;
    const double theta =
        atan2D(sinD(i0) * sinD(Omega0 - s.W8), cosD(s.W7) * sinD(i0) * cosD(Omega0 - s.W8) - sinD(s.W7) * cosD(i0));
    const double Omega1 = s.W8 + theta;
    const double L = 261.1582 + 22.57697855 * s.t4 + 0.074025 * sinD(s.W3);
    const double lambda =
        L - 0.254744 * (0.9375 * ep * ep * sinD(2 * (s.W5 - varpi)) + 0.1875 * sv * sv * sinD(2 * (s.W5 - Omega1)) +
                        q * sinD(s.W6) + 0.75 * q * q * sinD(2 * s.W6));
    const double l2 = psi + 2 * s.W5 - 2 * Omega1;
    const double e = ep * (1 + 0.002778797 * cosD(2 * (s.W5 - varpi)));
    const double i = i0 + 0.031843 * sv * cosD(l2);
    // Dividing by sinD(i0) turns a sideways shift of the pole into a change of node; i0 stays
    // within 0.3 degrees of 27.45, so the divisor cannot vanish.
    const double Omega = Omega0 + 0.031843 * sv * sinD(l2) / sinD(i0);
    const double M = lambda - varpi - 0.159215 * sinD(2 * (s.W5 - varpi));
    return Outer(20.216193, e, i, Omega, M, lambda);
}

Vector3D SaturnMoonsOrbit::HyperionOrbit::computePosition(double jd) {
    SaturnianElements s;
    ComputeSaturnianElements(jd, s);
    // eta completes a turn in about 640 days and zeta in about 18.8 years. These two drive the
    // largest terms below: 9.142 degrees in longitude and 12.872 in the pericentre.
    const double eta = 92.39 + 0.5621071 * s.t6;
    const double zeta = 148.19 - 19.18 * s.t8;
    const double Theta = 68.898 - 18.67088 * s.t8;
    const double nu = 94.9 - 2.292 * s.t8;
    const double lambda = 177.047 + 16.91993829 * s.t6 + 0.15648 * sinD(nu) + 9.142 * sinD(eta) +
                          0.007 * sinD(2 * eta) - 0.014 * sinD(3 * eta) + 0.2275 * sinD(zeta + eta) +
                          0.2112 * sinD(zeta - eta) - 0.26 * sinD(zeta) - 0.0098 * sinD(2 * zeta) -
                          0.013 * sinD(176 + 12.22 * s.t8) + 0.017 * sinD(8 + 24.44 * s.t8) -
                          0.0303 * sinD(2 * (Theta - s.W5));
    const double varpi = Theta + 0.15648 * sinD(nu) - 0.4457 * sinD(eta) - 0.2657 * sinD(zeta + eta) -
                         0.3573 * sinD(zeta - eta) - 12.872 * sinD(zeta) + 1.668 * sinD(2 * zeta) -
                         0.2419 * sinD(3 * zeta) - 0.07 * sinD(2 * (Theta - s.W5));
    // The size and shape of the ellipse vary with the same angles as the longitude, so a and e
    // must be evaluated for each date.
    const double a = 24.50601 - 0.08686 * cosD(eta) - 0.00166 * cosD(zeta + eta) + 0.00175 * cosD(zeta - eta);
    const double e = 0.103458 - 0.004099 * cosD(eta) - 0.000167 * cosD(zeta + eta) + 0.000235 * cosD(zeta - eta) +
                     0.02303 * cosD(zeta) - 0.00212 * cosD(2 * zeta) + 0.000151 * cosD(3 * zeta) +
                     0.00013 * sinD(2 * (Theta - s.W5));
    const double i = 27.3347 + 0.643486 * cosD(nu) + 0.315 * cosD(s.W3) + 0.018 * cosD(184.8 - 35.41 * s.t9) -
                     0.018 * cosD(13 + 24.44 * s.t8);
    const double Omega = 168.6812 + 1.40136 * cosD(nu) + 0.68599 * sinD(s.W3) - 0.0392 * sinD(13 + 24.44 * s.t8) +
                         0.0366 * sinD(177.3 - 35.41 * s.t9);
    // The 0.15648 * sinD(nu) term is in both lambda and varpi, so it cancels in the mean anomaly
    // and only turns the orbit as a whole.
    return Outer(a, e, i, Omega, lambda - varpi, lambda);
}

Vector3D SaturnMoonsOrbit::IapetusOrbit::computePosition(double jd) {
    SaturnianElements s;
    ComputeSaturnianElements(jd, s);
    const double T = s.t7, T11 = s.t11;
    const double L = 76.3852 + 4.53795125 * s.t10;
    const double P = 352.91 + 11.71 * T11;
    const double N = 143.198 - 3.919 * T11 + 0.116 * T11 * T11 + 0.008 * cube(T11);
    const double I0 = 18.4602 - 0.9518 * T11 - 0.072 * T11 * T11 + 0.0054 * cube(T11);
    const double E0 = 0.028298 + 0.001156 * T11;
    const double psi = 4.367 - 0.195 * T;
    const double varpiS = 91.796 + 0.562 * T;
    const double Theta = s.W5 - (146.819 - 3.198 * T);
    const double phi = 60.47 + 1.521 * T;
    const double Phi = 205.055 - 2.091 * T;
    const double g1 = s.W5 - varpiS;
    // Titan's mean longitude without its W3 term; the two coefficients match those of L in
    // TitanOrbit and should change together with them.
    const double lT = 261.1582 + 22.57697855 * s.t4;
    const double lp = L - P;
    const double gp = lT - s.W4;
    const double omega = P - N - psi;
    const double w2 = P - N - phi;
    const double u = s.W4 - Phi;
    const double A1 = lp + omega - Theta;
    const double A2 = lp + w2 - gp - u;
    const double A3 = gp + u - w2;
    const double A4 = phi + u + gp + lp + w2;
    // A5 and A6 build on A2, so it has to be computed first.
    const double A5 = phi + A2;
    const double A6 = lp + A2;
    const double lambda = L - 0.04299 * sinD(A2) - 0.00789 * sinD(2 * A1) - 0.06312 * sinD(g1) -
                          0.00295 * sinD(2 * g1) - 0.02231 * sinD(2 * Theta) + 0.0065 * sinD(psi + 2 * Theta);
    const double a = 58.935028 + 0.004638 * cosD(2 * A1) + 0.058222 * cosD(A2);
    const double e = E0 - 0.0014097 * cosD(w2 - u) + 0.0003733 * cosD(2 * Theta - 2 * omega) +
                     0.000118 * cosD(lp + 2 * omega - 2 * Theta) + 0.0002408 * cosD(lp) + 0.0002849 * cosD(A6) +
                     0.000619 * cosD(A3);
    const double i = I0 + 0.04204 * cosD(psi + 2 * Theta) + 0.00235 * cosD(A4) + 0.0036 * cosD(A5);
    // The node terms are divided by the sine of the mean inclination I0, about 18.46 degrees near
    // the epoch of t10, while the inclination terms above are not.
    const double Omega = N + (0.04204 * sinD(psi + 2 * Theta) + 0.00235 * sinD(A4) + 0.00358 * sinD(A5)) / sinD(I0);
    // Dividing by the small eccentricity E0 magnifies these terms: with E0 = 0.028298, the
    // coefficient 0.08077 becomes about 2.85 degrees.
    const double M =
        lambda - P -
        (0.08077 * sinD(w2 - u) + 0.02139 * sinD(2 * Theta - 2 * omega) - 0.00676 * sinD(lp + 2 * omega - 2 * Theta) +
         0.0138 * sinD(lp) + 0.01632 * sinD(A6) + 0.03547 * sinD(A3)) /
            E0;
    return Outer(a, e, i, Omega, M, lambda);
}

Vector3D SaturnMoonsOrbit::PhoebeOrbit::computePosition(double jd) {
    const double d = jd - 2433282.5;
    const double tau = d / 365.25;
    const double lambda = 187.872 - 0.6541068 * d;
    // The astronomical unit goes through single precision, as the theory has always used it.
    const double a = AstroConstants::AUtoKilometers(0.0865752f) / SaturnRadius;
    return Outer(a, 0.16326, 173.949 - 0.02 * tau, 245.998 - 0.41353 * tau, lambda - (280.165 - 0.19586 * tau), lambda);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
