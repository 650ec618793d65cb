// Build step: turns the published VSOP87 series (variant B for the planets, E for the Sun) into
// compiled coefficient tables. Each series keeps its terms of largest amplitude, exactly as many as
// the table below asks. The published series list their terms from the largest down, so these are
// the leading terms in the published order (a strict sort by |A| would swap a few neighbours at
// the cut, near the smallest amplitude kept, which changes the sums at the 1e-7 level and no longer
// gives the reference values the theory is checked against, such as the Earth's R = 0.9833278112 AU
// at J2000). A zero count adds a one-term placeholder (0, 0, 0) that keeps the series' place in its
// list; missing counts end the list.
//
// usage: vsop87_generator <data/vsop87 folder> <output header> <output source>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/tools/GeneratedNumber.h"

namespace {

using Generators::Num;

struct Term {
    double a, b, c;
};

// -1: the list ends before this power; 0: a placeholder of one zero term.
struct Body {
    const char* name;       // holder suffix and array prefix
    const char* file;       // published file
    const char* variables;  // the three coordinates' letters
    std::array<std::array<int, 6>, 3> counts;
};

constexpr int Z = 0, E = -1;
const Body kBodies[] = {
    {"Mercury", "VSOP87B.mer", "LBR", {{{64, 47, 14, 9, 3, Z}, {20, 15, 10, 8, Z, Z}, {55, 12, 8, 6, Z, E}}}},
    {"Venus", "VSOP87B.ven", "LBR", {{{38, 23, 10, 3, Z, Z}, {10, 5, 4, 3, 1, Z}, {34, 4, 3, 1, 1, E}}}},
    {"Earth", "VSOP87B.ear", "LBR", {{{61, 41, 27, 5, 1, Z}, {1, 4, 4, E, E, E}, {72, 10, 6, 2, 1, Z}}}},
    {"Mars", "VSOP87B.mar", "LBR", {{{126, 152, 102, 26, 5, 3}, {24, 30, 12, 6, 2, Z}, {198, 119, 86, 8, 6, 2}}}},
    {"Jupiter", "VSOP87B.jup", "LBR",
     {{{105, 122, 130, 74, 25, 9}, {34, 46, 43, 14, 2, 2}, {297, 168, 186, 97, 45, 9}}}},
    {"Saturn", "VSOP87B.sat", "LBR",
     {{{179, 234, 201, 97, 34, 27}, {45, 60, 58, 35, 14, 6}, {777, 551, 338, 154, 65, 27}}}},
    {"Uranus", "VSOP87B.ura", "LBR", {{{162, 163, 99, 30, 2, E}, {34, 27, 15, 1, E, E}, {1387, 625, 249, 69, 12, E}}}},
    {"Neptune", "VSOP87B.nep", "LBR", {{{56, 33, 20, 4, E, E}, {18, 11, 4, 1, E, E}, {596, 251, 71, 23, 7, E}}}},
    {"Sun", "VSOP87E.sun", "XYZ", {{{73, 40, 27, 17, 9, E}, {73, 40, 25, 17, 9, E}, {18, 11, 7, E, E, E}}}},
};

// Terms of one coordinate and power, from the headers "VARIABLE v" and "*T**p".
using Series = std::map<std::pair<int, int>, std::vector<Term>>;

bool Read(const std::string& path, Series& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    int variable = -1, power = -1;
    while (std::getline(in, line)) {
        if (line.find("VSOP87") != std::string::npos) {
            auto v = line.find("VARIABLE");
            auto p = line.find("*T**");
            if (v == std::string::npos || p == std::string::npos) return false;
            variable = std::stoi(line.substr(v + 8, 3)) - 1;
            power = std::stoi(line.substr(p + 4, 2));
            continue;
        }
        if (line.size() < 131 || variable < 0) continue;
        // Fixed columns: A in 80-97, B in 98-111, C in 112-131.
        Term t{std::stod(line.substr(79, 18)), std::stod(line.substr(97, 14)), std::stod(line.substr(111, 20))};
        out[{variable, power}].push_back(t);
    }
    return true;
}

std::string Lower(std::string s) {
    for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: vsop87_generator <data folder> <header> <source>\n";
        return 2;
    }
    std::string dir = argv[1];
    std::ostringstream h, s;
    h << "#pragma once\n// Generated from the VSOP87 files at build time; do not edit.\n"
         "#include <span>\n\n#include \"ephemeris/theories/VSOPSeries.h\"\n\n"
         "namespace Tarq::Astronomy::Planets::Orrery {\n\n";
    s << "// Generated from the VSOP87 files at build time; do not edit.\n"
         "#include \"ephemeris/theories/VSOP87OrbitsTables.h\"\n\n"
         "namespace Tarq::Astronomy::Planets::Orrery {\n\n";
    for (const Body& body : kBodies) {
        Series series;
        if (!Read(dir + "/" + body.file, series)) {
            std::cerr << "vsop87_generator: can't read " << dir << "/" << body.file << "\n";
            return 1;
        }
        std::string holder = std::string("VSOP87Orbits") + body.name;
        std::string prefix = Lower(body.name);
        h << "struct " << holder << " {\n";
        for (int v = 0; v < 3; ++v) {
            std::string var = prefix + "_" + body.variables[v];
            int n = 0;
            for (int p = 0; p < 6; ++p) {
                int want = body.counts[v][p];
                if (want < 0) break;
                std::vector<Term> kept;
                if (want == 0) {
                    kept.push_back({0, 0, 0});
                } else {
                    const auto& all = series[{v, p}];
                    if (static_cast<int>(all.size()) < want) {
                        std::cerr << "vsop87_generator: " << var << p << " has " << all.size() << " terms, "
                                  << want << " wanted\n";
                        return 1;
                    }
                    kept.assign(all.begin(), all.begin() + want);
                }
                std::string name = var + std::to_string(p);
                h << "    static const double " << name << "[" << kept.size() * 3 << "];\n";
                s << "const double " << holder << "::" << name << "[" << kept.size() * 3 << "] = {\n";
                for (const Term& t : kept) s << "    " << Num(t.a) << ", " << Num(t.b) << ", " << Num(t.c) << ",\n";
                s << "};\n";
                ++n;
            }
            h << "    static const VSOPSeries " << var << "_list[" << n << "];\n";
            h << "    static std::span<const VSOPSeries> " << var << "() { return " << var << "_list; }\n";
            s << "const VSOPSeries " << holder << "::" << var << "_list[" << n << "] = {";
            for (int p = 0; p < n; ++p) s << (p ? ", " : "") << "{" << var << p << "}";
            s << "};\n\n";
        }
        h << "};\n\n";
    }
    h << "}  // namespace Tarq::Astronomy::Planets::Orrery\n";
    s << "}  // namespace Tarq::Astronomy::Planets::Orrery\n";
    // Written only when changed, so that a rerun does not rebuild everything after it.
    for (int i = 0; i < 2; ++i) {
        std::string path = argv[2 + i];
        std::string text = i == 0 ? h.str() : s.str();
        std::ifstream old(path);
        std::stringstream prev;
        prev << old.rdbuf();
        if (old && prev.str() == text) continue;
        std::ofstream out(path);
        out << text;
        if (!out) {
            std::cerr << "vsop87_generator: can't write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
