// Build step: turns the 36 published files of the lunar theory ELP 2000-82B into the compact form
// the Moon's theory evaluates: one table of coefficient pairs (c, s) and a byte stream that walks
// a tree of trigonometric arguments (see LunarElp82Orbit.h for the format).
//
// Arguments. Every term's angle is a sum of integer multiples of 17 arguments, none with a
// constant term: the arguments' values at J2000 (kPhaseAtJ2000), times the term's multiples, are
// added to the term's own phase, and the sum goes into its pair:
//   0-3   D, l', l, F with their full polynomials in t   (main problem, files 1-3)
//   4     zeta, the Moon's mean longitude plus precession (Earth and Moon figure, tides, relativity,
//         solar eccentricity: files 4-9 and 22-36, with 5-8 below)
//   5-8   D, l', l, F with their rates only              (those files and the planetary tables)
//   9-16  the mean longitudes of Mercury ... Neptune      (planetary tables 1 and 2, files 10-21)
// Table 1 lists Me V T Ma J S U N D l F, table 2 Me V T Ma J S U D l' l F.
//
// Sharing. The 36 files hold 37,872 terms. Terms that fall into the same accumulator (coordinate
// and power of t) with the same multiples of the same arguments add into one coefficient pair:
// 350 terms merge this way, mostly planetary table 1 with table 2 (the same combination without
// Neptune or l'), and Earth figure with table 2, Moon figure, relativity and tides (their Delaunay
// arguments are the linear ones of the planetary tables). The 11 terms whose multiples are all
// zero are constants and go into the accumulators' starting values (the distance's 385000.558 km
// among them). 37,872 - 350 - 11 = 37,511 pairs remain.
//
// Tree. A term's path from the root is its non-zero multiples taken in kPathOrder, the sign chosen
// so that the first multiple on the path is positive (the pair's sine coefficient changes sign
// with it). Terms whose paths share a prefix share those nodes. The order of the arguments along
// a path changes only how many nodes are shared, not the sums; kPathOrder gives the tree of
// 29,143 nodes and 124,941 bytes that the theory's tables are checked against.
//
// usage: elp82b_generator <data/elp82b folder> <output source>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/tools/GeneratedNumber.h"

