/*
 * Looks up the seasonal model's node and steers its two particle systems. Start and Update both
 * pass through Init, which repeats the search until the node appears and afterwards returns at
 * once. Either system may be missing and is then skipped.
 */
#include "render/surfaces/SantaSurface.h"

#include "engine/core/GameObject.h"
#include "framework/UtilsDisplay.h"

namespace Tarq::Sky {

namespace {

Engine::ParticleSystem* ChildSystem(Engine::GameObject& node, const char* name) {
    // Only direct children are searched, and the first one with the name decides, whether or not
    // it has a particle system.
    for (Engine::GameObject* child : node.children())
        if (child->name() == name) return child->GetComponent<Engine::ParticleSystem>();
    return nullptr;
}

}  // namespace

bool SantaSurface::Init() {
    if (santaModelGameObject) return true;
    Engine::GameObject* node = UtilsDisplay::FindChildRecursively(&gameObject(), ModelNodeName);
    if (node == nullptr) return false;
    santaModelGameObject = node;
    leftParticleSystem = ChildSystem(*node, "Particle System Left");
    rightParticleSystem = ChildSystem(*node, "Particle System Right");
    santaModelRenderer = node->GetComponent<Engine::Renderer>();
    return true;
}

void SantaSurface::Start() {
    if (!Init()) return;
    for (Engine::ParticleSystem* p : {leftParticleSystem.get(), rightParticleSystem.get()})
        if (p != nullptr) {
            p->startSpeed = 0;
            p->startSize = 1e-10f;
        }
}

void SantaSurface::Update() {
    if (!Init()) return;
    const float size = 0.1f * santaModelGameObject->transform().lossyScale().x;
    bool anyInactive = false, anyActive = false;
    for (Engine::ParticleSystem* p : {leftParticleSystem.get(), rightParticleSystem.get()}) {
        if (p == nullptr) continue;
        p->startSpeed = 0.02f;
        p->startSize = size;
        (p->gameObject().activeSelf() ? anyActive : anyInactive) = true;
    }
    // One system out of step is enough to set both: with the flag on, left active and right
    // inactive, both are switched on.
    if ((particlesEnabled && anyInactive) || (!particlesEnabled && anyActive))
        for (Engine::ParticleSystem* p : {leftParticleSystem.get(), rightParticleSystem.get()})
            if (p != nullptr) p->gameObject().SetActive(particlesEnabled);
}

}  // namespace Tarq::Sky
