#pragma once
// The engine's uniform random source (xorshift128), seeded from the clock at start and re-seeded
// with InitState. Main thread.
#include <cstdint>

namespace Engine {

class Random {
public:
    // The generator's whole state, to put back later (a reproducible draw inside other draws).
    struct State {
        uint32_t x, y, z, w;
        friend bool operator==(const State&, const State&) = default;
    };
    static State state();
    static void SetState(const State& state);

    static void InitState(int32_t seed);
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Uniform integer in [min, max), or min when max <= min.
    static int32_t Range(int32_t min, int32_t max);
};

}  // namespace Engine
