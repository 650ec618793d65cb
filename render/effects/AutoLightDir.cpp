/*
 * Keeps a light's object facing away from the Sun and switches the light by a counter. Awake looks
 * up the Sun and the light, OnEnable starts a routine that calls Turn() once per frame, and
 * AddRef() and RemoveRef() work independently of it. Without a Sun, Turn() leaves the rotation
 * alone; without a light, only the count changes.
 */
#include "render/effects/AutoLightDir.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ServiceInitializer.h"
#include "sky/IObjects.h"

namespace Tarq::Sky {

AutoLightDir::AutoLightDir() { _instance = this; }

AutoLightDir::~AutoLightDir() {
    if (_instance == this) _instance = nullptr;
}

void AutoLightDir::Awake() {
    if (auto* objects = ServiceInitializer::Instance<IObjects>()) _sun = objects->Sun();
    light = gameObject().GetComponent<Engine::Light>();
}

void AutoLightDir::OnEnable() { StartTask(AfterUpdates()); }

Engine::Routine AutoLightDir::AfterUpdates() {
    for (;;) {
        // Yielding before turning puts the first turn after a frame's updates instead of inside
        // OnEnable.
        co_yield Engine::NextFrame{};
        Turn();
    }
}

void AutoLightDir::Turn() {
    if (_sun == nullptr) return;
    const Engine::Vector3 sun = static_cast<Engine::Vector3>(_sun->position);
    const Engine::Vector3 d = transform().position() - sun;
    const float length = d.magnitude();
    // Close to the Sun the difference has no usable direction, and dividing by a length near zero
    // would spoil the rotation.
    transform().SetRotation(length > 1e-5f ? Engine::Quaternion::LookRotation(d / length) : Engine::Quaternion::identity());
}

void AutoLightDir::AddRef() {
    if (++refValue > 0 && light != nullptr) light->SetEnabled(true);
}

void AutoLightDir::RemoveRef() {
    if (--refValue <= 0 && light != nullptr) light->SetEnabled(false);
}

}  // namespace Tarq::Sky
