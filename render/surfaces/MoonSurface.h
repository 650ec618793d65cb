#pragma once
// The Moon's globe: the Earth's shadow on it at true sizes (see WriteTrueSizeShadows). Main thread.
#include "render/surfaces/NewSolidSurface.h"
#include "sky/IObjects.h"

namespace Tarq::Sky {

class MoonSurface : public NewSolidSurface {
public:
    void Init(Bodies::BaseBody* body) override;
    void UpdateMaterial() override;

    IObjects* _objects = nullptr;
};

}  // namespace Tarq::Sky
