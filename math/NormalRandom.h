#pragma once
// Normally distributed numbers by the Box-Muller method, one pair of uniform draws for every two
// results. Not synchronised.
#include <cstdint>
#include <random>

namespace Tarq::MathLib {

class NormalRandom {
public:
    // Seeded from the system's entropy source.
    NormalRandom();
    explicit NormalRandom(int32_t seed);

    // Mean 0 and the given variance.
    double Next(double variance);

private:
    double NextUniform();

    bool hasSpare = false;
    double rand1 = 0;
    double rand2 = 0;
    std::mt19937 random;
};

}  // namespace Tarq::MathLib
