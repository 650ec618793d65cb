#pragma once
// The engine's single-precision scalar helpers that the math library builds on.
#include <limits>

#include "engine/core/Time.h"

namespace Engine {

class Mathf {
public:
    // Critically damped spring step from current toward target (Game Programming Gems 4, 1.10):
    // velocity is updated in place; the step never overshoots the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = std::numeric_limits<float>::infinity(),
                            float deltaTime = Time::deltaTime());
};

}  // namespace Engine
