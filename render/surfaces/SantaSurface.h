#pragma once
// The particle trails of the seasonal model: once the model node "tw_santa_mid" is found below
// this object (it appears when the model has loaded), its two particle systems ("Particle System
// Left" and "Particle System Right") stay invisible on the first frame, then emit slowly with a
// start size of a tenth of the model's scale, and are switched on or off together by
// particlesEnabled. A model without that node leaves the component idle. Main thread.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Tarq::Sky {

class SantaSurface : public Engine::Component {
public:
    static constexpr const char* ModelNodeName = "tw_santa_mid";

    Engine::Ref<Engine::GameObject> santaModelGameObject;
    Engine::Ref<Engine::Renderer> santaModelRenderer;
    Engine::Ref<Engine::ParticleSystem> leftParticleSystem;
    Engine::Ref<Engine::ParticleSystem> rightParticleSystem;
    bool particlesEnabled = true;

protected:
    void Start() override;
    void Update() override;

private:
    bool Init();
};

}  // namespace Tarq::Sky
