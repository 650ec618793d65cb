#pragma once
// A colour gradient as templates carry it: colour keys and alpha keys, each at a time in [0, 1],
// evaluated separately and joined. Between keys the value blends linearly (Blend) or holds the
// next key's value (Fixed); before the first key and after the last the end keys hold. A new
// gradient is white and opaque everywhere.
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    Gradient();
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    // Keys are kept in time order.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    Color Evaluate(float time) const;
};

}  // namespace Engine
