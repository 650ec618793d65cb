#pragma once
// The solar prominence set: a manager on the set's root (the shared material and its colour) and
// emitters below it, each of which, when it is created, makes `count` arcs (items) from its item
// template. An item is placed at its emitter's origin, turned by a random rotation, and its mesh
// (its own copy) is stretched per axis by a random scale baked into the vertices; every vertex
// gets, as its second texture coordinate, a random start delay and the item's animation duration,
// which the prominence shader ("Sky/Prominence") animates. Items are named "Flare<index>", the
// index running across all emitters of one manager in creation order. The random numbers are the
// engine's (Engine::Random), uniform with both ends included. Main thread.
#include <memory>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Sky {

class ProManager;
class ProEmmiter;

class ProItem : public Engine::Component {
public:
    // Has no effect.
    void Spawn() {}

    Engine::Ref<ProEmmiter> em;
    int index = 0;
    float currentLifeTime = 0;
    float lifeTime = 0;
    float currentDelayTime = 0;
    float duration = 0;
};

class ProEmmiter : public Engine::Component {
public:
    // CreateItem `count` times, then currentLifeTime = lifeTime().
    void CreateItems();
    // One item under this emitter, appended to the manager's items; null without a manager or an
    // item template (logged).
    ProItem* CreateItem();
    // Has no effect.
    void GeneratePosition() {}

    // Fresh random values on every call.
    float generateDuration() const;
    Engine::Quaternion generateRotation() const;
    Engine::Vector3 generateScale() const;
    float delayTime() const;
    float lifeTime() const;

    int count = 1;
    const Engine::ObjectTemplate* prefab = nullptr;
    float durationMin = 6, durationMax = 10;
    Engine::Vector3 rotationMin{180, 0, 0}, rotationMax{360, 360, 0};
    Engine::Vector3 scaleMin{0.45f, 0.45f, 0.45f}, scaleMax{0.8f, 0.8f, 1};
    float delayMin = 6, delayMax = 10;
    float lifeTimeMin = 15, lifeTimeMax = 30;
    float currentLifeTime = 20;
    Engine::Ref<ProManager> manager;

protected:
    void Awake() override { CreateItems(); }
};

class ProManager : public Engine::Component {
public:
    // Every emitter's local scale becomes (v, v, v); the items inside keep their own shapes.
    void SetItemsScale(float v);
    // Evaluates both curves at 1 - currentLifeTime / lifeTime of the item; the values are unused.
    void UpdateItemProgress(const ProItem& item) const;

    Engine::Color color{1, 1, 1, 1};
    // Set on the template; shared by every item.
    Engine::Material* material = nullptr;
    // Made at creation (textureWidth × 1, RGBA, point filtering); neither filled nor used.
    std::unique_ptr<Engine::Texture2D> texture;
    int textureWidth = 512;
    Engine::AnimationCurve curveVisibility;
    Engine::AnimationCurve alphaOverLifetime;
    std::vector<Engine::Ref<ProItem>> items;
    std::vector<Engine::Ref<ProEmmiter>> emmiters;

protected:
    // Makes the texture and collects the emitters of this object and its active descendants.
    void Awake() override;
    // "_Color" = color into the material.
    void Update() override;
};

}  // namespace Tarq::Sky
