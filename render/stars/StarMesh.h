#pragma once
// One star layer: the scene component on the object that carries the layer's prebuilt mesh
// (StarFieldBuilder.h). It puts the layer's material on the renderer and pushes the per-layer
// shader parameters every frame; the stars themselves are placed, sized and twinkled by the
// shader ("Tarq/Stars") from the data baked into the mesh. The class-wide fade shared by every
// layer is the sky engine's (Sky::StarMesh::infoFade). Main thread.
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Tarq::Sky::Stars {

class StarMesh : public Engine::Component {
public:
    using SetAdditionalParamsDelegate = std::function<void(StarMesh& who)>;

    explicit StarMesh(Engine::Material* material) : material(material) {}

    Engine::Material* material;
    // The layer's star radius factor, sent as "_Scale".
    float scale = 1;
    Engine::MeshRenderer* meshRenderer = nullptr;
    SetAdditionalParamsDelegate SetAdditionalParams;

    float Alpha() const { return alpha; }
    // Stores the value; a layer at 0 or below deactivates its object, one above 0 reactivates it.
    void SetAlpha(float value);

    // The twinkle clock at t seconds of real time: a triangle wave between 11 and 1 with a period
    // of 10 s, as (integer part, fraction).
    static std::pair<int, float> TwinkleClock(double t);

protected:
    void Awake() override;
    void Update() override;

private:
    float alpha = 1;
};

}  // namespace Tarq::Sky::Stars
