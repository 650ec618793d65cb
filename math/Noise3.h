#pragma once
// Three-dimensional gradient noise (Perlin's reference scheme) over tables drawn from the
// engine's random source at construction (main thread).
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace Tarq::MathLib {

class Noise3 {
public:
    static constexpr int32_t B = 256;
    static constexpr int32_t BM = 255;
    static constexpr int32_t N = 4096;

    bool noiseInitialized = false;
    // Gradients and the permutation, B + B + 2 entries each once initialised.
    std::vector<Engine::Vector3> g;
    std::vector<int32_t> p;

    Noise3();

    // 0 at the integer lattice points.
    float Value(const Engine::Vector3& vec) const;
};

}  // namespace Tarq::MathLib
