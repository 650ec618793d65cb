// pass_check OUTPUT REFERENCE CASE: the passes zandrel printed (OUTPUT, its standard output)
// against the independent reference (ReferencePasses.h) of CASE. Each printed pass must be the
// reference's next pass in turn from the pinned instant (a reference pass that only grazes the
// 10-degree filter may be missing), rise and set to the printed minute, the highest altitude to a
// degree, and "visible" as the reference says wherever its answer is not ambiguous.
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/testdata/ReferencePasses.h"

namespace {

constexpr double UnixEpochJD = 2440587.5;
constexpr double Second = 1.0 / 86400;

struct Printed {
    double rise = 0, set = 0;
    int highest = 0;
    bool visible = false;
    std::string line;
};

double Jd(int y, int mo, int d, int h, int mi) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    return static_cast<double>(timegm(&tm)) / 86400 + UnixEpochJD;
}

// "  rise 2026-12-30 17:46 UTC, set 2026-12-30 17:55 UTC, highest 12°, visible"
bool Parse(const std::string& line, Printed& p) {
    int y1, m1, d1, h1, i1, y2, m2, d2, h2, i2, high, used = 0;
    if (std::sscanf(line.c_str(), "  rise %d-%d-%d %d:%d UTC, set %d-%d-%d %d:%d UTC, highest %d\xC2\xB0, %n", &y1, &m1,
                    &d1, &h1, &i1, &y2, &m2, &d2, &h2, &i2, &high, &used) != 11 ||
        used == 0)
        return false;
    const std::string rest = line.substr(static_cast<size_t>(used));
    if (rest != "visible" && rest != "not visible") return false;
    p.rise = Jd(y1, m1, d1, h1, i1);
    p.set = Jd(y2, m2, d2, h2, i2);
    p.highest = high;
    p.visible = rest == "visible";
    p.line = line;
    return true;
}

// The printed minute holds the reference's time (seconds are cut; two seconds either way).
bool SameMinute(double printed, double reference) {
    return reference >= printed - 2 * Second && reference < printed + 62 * Second;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: pass_check OUTPUT REFERENCE CASE\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "pass_check: cannot read %s\n", argv[1]);
        return 2;
    }
    AppTest::Reference::Case c;
    try {
        c = AppTest::Reference::Read(argv[2]).Find(argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pass_check: %s\n", e.what());
        return 2;
    }
    std::vector<Printed> printed;
    for (std::string line; std::getline(in, line);) {
        Printed p;
        if (Parse(line, p)) printed.push_back(p);
    }
    int wrong = 0;
    if (printed.empty()) {
        std::fprintf(stderr, "pass_check: %s: no pass printed\n", c.name.c_str());
        return 1;
    }
    // The reference's passes in turn from the first that has not ended at the pinned instant.
    size_t k = 0;
    while (k < c.passes.size() && c.passes[k].set <= c.jd) ++k;
    for (const auto& p : printed) {
        while (k < c.passes.size() && c.passes[k].marginal && !SameMinute(p.rise, c.passes[k].rise)) ++k;
        if (k == c.passes.size()) {
            std::fprintf(stderr, "pass_check: %s: no reference pass for \"%s\"\n", c.name.c_str(), p.line.c_str());
            ++wrong;
            break;
        }
        const auto& r = c.passes[k++];
        const bool times = SameMinute(p.rise, r.rise) && SameMinute(p.set, r.set);
        const bool high = std::abs(p.highest - r.highest) <= 1.0;
        const bool seen = r.ambiguous || p.visible == r.visible;
        if (!times || !high || !seen) {
            ++wrong;
            std::fprintf(stderr,
                         "pass_check: %s: \"%s\": the reference has rise %+.0f s, set %+.0f s from the printed "
                         "minutes, highest %.1f deg, %s (Sun up to %.1f deg, %s)\n",
                         c.name.c_str(), p.line.c_str(), (r.rise - p.rise) * 86400, (r.set - p.set) * 86400, r.highest,
                         r.visible ? "visible" : "not visible", r.sunHighest,
                         r.wholeInShadow ? "in the shadow throughout" : "sunlit for some of it");
        }
    }
    if (wrong != 0) {
        std::fprintf(stderr, "pass_check: %s: %d of %zu printed passes disagree\n", c.name.c_str(), wrong,
                     printed.size());
        return 1;
    }
    std::printf("pass_check: %s: %zu printed passes agree\n", c.name.c_str(), printed.size());
    return 0;
}
