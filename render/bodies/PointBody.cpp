#include "render/bodies/PointBody.h"

namespace Tarq::Sky::Bodies {

void PointBody::UpdateScale() {
    const float r = bodyObject ? static_cast<float>(bodyObject->SurfaceRadius()) : 0.0f;
    if (r == _scaleApplied) return;
    _scaleApplied = r;
    transform().SetLocalScale({r, r, r});
}

}  // namespace Tarq::Sky::Bodies
