#pragma once
// The host that shows a body as a point: scaled to the provider's surface radius, written only
// when that radius (as a float) changes. Main thread.
#include "render/bodies/BaseBody.h"

namespace Tarq::Sky::Bodies {

class PointBody : public BaseBody {
public:
    void UpdateScale() override;

private:
    float _scaleApplied = 0;
};

}  // namespace Tarq::Sky::Bodies
