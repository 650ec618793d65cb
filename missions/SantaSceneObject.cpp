/*
 * Ties a scene object to the flying sleigh: Bind gathers the sleigh, the sound service and the
 * model's parts, and Step then copies the sleigh's state onto them every frame. Step compares the
 * current selection with the one remembered from the frame before, so the boost, the bells and the
 * music's fade start once per selection and not once per frame. Colours are remembered in the same
 * way and passed on only when they change. Bind has to run before Step, because the trail rate it
 * stores is what Step multiplies during a boost.
 */
#include "missions/SantaSceneObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "framework/ServiceInitializer.h"
#include "framework/UtilsDisplay.h"
#include "missions/Santa.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"
#include "sky/VisualState.h"

namespace Tarq::Sky {

namespace {

// 1e-10 in single precision.
constexpr float kColorThreshold = 9.9999994e-11f;

// Works on the squared distance over all four channels, so the threshold stands for a distance of
// about 1e-5. A step of 1/255 in one channel gives about 1.5e-5 and counts; a rounding error of
// 1e-6 gives 1e-12 and does not.
bool Differs(const Engine::Color& a, const Engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= kColorThreshold;
}

}  // namespace

Engine::GameObject& SantaSceneObject::MakeModel(Engine::GameObject& parent) {
    Engine::GameObject& model = Engine::GameObject::Create(ModelNodeName, &parent);
    // World space leaves emitted particles where they were born, so a moving sleigh draws a trail
    // behind it.
    for (const char* name : {LeftEmitterName, RightEmitterName}) {
        auto& emitter = Engine::GameObject::Create(name, &model).AddComponent<Engine::ParticleSystem>();
        emitter.emissionRate = 20;
        emitter.startLifetime = 1.5f;
        emitter.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    }
    return model;
}

void SantaSceneObject::Start() { Bind(); }

void SantaSceneObject::Bind() {
    gameObject().SetName("Santa");
    if (!santa)
        if (auto* objects = ServiceInitializer::Instance<ISantaObjects>()) santa = objects->Santa();
    if (!sound) sound = ServiceInitializer::Instance<ISantaSound>();
    // The emitters are searched for under the model's node, so nodes of the same name elsewhere in
    // the object are not taken.
    if (Engine::GameObject* model = UtilsDisplay::FindChildRecursively(&gameObject(), ModelNodeName)) {
        if (!modelRenderer) modelRenderer = model->GetComponent<Engine::Renderer>();
        if (auto* left = UtilsDisplay::FindChildRecursively(model, LeftEmitterName); left && !leftEmitter)
            leftEmitter = left->GetComponent<Engine::ParticleSystem>();
        if (auto* right = UtilsDisplay::FindChildRecursively(model, RightEmitterName); right && !rightEmitter)
            rightEmitter = right->GetComponent<Engine::ParticleSystem>();
    }
    if (modelRenderer && modelRenderer->sharedMaterial())
        modelRenderer->sharedMaterial()->SetVector("_LightDir", Engine::Vector4(0, 0, 1, 0));
    // The left emitter's rate serves for both trails. It is read at each call, so Bind belongs
    // before a boost has changed it.
    if (leftEmitter) baseEmissionRate = leftEmitter->emissionRate;
}

void SantaSceneObject::Update() { Step(Engine::Time::deltaTime()); }

void SantaSceneObject::Step(float frameTime) {
    if (!santa) return;
    transform().SetPositionAndRotation(static_cast<Engine::Vector3>(santa->position), santa->rotation());
    transform().SetLocalScale(santa->scale());

    const SkyObject* selected = SkyCoreBase::SelectedObject();
    const bool isSelected = selected == santa.get();
    const float f = InfoState::infoFade;
    const Engine::Color filter = VisualState::GetColorByKey ? VisualState::GetColorByKey("FilterColor", "")
                                                           : Engine::Color(1, 1, 1, 1);
    const Engine::Color color(filter.r, filter.g, filter.b, isSelected ? 1 : f);
    if (Differs(color, lastColor)) {
        lastColor = color;
        if (modelRenderer && modelRenderer->sharedMaterial()) modelRenderer->sharedMaterial()->SetColor("_Color", color);
    }
    // The fade enters twice when unselected, once as the colour's alpha and once here: at 0.5 the
    // trail's alpha is 0.25. Selected, it is 0.5.
    const Engine::Color particles(color.r * f, color.g * f, color.b * f, color.a * f);
    if (Differs(particles, lastParticleColor)) {
        lastParticleColor = particles;
        for (auto* emitter : {leftEmitter, rightEmitter})
            if (emitter) emitter->startColor = particles;
    }

    // Runs ahead of the selection test, so a fade begun below first moves the volume on the next
    // frame.
    if (fade.Processing() && sound) sound->SetVolume(fade.Update(frameTime));
    if (isSelected && lastSelectedObject != santa.get()) {
        santa->Accelerate();
        if (sound && sound->IsSoundsOn()) {
            sound->PlayBells(0.3f);
            // The volume from before the first fade stays the one to restore: selecting again
            // while the music sinks would otherwise keep the lowered volume for good.
            if (!_restoreVolume) _restoreVolume = sound->Volume();
            fade.StartAnimation(0, sound->Volume(), MathLib::Curve::NonLinear, 0.5f);
        }
    }
    // At every deselection the music comes back, whether or not the bells still ring.
    if (!isSelected && _restoreVolume && sound) {
        if (sound->IsBellsPlaying()) sound->SetBellsVolume(0);
        // Stopped before the volume is set: a fade still running would lower the restored music
        // again on the next frame.
        fade.StopAnimation();
        sound->SetVolume(*_restoreVolume);
        _restoreVolume.reset();
    }
    lastSelectedObject = selected;

    if (santa->boost() > 0) {
        // A boost of 10 with a base rate of 20 gives (5 + 1) * 20 = 120.
        const float rate = (santa->boost() * 0.5f + 1) * baseEmissionRate;
        for (auto* emitter : {leftEmitter, rightEmitter})
            if (emitter) {
                emitter->maxParticles = static_cast<int>(rate);
                emitter->emissionRate = rate;
            }
    }
}

}  // namespace Tarq::Sky
