/*
 * Ties a scene object to a solar object: Set fixes the scale once, and Update copies the position
 * and rotation each frame, so a later change of radius needs another Set.
 */
#include "app/core/MySolarGameObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"
#include "sky/TimeManager.h"

namespace Tarq {

void MySolarGameObject::Set(Sky::SolarObject* obj) {
    // Stored before the null check, so Set(nullptr) unbinds and the transform keeps its last
    // state.
    solarObject = obj;
    if (obj == nullptr) return;
    if (Sky::BaseSolarObject* body = obj->baseObject()) {
        body->OrbitLocalMultiplier = 1;
        body->OrbitGlobalMultiplier = 1;
    }
    const float scale = static_cast<float>(std::max(0.01, obj->SurfaceRadiusAtMaximalZoom()));
    transform().SetLocalScale(Engine::Vector3(scale, scale, scale));
}

void MySolarGameObject::Update() {
    if (solarObject == nullptr) return;
    transform().SetPosition(static_cast<Engine::Vector3>(solarObject->position));
    if (Sky::BaseSolarObject* body = solarObject->baseObject())
        transform().SetLocalRotation(static_cast<Engine::Quaternion>(body->GetLocalRotation(Sky::TimeManager::Instance().JD())));
}

}  // namespace Tarq
