#pragma once
// A gas planet's globe with animated cloud bands ("FLOW_ON" on the template): the two phases
// always, and their strength. Main thread.
#include "render/surfaces/NewSolidSurface.h"

namespace Tarq::Sky {

class FlowSurface : public NewSolidSurface {
public:
    void UpdateMaterial() override;

    float cloudsSpeed = 10;
    float cloudsIntensity = 1;
};

}  // namespace Tarq::Sky
