#pragma once
// The revised report's verification set (testdata/SGP4-VER.TLE, read from the test's working
// folder): its element sets with the time grid each is checked on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sgp4/Tle.h"

namespace Sgp4::Testing {

// One case of the revised report's verification set: an element set and its time grid.
struct VerificationCase {
    Tle tle;
    double start = 0, stop = 0, step = 0;
};

inline std::vector<VerificationCase> LoadCases() {
    std::ifstream in("testdata/SGP4-VER.TLE");
    std::vector<VerificationCase> cases;
    std::string line, line1;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '1') {
            line1 = line;
            continue;
        }
        // Line 2 carries the start, stop and step in minutes after its 69 columns. Several edited
        // element sets of the file keep stale checksums, so checksums are not verified here.
        VerificationCase c;
        TleOptions options;
        options.verifyChecksums = false;
        const TleResult r = Tle::TryParse("", line1, line.substr(0, 69), options);
        if (!r) {
            ADD_FAILURE() << r.error().message;
            continue;
        }
        c.tle = r.value();
        std::istringstream grid(line.substr(69));
        grid >> c.start >> c.stop >> c.step;
        cases.push_back(c);
    }
    return cases;
}

// The times the file's generator visits: the epoch first, then start, start + step, ... up to
// stop, the last step cut short to land on stop.
inline std::vector<double> TimeGrid(const VerificationCase& c) {
    std::vector<double> times{0.0};
    double t = c.start;
    if (std::fabs(t) > 1e-8) times.push_back(t);
    while (t < c.stop) {
        t = std::fmin(t + c.step, c.stop);
        times.push_back(t);
    }
    return times;
}

}  // namespace Sgp4::Testing
