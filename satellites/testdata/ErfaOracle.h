#pragma once
// ERFA as the oracle of where a propagated satellite is: a TEME position (km) at a UTC date turned
// into the Earth-fixed frame by Greenwich mean sidereal time (IAU 1982, as the theory defines TEME,
// UT1 taken as UTC, no polar motion), then seen from a geodetic place on WGS-84 or put on the sky
// of the GCRS (IAU 2006/2000A).
#include <erfa.h>
#include <erfam.h>

#include <array>
#include <cmath>
#include <numbers>

#include "sgp4/Vector.h"

namespace SatellitesTest {

constexpr double kErfaDeg = std::numbers::pi / 180;

// Earth-fixed, metres.
inline std::array<double, 3> ErfaEarthFixed(const Sgp4::Vector& temeKm, double jdUtc) {
    const double g = eraGmst82(jdUtc, 0);
    return {(std::cos(g) * temeKm.x + std::sin(g) * temeKm.y) * 1000,
            (-std::sin(g) * temeKm.x + std::cos(g) * temeKm.y) * 1000, temeKm.z * 1000};
}

// Elevation above the geodetic horizon of a place, degrees.
inline double ErfaElevationDeg(const Sgp4::Vector& temeKm, double jdUtc, double latDeg, double lonDeg, double heightM) {
    const auto target = ErfaEarthFixed(temeKm, jdUtc);
    double site[3];
    eraGd2gc(ERFA_WGS84, lonDeg * kErfaDeg, latDeg * kErfaDeg, heightM, site);
    const double normal[3] = {std::cos(latDeg * kErfaDeg) * std::cos(lonDeg * kErfaDeg),
                              std::cos(latDeg * kErfaDeg) * std::sin(lonDeg * kErfaDeg), std::sin(latDeg * kErfaDeg)};
    double d[3] = {target[0] - site[0], target[1] - site[1], target[2] - site[2]};
    return std::asin(eraPdp(d, const_cast<double*>(normal)) / eraPm(d)) / kErfaDeg;
}

struct ErfaPlace {
    double latDeg, lonDeg, heightKm, raHours, decDeg;
};

// The sub-satellite point and height on WGS-84, and the geocentric direction in the GCRS.
inline ErfaPlace ErfaPlaceOf(const Sgp4::Vector& temeKm, double jdUtc) {
    auto fixed = ErfaEarthFixed(temeKm, jdUtc);
    double elong, phi, height;
    eraGc2gd(ERFA_WGS84, fixed.data(), &elong, &phi, &height);
    double tai1, tai2, tt1, tt2, rc2t[3][3], gcrs[3];
    eraUtctai(jdUtc, 0, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    eraC2t06a(tt1, tt2, jdUtc, 0, 0, 0, rc2t);
    eraTrxp(rc2t, fixed.data(), gcrs);
    return {phi / kErfaDeg, elong / kErfaDeg, height / 1000, eraAnp(std::atan2(gcrs[1], gcrs[0])) / kErfaDeg / 15,
            std::atan2(gcrs[2], std::hypot(gcrs[0], gcrs[1])) / kErfaDeg};
}

}  // namespace SatellitesTest
