#pragma once
// The selected-star highlight: the selected star drawn once more over the star layers as one
// animated sprite (the star quad of StarQuad.h). The star field sets the current star and the
// radius factor of its layer each frame; the highlight's matrix is the field's (StarsScript::mvp1).
// The current star is not owned: the registry's star outlives the selection. Main thread.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "sky/catalogue/Star.h"

namespace Tarq::Sky::Stars {

class StarSelectedGameObject : public Engine::Component {
public:
    explicit StarSelectedGameObject(Engine::Material* material) : material(material) {}

    Engine::Material* material;
    Engine::MeshRenderer* meshRenderer = nullptr;
    Engine::MeshFilter* meshFilter = nullptr;
    float scale = 1;
    float selectionTime = 0;

    const Star* CurrentStar() const { return currentStar; }
    // The same star (object or id) changes nothing; another, or none, rebuilds the sprite and
    // restarts the animation.
    void SetCurrentStar(const Star* star);
    virtual Engine::Vector3 GetStarPositionForMesh(const Star& star) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateMesh();
    const Star* currentStar = nullptr;
    std::shared_ptr<Engine::Texture> secondStarTexture, firstStarTexture;
};

}  // namespace Tarq::Sky::Stars
