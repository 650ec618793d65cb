#pragma once
// The host that shows a body's detailed surfaces: turned by the provider's rotation, scaled to
// its surface radius, and loading the level of detail the viewer asks for every frame while it is
// visible. Main thread.
#include "render/bodies/BaseBody.h"

namespace Tarq::Sky::Bodies {

class SolarBody : public BaseBody {
public:
    void UpdateTransformation() override;
    void UpdateScale() override;

protected:
    void Update() override;
};

}  // namespace Tarq::Sky::Bodies
