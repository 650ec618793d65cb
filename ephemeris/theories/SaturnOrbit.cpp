/*
 * Computes Saturn's heliocentric position for one Julian date by correcting a mean ellipse. The
 * mean elements for the date are put in a shared table, five long trigonometric sums give the
 * perturbations, and computePlanetCoords joins both into longitude, latitude and distance, which
 * the last call turns into a vector. The sums are written in the units of their coefficients, so
 * they must be scaled before they are handed on. Nothing is kept in the object, and the whole
 * series is evaluated on every call.
 */
#include "ephemeris/theories/SaturnOrbit.h"

#include <cmath>
#include <numbers>

#include "ephemeris/theories/PlanetCoordsToVector.h"

namespace Tarq::Astronomy::Planets::Orrery {

MathLib::Vector3D SaturnOrbit::computePosition(double jd) {
    // Every angle given to std::sin and std::cos here is in radians, while the table and three of
    // the sums are in degrees; this factor is the only bridge between them.
    constexpr double kDeg = std::numbers::pi / 180;
    // Julian centuries from JD 2415020, noon at the start of 1900. J2000, JD 2451545, gives 36525
    // / 36525 = 1 exactly, and earlier dates than the epoch give a negative t.
    double t = (jd - 2415020) / 36525;
    // This call must come before the table is read, since it fills the row for this t. The index 4
    // appears again in the table access and in computePlanetCoords, and all three must name the
    // same planet.
    computePlanetElements(t, {4});
    // A reference into the shared table, not a copy: a later refill for another date would show
    // through it. M and e are therefore taken out as plain values straight away.
    const auto& pp = gPlanetElements[4];
    // Mean longitude less the longitude of perihelion gives the mean anomaly. It is not reduced to
    // one turn.
    double M = (pp[0] - pp[2]) * kDeg;
    double e = pp[3];
    double x1, x2, x3, x4, x5, x6;
    // Fills all six outputs, which hold no value before this call. x1 serves only as a plain
    // factor, also squared, that lets some amplitudes change slowly with time; the other five are
    // used only as angles, x2 and x4 just through the differences below.
    AuxJSun(t, x1, x2, x3, x4, x5, x6);
    // The sums take z only in whole multiples, up to 5 * z, so a negative value or extra full
    // turns do no harm.
    double z = x3 - x2;
    // Used only as 2 * th and 3 * th, in dml and ds. Products of two angles stand for terms in
    // their sum and difference: in dml, -0.007528 * cos(2 * x3) * cos(3 * th) with +0.007525 *
    // sin(2 * x3) * sin(3 * th) amounts to about -0.0075 * cos(2 * x3 + 3 * th). Such pairs belong
    // together, and a changed sign in one turns the sum into a mixture of both angles.
    double th = x4 - x3;
    // degrees
    double dml = -0.814181 * std::sin(x5)
        + 0.160906 * x1 * std::cos(x5)
        - 0.148811 * std::sin(z)
        + 0.085581 * std::cos(x3) * std::sin(z)
        + 0.081344 * std::sin(x3) * std::cos(z)
        - 0.040786 * std::sin(2 * z)
        + 0.025328 * std::cos(x3) * std::cos(z)
        + 0.01815 * x1 * std::sin(x5)
        - 0.016714 * x1 * x1 * std::sin(x5)
        - 0.0165 * std::sin(x3) * std::sin(2 * z)
        - 0.015208 * std::sin(3 * z)
        + 0.015019 * std::sin(x3) * std::cos(2 * z)
        + 0.014394 * std::cos(x3) * std::cos(2 * z)
        - 0.010497 * std::cos(x5)
        + 0.009156 * std::sin(2 * x3) * std::sin(2 * z)
        + 0.008931 * std::sin(x3) * std::sin(z)
        - 0.007986 * std::sin(x6)
        - 0.007736 * std::cos(2 * x3) * std::cos(2 * z)
        + 0.007581 * std::sin(2 * x5)
        - 0.007528 * std::cos(2 * x3) * std::cos(3 * th)
        + 0.007525 * std::sin(2 * x3) * std::sin(3 * th)
        + 0.006369 * std::sin(2 * x3) * std::sin(z)
        - 0.006339 * std::sin(4 * z)
        + 0.006319 * std::cos(x3) * std::cos(3 * z)
        - 0.006244 * std::sin(x3)
        - 0.005775 * std::sin(x3) * std::sin(3 * z)
        - 0.005236 * std::cos(2 * x3) * std::cos(z)
        - 0.0041 * x1 * x1 * std::cos(x5)
        + 0.003206 * x1 * std::sin(x3) * std::cos(z)
        - 0.003117 * x1 * std::cos(x3) * std::cos(z)
        + 0.002728 * x1 * std::sin(x3) * std::sin(z)
        + 0.002494 * x1 * std::cos(x3) * std::sin(z);
    // degrees
    double dq = -0.150383 * std::cos(x3) * std::cos(z)
        + 0.077108 * std::sin(x5)
        - 0.075825 * std::sin(x3) * std::sin(z)
        - 0.072586 * std::cos(x3)
        + 0.045803 * std::cos(x5)
        + 0.026897 * std::cos(x3) * std::cos(2 * z)
        - 0.024839 * std::sin(x3) * std::sin(2 * z)
        + 0.014861 * std::cos(2 * x3) * std::cos(z)
        - 0.014766 * x1 * std::cos(x5)
        - 0.013667 * std::cos(2 * x3) * std::sin(z)
        - 0.013597 * std::sin(2 * x3) * std::sin(z)
        + 0.011981 * std::cos(2 * x3) * std::sin(2 * z)
        + 0.010053 * std::cos(x3) * std::cos(3 * z)
        - 0.008631 * std::sin(x3) * std::sin(3 * z)
        - 0.007742 * std::sin(2 * x3) * std::cos(z)
        + 0.007186 * x1 * std::sin(x5)
        - 0.007075 * std::sin(z)
        - 0.003003 * x1 * std::cos(2 * x3) * std::cos(2 * z)
        - 0.001719 * x1 * std::sin(2 * x3) * std::sin(z)
        - 0.001533 * x1 * x1 * std::sin(x5)
        + 0.001517 * x1 * std::sin(2 * x3) * std::cos(z)
        + 0.001239 * x1 * std::cos(2 * x3) * std::sin(z)
        + 0.001136 * x1 * std::cos(2 * x3) * std::cos(z)
        - 0.000536 * x1 * x1 * std::cos(x5)
        + 0.000522 * std::cos(2 * x3) * std::cos(2 * z);
    // units of 1e-6 AU
    double da = 33629 * std::cos(z)
        - 3081 * std::cos(2 * z)
        + 2933 * std::cos(x5)
        + 2885 * std::cos(x3) * std::cos(z)
        - 2812 * std::sin(x3) * std::sin(z)
        + 2206 * std::cos(x3) * std::sin(z)
        + 2172 * std::cos(x3) * std::cos(2 * z)
        + 2138 * std::sin(x3) * std::cos(z)
        - 1590 * std::cos(x3) * std::sin(2 * z)
        - 1423 * std::cos(3 * z)
        + 1098 * std::sin(x3)
        - 999 * std::sin(x3) * std::cos(2 * z)
        - 890 * std::cos(x3)
        - 856 * std::cos(2 * x3) * std::sin(z)
        - 778 * std::sin(2 * x3) * std::cos(z)
        + 688 * std::sin(x3) * std::sin(2 * z)
        - 671 * std::cos(4 * z)
        - 647 * std::cos(x3) * std::sin(3 * z)
        - 642 * std::sin(x3) * std::cos(3 * z)
        + 572 * std::sin(x5)
        + 495 * std::sin(2 * x3) * std::cos(2 * z)
        + 441 * std::cos(2 * x3) * std::sin(2 * z)
        - 427 * std::sin(3 * x3) * std::sin(z)
        - 427 * std::cos(3 * x3) * std::cos(3 * z)
        + 398 * std::sin(3 * x3) * std::sin(3 * z)
        - 393 * std::sin(x3) * std::sin(3 * z)
        - 344 * std::cos(x3) * std::sin(4 * z)
        + 344 * std::cos(3 * x3) * std::cos(z)
        - 325 * std::sin(x3) * std::cos(4 * z)
        - 320 * std::cos(5 * z)
        + 296 * std::cos(x3) * std::cos(3 * z)
        + 296 * std::cos(2 * x3) * std::cos(2 * z)
        - 267 * std::sin(2 * x3) * std::sin(2 * z)
        + 250 * std::sin(2 * x3) * std::cos(3 * z)
        - 228 * std::sin(x3) * std::sin(4 * z)
        + 211 * std::cos(2 * x3) * std::cos(3 * z)
        + 102 * x1 * std::cos(x3) * std::cos(2 * z);
    // degrees
    double dhl = 0.002108 * std::sin(2 * x3) * std::sin(2 * z)
        - 0.002075 * std::cos(2 * x3) * std::cos(2 * z)
        + 0.001261 * std::sin(2 * x3) * std::cos(2 * z)
        + 0.001236 * std::cos(2 * x3) * std::sin(2 * z)
        + 0.001069 * std::cos(x3) * std::cos(z)
        + 0.000747 * std::sin(x3) * std::cos(z);
    // units of 1e-7
    double ds = 26599 * std::sin(x3) * std::cos(z)
        + 13381 * std::cos(x5)
        - 12696 * std::cos(x3) * std::sin(z)
        + 12415 * std::sin(x3)
        - 7927 * std::sin(x5)
        - 4687 * std::sin(x3) * std::cos(2 * z)
        - 4200 * std::cos(x3) * std::sin(2 * z)
        - 2842 * std::cos(2 * x3) * std::sin(z)
        - 2780 * std::sin(2 * x3) * std::cos(z)
        + 2548 * x1 * std::sin(x5)
        + 2211 * std::sin(2 * x3) * std::sin(z)
        - 2208 * std::sin(2 * x3) * std::sin(2 * z)
        + 2162 * std::cos(2 * x3) * std::cos(2 * z)
        + 2022 * std::sin(2 * x3) * std::cos(2 * z)
        - 1870 * std::sin(x3) * std::cos(3 * z)
        - 1594 * std::cos(2 * x3) * std::cos(z)
        - 1503 * std::cos(x3) * std::sin(3 * z)
        - 1306 * x1 * std::cos(x3) * std::cos(z)
        + 1226 * x1 * std::cos(x5)
        - 821 * std::sin(x3) * std::cos(4 * z)
        - 619 * std::cos(x3) * std::sin(4 * z)
        - 617 * x1 * std::sin(x3) * std::sin(z)
        - 611 * x1 * std::cos(x3)
        - 568 * std::sin(2 * x3) * std::sin(3 * z)
        + 561 * std::cos(2 * x3) * std::cos(3 * z)
        + 497 * std::sin(x3) * std::cos(2 * th)
        - 490 * std::cos(2 * x3)
        + 469 * std::cos(2 * x3) * std::sin(3 * th)
        + 467 * std::sin(2 * x3) * std::cos(3 * th)
        + 461 * std::cos(x3) * std::sin(2 * th)
        + 412 * std::sin(2 * z)
        + 390 * std::sin(x3) * std::sin(z)
        - 382 * std::sin(4 * x3) * std::cos(3 * z)
        - 377 * std::sin(x3) * std::cos(5 * z)
        - 376 * std::cos(4 * x3) * std::sin(3 * z)
        - 350 * std::sin(2 * x3)
        - 346 * std::sin(2 * x3) * std::sin(4 * z)
        + 343 * std::cos(2 * x3) * std::cos(4 * z)
        - 305 * std::cos(2 * x5)
        - 286 * x1 * std::sin(2 * x3) * std::sin(z)
        + 282 * x1 * std::cos(2 * x3) * std::cos(z)
        - 282 * std::cos(x3) * std::cos(z)
        - 279 * x1 * std::cos(2 * x3) * std::sin(z)
        - 271 * std::cos(3 * x3) * std::cos(3 * z)
        - 268 * std::cos(x3) * std::sin(5 * z)
        + 263 * x1 * std::sin(2 * x3) * std::cos(2 * z)
        + 262 * std::sin(3 * x3) * std::sin(3 * z)
        - 253 * x1 * x1 * std::cos(x5)
        + 248 * std::sin(2 * x5)
        + 248 * std::sin(2 * x3) * std::cos(3 * z)
        - 242 * std::cos(2 * x3) * std::cos(3 * th)
        + 242 * std::sin(2 * x3) * std::sin(3 * th)
        + 230 * x1 * std::cos(x3) * std::cos(2 * z)
        + 226 * x1 * std::cos(2 * x3) * std::sin(2 * z)
        + 224 * std::cos(2 * x3) * std::sin(3 * z)
        - 222 * x1 * std::sin(2 * x3) * std::cos(z)
        + 208 * std::cos(3 * x3) * std::cos(z)
        - 207 * x1 * std::cos(2 * x3) * std::cos(2 * z)
        - 205 * std::sin(3 * x3) * std::sin(z)
        - 204 * x1 * std::sin(x3) * std::sin(2 * z)
        + 165 * std::sin(x3) * std::sin(2 * z)
        + 163 * std::cos(x3)
        + 128 * std::cos(2 * x3) * std::sin(2 * z)
        - 121 * x1 * std::sin(2 * x5)
        + 91 * x1 * x1 * std::sin(x5)
        - 91 * x1 * std::cos(2 * x5)
        - 86 * std::cos(x3) * std::cos(2 * z);
    // Must run before dm is formed, which adds dml to a term already in radians. The leading term,
    // 0.814181 degrees, becomes about 0.01421.
    dml *= kDeg;
    // The anomaly is longitude minus perihelion, so its change is the change in longitude minus
    // that of the perihelion, dq / e. Dividing by Saturn's small eccentricity, about 0.056,
    // enlarges dq some eighteen times: its first coefficient, 0.150383, grows to about 2.7
    // degrees. e must not be zero, and it is the mean value from the table, without ds. dq itself
    // stays in degrees and is converted only here.
    double dm = dml - dq * kDeg / e;
    // To astronomical units: the largest term, 33629, becomes 0.033629 AU, about five million
    // kilometres.
    da *= 1e-6;
    dhl *= kDeg;
    // A pure number, so it takes no angle factor: the largest term, 26599, becomes 0.0026599.
    ds *= 1e-7;
    double lon, lat, dist;
    // The arguments are positional and nearly all doubles, so swapping two of them still compiles.
    // The two zeros fill corrections for which no sum is computed here. The mean axis is not
    // passed, only the index, so the table row must still belong to this t.
    computePlanetCoords(4, M, da, dhl, 0, dm, dml, 0, ds, lon, lat, dist);
    return PlanetCoordsToVector(lon, lat, dist);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
