/*
 * Draws floats and integers from one process-wide xorshift state, which can be seeded, saved and
 * restored. Each draw goes through Next() and advances that state once, so the order of calls
 * decides the sequence.
 */
#include "engine/math/Random.h"

#include <chrono>

namespace Engine {
namespace {

using State = Random::State;

// The added 1 keeps the state from being all zero, which xorshift could never leave: seed 0 still
// gives y = 1.
State Seeded(uint32_t seed) {
    // Expand the seed the way Marsaglia's xorshift papers suggest: a linear congruential sequence.
    State s;
    s.x = seed;
    s.y = s.x * 1812433253u + 1;
    s.z = s.y * 1812433253u + 1;
    s.w = s.z * 1812433253u + 1;
    return s;
}

State& Current() {
    static State state = Seeded(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return state;
}

uint32_t Next() {
    State& s = Current();
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

}  // namespace

Random::State Random::state() { return Current(); }

void Random::SetState(const State& state) { Current() = state; }

void Random::InitState(int32_t seed) { Current() = Seeded(static_cast<uint32_t>(seed)); }

float Random::value() {
    // 23 random bits over 2^23 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    // Widened to 64 bits because the full int32 span, 4294967295, does not fit in an int32.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(Next() % span));
}

}  // namespace Engine
