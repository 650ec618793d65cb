#pragma once
// Element sets read from the test data: the public snapshot of bright satellites and a few special
// cases (a geostationary satellite, one that decays within the hour).
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "sgp4/Tle.h"

namespace SatellitesTest {

inline std::vector<Sgp4::Tle> ReadTles(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<Sgp4::Tle> result;
    std::string name, l1, l2;
    while (std::getline(in, name) && std::getline(in, l1) && std::getline(in, l2))
        result.push_back(Sgp4::Tle::Parse(name, l1, l2));
    return result;
}

inline Sgp4::Tle FindTle(const std::string& path, int norad) {
    for (auto& t : ReadTles(path))
        if (t.satelliteNumber == norad) return t;
    throw std::runtime_error("no element set " + std::to_string(norad));
}

inline Sgp4::Tle Iss() { return FindTle("testdata/visual-2025-07-20.txt", 25544); }
inline Sgp4::Tle Geostationary() { return FindTle("testdata/unusual-orbits.txt", 28626); }
inline Sgp4::Tle Decaying() { return FindTle("testdata/unusual-orbits.txt", 28872); }
// A Molniya orbit (eccentricity 0.74), from the SGP4 verification set.
inline Sgp4::Tle Molniya() { return FindTle("testdata/unusual-orbits.txt", 21897); }

}  // namespace SatellitesTest
