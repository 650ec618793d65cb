#pragma once
// The star field's tests: where a star is, from the packaged catalogue's right ascension and
// declination turned into the scene's frame by ERFA (the J2000 ecliptic with the axes ordered
// x = -X, y = Z, z = -Y), and the up direction of an observer's sky at a place and time.
#include <erfa.h>
#include <erfam.h>
#include <sqlite3.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "math/Vector3D.h"

namespace Tarq::Sky::Stars::Testing {

struct CatalogueStar {
    int id = 0, HIP = 0;
    double magnitude = 0, raHours = 0, decDeg = 0;
};

// Every star of the packaged database's table Star, by Hipparcos number.
inline std::map<int, CatalogueStar> ReadCatalogue(const std::string& database) {
    std::map<int, CatalogueStar> stars;
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, HIP, magnitude, ra, dec FROM Star", -1, &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW)
        stars[sqlite3_column_int(s, 1)] = {sqlite3_column_int(s, 0), sqlite3_column_int(s, 1),
                                           sqlite3_column_double(s, 2), sqlite3_column_double(s, 3),
                                           sqlite3_column_double(s, 4)};
    sqlite3_finalize(s);
    sqlite3_close(db);
    return stars;
}

// The scene direction of J2000 equatorial coordinates (ERFA's IAU 2006 ecliptic at J2000).
inline MathLib::Vector3D SceneDirection(double raHours, double decDeg) {
    double lon = 0, lat = 0;
    eraEqec06(ERFA_DJ00, 0, raHours * 15 * ERFA_DD2R, decDeg * ERFA_DD2R, &lon, &lat);
    const double X = std::cos(lat) * std::cos(lon), Y = std::cos(lat) * std::sin(lon), Z = std::sin(lat);
    return {-X, Z, -Y};
}

// The zenith of a place (degrees) at a UTC Julian date, in the scene's frame.
inline MathLib::Vector3D Zenith(double latitudeDeg, double longitudeDeg, double jdUtc) {
    const double lst = eraGmst06(jdUtc, 0, jdUtc, 0) + longitudeDeg * ERFA_DD2R;
    return SceneDirection(eraAnp(lst) * ERFA_DR2D / 15, latitudeDeg);
}

}  // namespace Tarq::Sky::Stars::Testing
