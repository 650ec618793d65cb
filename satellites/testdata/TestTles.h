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

// A line with columns [from, from + text.size()) replaced and its checksum mended.
inline std::string WithColumns(std::string line, std::size_t from, const std::string& text) {
    line.replace(from, text.size(), text);
    int sum = 0;
    for (std::size_t i = 0; i < 68; ++i) {
        if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
        else if (line[i] == '-') sum += 1;
    }
    line[68] = static_cast<char>('0' + sum % 10);
    return line;
}

// An element set with columns [from, from + text.size()) of its line 2 replaced and the checksum
// mended: a variant of a real orbit (another inclination, mean anomaly or mean motion).
inline Sgp4::Tle WithLine2(const Sgp4::Tle& tle, std::size_t from, const std::string& text) {
    return Sgp4::Tle::Parse(tle.name, tle.line1, WithColumns(tle.line2, from, text));
}

// The same for line 1 (another drag term).
inline Sgp4::Tle WithLine1(const Sgp4::Tle& tle, std::size_t from, const std::string& text) {
    return Sgp4::Tle::Parse(tle.name, WithColumns(tle.line1, from, text), tle.line2);
}

}  // namespace SatellitesTest
