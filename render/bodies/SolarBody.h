#pragma once
// The host that shows a body's detailed surfaces: turned by the provider's rotation, scaled to
// its surface radius (along its pole, the local y axis, by 1 - flattening), and loading the level of detail the viewer asks for every frame while it is
// visible. Main thread.
#include "render/bodies/BaseBody.h"

namespace Tarq::Sky::Bodies {

class SolarBody : public BaseBody {
public:
    void UpdateTransformation() override;
    void UpdateScale() override;

    // Set on the template: the body's flattening (equatorial - polar) / equatorial radius; 0 draws
    // a sphere.
    float flattening = 0;
    // Set on the template: the radius of what the surfaces draw, in their own units: the packaged
    // globes' (MeshRadius) unless the body draws a model sized to its radius.
    float meshRadius = MeshRadius;

protected:
    void Update() override;
};

}  // namespace Tarq::Sky::Bodies
