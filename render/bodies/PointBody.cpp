/*
 * Scales the point equally on its three axes, using 0 while there is no provider.
 */
#include "render/bodies/PointBody.h"

namespace Tarq::Sky::Bodies {

void PointBody::UpdateScale() {
    const float d = bodyObject ? ScaleForRadius(bodyObject->SurfaceRadius()) : 0.0f;
    if (d == _scaleApplied) return;
    _scaleApplied = d;
    transform().SetLocalScale({d, d, d});
}

}  // namespace Tarq::Sky::Bodies
