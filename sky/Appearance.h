#pragma once
// One pass of an object over the observer's horizon: the Julian dates of its rise, its set and its
// culmination; 0 where none was found.
namespace Tarq::Sky {

struct Appearance {
    double rise = 0;
    double set = 0;
    double max = 0;

    Appearance() = default;
    Appearance(double rise_, double set_, double max_) : rise(rise_), set(set_), max(max_) {}

    // Each of the three within 2e-5 day (about 1.7 s).
    bool Equals(const Appearance& other) const;
};

}  // namespace Tarq::Sky
