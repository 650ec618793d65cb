#include "render/bodies/SolarBody.h"

namespace Tarq::Sky::Bodies {

void SolarBody::Update() {
    BaseUpdate();
    // The loaders start a load only when the wanted level of detail changes.
    if (IsVisible()) LoadResources();
}

void SolarBody::UpdateTransformation() {
    if (bodyObject) transform().SetLocalRotation(Engine::Quaternion(bodyObject->Rotation()));
    BaseBody::UpdateTransformation();
}

void SolarBody::UpdateScale() {
    const float d = bodyObject && meshRadius > 0 ? ScaleForRadius(bodyObject->SurfaceRadius(), meshRadius) : 0.0f;
    transform().SetLocalScale({d, d * (1 - flattening), d});
}

}  // namespace Tarq::Sky::Bodies