namespace {

using Generators::Num;

constexpr int kArguments = 17;
constexpr int kAccumulators = 9;
constexpr std::array<int, kArguments> kPathOrder = {9, 0, 6, 4, 8, 15, 2, 5, 3, 10, 11, 12, 7, 14, 13, 16, 1};

// What the theory's tables must hold.
constexpr std::array<int, kArguments> kMaxFactors = {10, 6, 8, 6, 2, 8, 4, 6, 5, 17, 61, 65, 71, 14, 12, 4, 4};
constexpr std::array<int, kAccumulators> kTermsPerAccumulator = {15772, 6548, 7618, 4607, 1025, 1881, 28, 13, 19};
constexpr std::array<double, kAccumulators> kConstants = {0, 0, 385000.55844680336, -0.00011, 0, 0.00206, 0, 0, 0};
constexpr int kTerms = 37511;
constexpr int kPushes = 29143;
constexpr int kBytes = 124941;
constexpr int kMaxDepth = 7;

// Fit of the constants to DE200/LE200, applied to the main problem's amplitudes.
constexpr double kRad = 648000.0 / std::numbers::pi;  // arcseconds per radian
constexpr double kAm = 0.074801329518;
constexpr double kAlfa = 0.002571881335;
constexpr double kDtasm = 2.0 * kAlfa / (3.0 * kAm);
constexpr double kW11 = 1732559343.73604 / kRad;
constexpr double kDelnu = 0.55604 / kRad / kW11;
constexpr double kDele = 0.01789 / kRad;
constexpr double kDelg = -0.08066 / kRad;
constexpr double kDelnp = -0.06424 / kRad / kW11;
constexpr double kDelep = -0.12879 / kRad;

using Multiples = std::array<int, kArguments>;

constexpr double Dms(double d, double m, double s) { return (d + m / 60.0 + s / 3600.0) * std::numbers::pi / 180.0; }

// Mean longitudes at J2000 of the Moon (W1), its perigee (W2) and node (W3), the Earth-Moon
// barycentre and its perihelion, and of the planets.
constexpr double kW1 = Dms(218, 18, 59.95571), kW2 = Dms(83, 21, 11.67475), kW3 = Dms(125, 2, 40.39816);
constexpr double kEarth = Dms(100, 27, 59.22059), kPerihelion = Dms(102, 56, 14.42753);
constexpr double kD = kW1 - kEarth + std::numbers::pi, kLp = kEarth - kPerihelion, kL = kW1 - kW2, kF = kW1 - kW3;
constexpr std::array<double, kArguments> kPhaseAtJ2000 = {
    kD, kLp, kL, kF, kW1, kD, kLp, kL, kF,
    Dms(252, 15, 3.25986), Dms(181, 58, 47.28305), kEarth, Dms(355, 25, 59.78866),
    Dms(34, 21, 5.34212), Dms(50, 4, 38.89694), Dms(314, 3, 18.01841), Dms(304, 20, 55.19575)};

struct Term {
    int accumulator;
    Multiples multiples;
    double c, s;  // read as amplitude and phase, then the term c cos(angle) + s sin(angle)
};

// Accumulators: 0-2 longitude, latitude, distance of t^0; 3-5 of t^1; 6-8 of t^2.
int AccumulatorOf(int file) {
    static const std::map<int, int> map = {
        {1, 0}, {4, 0}, {10, 0}, {16, 0}, {22, 0}, {28, 0}, {31, 0}, {2, 1}, {5, 1}, {11, 1}, {17, 1}, {23, 1},
        {29, 1}, {32, 1}, {3, 2}, {6, 2}, {12, 2}, {18, 2}, {24, 2}, {30, 2}, {33, 2}, {7, 3}, {13, 3}, {19, 3},
        {25, 3}, {8, 4}, {14, 4}, {20, 4}, {26, 4}, {9, 5}, {15, 5}, {21, 5}, {27, 5}, {34, 6}, {35, 7}, {36, 8}};
    return map.at(file);
}

int Int(const std::string& line, size_t at, size_t width) { return std::stoi(line.substr(at, width)); }
double Real(const std::string& line, size_t at, size_t width) { return std::stod(line.substr(at, width)); }

// Amplitude and phase (degrees) of A sin(angle + phase); the argument constants are added later.
void SinPair(double amplitude, double phaseDegrees, double& c, double& s) {
    c = amplitude;
    s = phaseDegrees * std::numbers::pi / 180.0;
}

// A sin(angle + phase) as the pair (c, s) of c cos(angle) + s sin(angle).
void ToPair(double amplitude, double phase, double& c, double& s) {
    c = amplitude * std::sin(phase);
    s = amplitude * std::cos(phase);
}

bool ReadFile(const std::string& dir, int file, std::vector<Term>& out) {
    std::ifstream in(dir + "/ELP" + std::to_string(file));
    if (!in) return false;
    std::string line;
    std::getline(in, line);  // title
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \r") == std::string::npos) continue;
        Term t{AccumulatorOf(file), {}, 0, 0};
        if (file <= 3) {
            // Main problem: D l' l F, amplitude A and its derivatives B1-B6 by the fitted constants.
            for (int i = 0; i < 4; ++i) t.multiples[i] = Int(line, 3 * i, 3);
            std::istringstream rest(line.substr(12));
            double k[7];
            for (double& v : k)
                if (!(rest >> v)) return false;
            double a = k[0];
            if (file == 3) a -= 2.0 * a * kDelnu / 3.0;
            double tgv = k[1] + kDtasm * k[5];
            a += tgv * (kDelnp - kAm * kDelnu) + k[2] * kDelg + k[3] * kDele + k[4] * kDelep;
            // Longitude and latitude are sine series, the distance a cosine series.
            SinPair(a, file == 3 ? 90.0 : 0.0, t.c, t.s);
        } else if (file >= 10 && file <= 21) {
            int k[11];
            for (int i = 0; i < 11; ++i) k[i] = Int(line, 3 * i, 3);
            if (file <= 15) {
                for (int i = 0; i < 8; ++i) t.multiples[9 + i] = k[i];
                t.multiples[5] = k[8];
                t.multiples[7] = k[9];
                t.multiples[8] = k[10];
            } else {
                for (int i = 0; i < 7; ++i) t.multiples[9 + i] = k[i];
                for (int i = 0; i < 4; ++i) t.multiples[5 + i] = k[7 + i];
            }
            SinPair(Real(line, 44, 9), Real(line, 34, 9), t.c, t.s);
        } else {
            t.multiples[4] = Int(line, 0, 3);
            for (int i = 0; i < 4; ++i) t.multiples[5 + i] = Int(line, 3 + 3 * i, 3);
            SinPair(Real(line, 26, 9), Real(line, 16, 9), t.c, t.s);
        }
        out.push_back(t);
    }
    return true;
}

struct Node {
    std::map<std::pair<int, int>, std::unique_ptr<Node>> children;  // (path position, multiple)
    std::map<int, std::pair<double, double>> terms;                  // accumulator -> (c, s)
};

struct Stream {
    std::vector<uint8_t> bytes;
    std::vector<double> pairs;
    std::array<int, kAccumulators> perAccumulator{};
    int pushes = 0;
    int depth = 0;
};

int PairIndex(int argument, int multiple) {
    int base = 0;
    for (int i = 0; i < argument; ++i) base += kMaxFactors[i];
    return 2 * (base + std::abs(multiple) - 1) + (multiple < 0 ? 1 : 0);
}

