#pragma once
// The scene component that draws the seasonal sleigh: it places its object where the sleigh flies
// each frame, tints the model and its two particle trails with the filter colour (fully opaque
// while the sleigh is selected, faded with the sky otherwise), thickens the trails during a boost,
// and, when the sleigh becomes selected, starts a boost, rings the sleigh's bells and fades the
// music out over half a second; at deselection the music comes back to the volume it had before
// the first fade. The sleigh comes from the registry's ISantaObjects service and the sounds from
// ISantaSound (without either the component does nothing, or stays silent). Main thread.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "math/AnimatedEntity.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class Renderer;
}  // namespace Engine

namespace Tarq::Sky {

class Santa;
class SkyObject;

// Whoever holds the sleigh.
class ISantaObjects {
public:
    virtual ~ISantaObjects() = default;
    virtual std::shared_ptr<Sky::Santa> Santa() = 0;
};

// The music's volume and the sleigh's own sound.
class ISantaSound {
public:
    virtual ~ISantaSound() = default;
    virtual bool IsSoundsOn() const = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float value) = 0;
    virtual void PlayBells(float volume) = 0;
    virtual void SetBellsVolume(float volume) = 0;
    virtual bool IsBellsPlaying() const = 0;
};

class SantaSceneObject : public Engine::Component {
public:
    static constexpr const char* ModelNodeName = "tw_santa_mid";
    static constexpr const char* LeftEmitterName = "Particle System Left";
    static constexpr const char* RightEmitterName = "Particle System Right";

    // The model's node and its two emitters under parent, made from numbers (no model is
    // packaged): what the component, and the landed model's trails, look for.
    static Engine::GameObject& MakeModel(Engine::GameObject& parent);

    // Found at Start when not set: the sleigh, the sounds, the model's parts.
    std::shared_ptr<Santa> santa;
    ISantaSound* sound = nullptr;
    Engine::Renderer* modelRenderer = nullptr;
    Engine::ParticleSystem* leftEmitter = nullptr;
    Engine::ParticleSystem* rightEmitter = nullptr;

    // What Start does: finds what is not set, then takes the model's light and trail rate.
    void Bind();
    // One frame's step.
    void Step(float frameTime);
    // The music's volume to restore at deselection, none while the music is not lowered.
    std::optional<float> VolumeToRestore() const { return _restoreVolume; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Color lastColor = Engine::Color(0, 0, 0, 0);
    Engine::Color lastParticleColor = Engine::Color(0, 0, 0, 0);
    const SkyObject* lastSelectedObject = nullptr;
    MathLib::AnimatedFloat fade;
    std::optional<float> _restoreVolume;
    float baseEmissionRate = 0;
};

}  // namespace Tarq::Sky
