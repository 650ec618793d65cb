/*
 * Value finds the lattice cell around a point, hashes its eight corners through p, takes the dot
 * product of each corner's gradient with the offset to the point, and blends the results along x,
 * then y, then z. The constructor must fill both tables first, and Value only reads them
 * afterwards.
 */
#include "math/Noise3.h"

#include "engine/math/Random.h"
#include "math/ListExtension.h"

namespace Tarq::MathLib {
namespace {

// Runs from 0 to 1 with zero slope at both ends, so neighbouring cells join without a crease.
float SCurve(float t) { return t * t * (3 - 2 * t); }

float Lerp(float w, float a, float b) {
    if (w < 0) w = 0;
    if (w > 1) w = 1;
    return a + (b - a) * w;
}

float At(const Engine::Vector3& q, float x, float y, float z) { return q.x * x + q.y * y + q.z * z; }

struct Axis {
    int32_t b0, b1;
    float r0, r1;
};

Axis Setup(float component) {
    // The offset makes truncation act as floor for components above -4096: -3.25 becomes 4092.75,
    // giving b0 = 252, b1 = 253, r0 = 0.75 and r1 = -0.25.
    float t = component + static_cast<float>(Noise3::N);
    int32_t i = static_cast<int32_t>(t);
    Axis a;
    a.b0 = i & Noise3::BM;
    a.b1 = (i + 1) & Noise3::BM;
    a.r0 = t - static_cast<float>(i);
    a.r1 = a.r0 - 1;
    return a;
}

}  // namespace

Noise3::Noise3() {
    g.reserve(B + B + 2);
    p.reserve(B + B + 2);
    for (int32_t i = 0; i < B; ++i) {
        float r1 = Engine::Random::value(), r2 = Engine::Random::value(), r3 = Engine::Random::value();
        g.push_back(Engine::Vector3(2 * r1 - 1, 2 * r2 - 1, 2 * r3 - 1).normalized());
        p.push_back(i);
    }
    // Must come before the copy below, or the two halves of p would disagree.
    ListExtension::Shuffle(p);
    // Value adds two numbers of at most 255, so its indices reach 510 and the repeated entries
    // spare it a mask.
    for (int32_t index = 0; index < B + 2; ++index) {
        p.push_back(p[index]);
        g.push_back(g[index]);
    }
    noiseInitialized = true;
}

float Noise3::Value(const Engine::Vector3& v) const {
    Axis x = Setup(v.x), y = Setup(v.y), z = Setup(v.z);
    int32_t i = p[x.b0], j = p[x.b1];
    int32_t b00 = p[i + y.b0], b10 = p[j + y.b0], b01 = p[i + y.b1], b11 = p[j + y.b1];
    float sx = SCurve(x.r0), sy = SCurve(y.r0), sz = SCurve(z.r0);

    float a = Lerp(sx, At(g[b00 + z.b0], x.r0, y.r0, z.r0), At(g[b10 + z.b0], x.r1, y.r0, z.r0));
    float b = Lerp(sx, At(g[b01 + z.b0], x.r0, y.r1, z.r0), At(g[b11 + z.b0], x.r1, y.r1, z.r0));
    float c = Lerp(sy, a, b);
    a = Lerp(sx, At(g[b00 + z.b1], x.r0, y.r0, z.r1), At(g[b10 + z.b1], x.r1, y.r0, z.r1));
    b = Lerp(sx, At(g[b01 + z.b1], x.r0, y.r1, z.r1), At(g[b11 + z.b1], x.r1, y.r1, z.r1));
    float d = Lerp(sy, a, b);
    return Lerp(sz, c, d);
}

}  // namespace Tarq::MathLib
