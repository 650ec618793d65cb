#pragma once
// The packaged ISS element set's subpoints and passes at several dates (days after its epoch) and
// places, computed independently of the program by reference_passes.py beside this file
// (python-sgp4 for the positions, ERFA for the Earth's turn and the Sun): reference-passes.json.
// Julian dates are UTC.
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace AppTest::Reference {

struct Pass {
    double rise = 0, set = 0, max = 0;
    double highest = 0;  // degrees
    bool visible = false;
    // The answer changes when the interval moves by 20 s or the Sun's threshold by 0.1 degree.
    bool ambiguous = false;
    // The highest elevation is within 0.1 degree of the 10-degree filter.
    bool marginal = false;
    double sunHighest = 0;  // the Sun's highest elevation at the site during the pass, degrees
    bool wholeInShadow = false;
};

struct Case {
    std::string name;  // place-instant, e.g. "Tokyo-e12"
    double jd = 0;
    double daysAfterEpoch = 0;
    double lat = 0, lon = 0, alt = 0;
    double subLon = 0, subLat = 0, subLatGeocentric = 0;
    std::vector<Pass> passes;

    // The first pass whose set is after jd, or null.
    const Pass* FirstNotEnded(double from) const {
        for (const auto& p : passes)
            if (p.set > from) return &p;
        return nullptr;
    }
    // The pass whose set lies within tolerance days of set, or null.
    const Pass* BySet(double set, double tolerance) const {
        for (const auto& p : passes)
            if (std::abs(p.set - set) <= tolerance) return &p;
        return nullptr;
    }
    const Pass* ByRise(double rise, double tolerance) const {
        for (const auto& p : passes)
            if (std::abs(p.rise - rise) <= tolerance) return &p;
        return nullptr;
    }
};

struct Passes {
    std::vector<Case> cases;
    double sunRiseSetDegrees = 0;

    const Case& Find(const std::string& name) const {
        for (const auto& c : cases)
            if (c.name == name) return c;
        throw std::runtime_error("no reference case " + name);
    }
};

inline Passes Read(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    const nlohmann::json root = nlohmann::json::parse(in);
    Passes out;
    out.sunRiseSetDegrees = root.at("sunRiseSetDegrees").get<double>();
    for (const auto& c : root.at("cases")) {
        Case k;
        k.name = c.at("name").get<std::string>();
        k.jd = c.at("jd").get<double>();
        k.daysAfterEpoch = c.at("daysAfterEpoch").get<double>();
        k.lat = c.at("lat").get<double>();
        k.lon = c.at("lon").get<double>();
        k.alt = c.at("alt").get<double>();
        k.subLon = c.at("subpoint").at("lon").get<double>();
        k.subLat = c.at("subpoint").at("lat").get<double>();
        k.subLatGeocentric = c.at("subpoint").at("latGeocentric").get<double>();
        for (const auto& p : c.at("passes")) {
            Pass q;
            q.rise = p.at("rise").get<double>();
            q.set = p.at("set").get<double>();
            q.max = p.at("max").get<double>();
            q.highest = p.at("highest").get<double>();
            q.visible = p.at("visible").get<bool>();
            q.ambiguous = p.at("ambiguous").get<bool>();
            q.marginal = p.at("marginal").get<bool>();
            q.sunHighest = p.at("sunHighest").get<double>();
            q.wholeInShadow = p.at("wholeInShadow").get<bool>();
            k.passes.push_back(q);
        }
        out.cases.push_back(std::move(k));
    }
    return out;
}

}  // namespace AppTest::Reference
