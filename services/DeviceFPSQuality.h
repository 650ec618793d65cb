#pragma once
// The frame-rate governor: from a sliding average of about 20 steady frames it raises the dynamic
// render quality one step while the application runs above 55 frames per second at a target of
// 60, and lowers it below 15 (straight to 0 below 5). A scene component; main thread.
#include <cstdint>

#include "engine/core/Component.h"

namespace Tarq {

class DeviceFPSQuality : public Engine::Component {
public:
    double FPS = 0;  // 0: no estimate yet
    double prevdt = 0;
    double dtSum = 0;
    int32_t dtCount = 0;
    // 0 or more forces that quality every frame.
    int32_t testQuality = -1;

    // One frame that took dt seconds.
    void Step(double dt);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Tarq