void Emit(const Node& node, int depth, Stream& out) {
    for (const auto& [key, child] : node.children) {
        int argument = kPathOrder[key.first];
        int index = PairIndex(argument, key.second);
        int n = static_cast<int>(child->terms.size());
        out.bytes.push_back(static_cast<uint8_t>((n << 4) | (index >> 8)));
        out.bytes.push_back(static_cast<uint8_t>(index & 0xFF));
        ++out.pushes;
        out.depth = std::max(out.depth, depth + 1);
        for (const auto& [acc, cs] : child->terms) {
            out.bytes.push_back(static_cast<uint8_t>(acc));
            out.pairs.push_back(cs.first);
            out.pairs.push_back(cs.second);
            ++out.perAccumulator[acc];
        }
        Emit(*child, depth + 1, out);
        out.bytes.push_back(0xFE);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: elp82b_generator <data folder> <source>\n";
        return 2;
    }
    std::vector<Term> terms;
    for (int file = 1; file <= 36; ++file) {
        try {
            if (!ReadFile(argv[1], file, terms)) {
                std::cerr << "elp82b_generator: can't read ELP" << file << " in " << argv[1] << "\n";
                return 1;
            }
        } catch (const std::exception& e) {
            std::cerr << "elp82b_generator: bad line in ELP" << file << ": " << e.what() << "\n";
            return 1;
        }
    }

    bool ok = true;
    auto check = [&](const char* what, double got, double want) {
        if (got != want) {
            std::cerr << "elp82b_generator: " << what << " is " << got << ", expected " << want << "\n";
            ok = false;
        }
    };
    check("published terms", static_cast<double>(terms.size()), 37872);

    std::array<int, kArguments> maxFactors{};
    std::array<double, kAccumulators> constants{};
    Node root;
    for (Term& t : terms) {
        double phase = t.s;
        for (int i = 0; i < kArguments; ++i) phase += t.multiples[i] * kPhaseAtJ2000[i];
        ToPair(t.c, phase, t.c, t.s);
    }
    for (const Term& t : terms) {
        std::vector<std::pair<int, int>> path;
        for (int pos = 0; pos < kArguments; ++pos) {
            int m = t.multiples[kPathOrder[pos]];
            if (m != 0) path.push_back({pos, m});
            maxFactors[kPathOrder[pos]] = std::max(maxFactors[kPathOrder[pos]], std::abs(m));
        }
        if (path.empty()) {
            constants[t.accumulator] += t.c;
            continue;
        }
        double s = t.s;
        if (path.front().second < 0) {
            // cos(-x) = cos x, sin(-x) = -sin x
            for (auto& p : path) p.second = -p.second;
            s = -s;
        }
        Node* node = &root;
        for (const auto& p : path) {
            auto& child = node->children[p];
            if (!child) child = std::make_unique<Node>();
            node = child.get();
        }
        auto& pair = node->terms[t.accumulator];
        pair.first += t.c;
        pair.second += s;
    }
    for (int i = 0; i < kArguments; ++i) check("highest multiple of an argument", maxFactors[i], kMaxFactors[i]);
    for (int i = 0; i < kAccumulators; ++i) {
        if (std::fabs(constants[i] - kConstants[i]) > 1e-9) {
            std::cerr << "elp82b_generator: constant of accumulator " << i << " is " << Num(constants[i])
                      << ", expected " << Num(kConstants[i]) << "\n";
            ok = false;
        }
    }

    Stream stream;
    Emit(root, 0, stream);
    stream.bytes.push_back(0xFF);
    check("terms", static_cast<double>(stream.pairs.size() / 2), kTerms);
    for (int i = 0; i < kAccumulators; ++i) check("terms of an accumulator", stream.perAccumulator[i], kTermsPerAccumulator[i]);
    check("pushes", stream.pushes, kPushes);
    check("bytes", static_cast<double>(stream.bytes.size()), kBytes);
    check("depth", stream.depth, kMaxDepth);
    if (!ok) return 1;

    std::ostringstream s;
    s << "// Generated from the ELP 2000-82B files at build time; do not edit.\n"
         "#include \"ephemeris/theories/LunarElp82Orbit.h\"\n\n"
         "namespace Tarq::Astronomy::Planets::Orrery {\n\n";
    s << "const double LunarElp82Orbit::elp82b_constants[" << kAccumulators << "] = {";
    for (int i = 0; i < kAccumulators; ++i) s << (i ? ", " : "") << Num(constants[i]);
    s << "};\n\n";
    s << "const double LunarElp82Orbit::elp82b_coefficients[" << stream.pairs.size() << "] = {\n";
    for (size_t i = 0; i < stream.pairs.size(); i += 2) s << Num(stream.pairs[i]) << "," << Num(stream.pairs[i + 1]) << ",\n";
    s << "};\n\n";
    s << "const unsigned char LunarElp82Orbit::elp82b_instructions[" << stream.bytes.size() << "] = {\n";
    for (size_t i = 0; i < stream.bytes.size(); ++i) s << int(stream.bytes[i]) << (i % 24 == 23 ? ",\n" : ",");
    s << "\n};\n\n}  // namespace Tarq::Astronomy::Planets::Orrery\n";

    std::string text = s.str();
    std::ifstream old(argv[2]);
    std::stringstream prev;
    prev << old.rdbuf();
    if (old && prev.str() == text) return 0;
    std::ofstream out(argv[2]);
    out << text;
    if (!out) {
        std::cerr << "elp82b_generator: can't write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
