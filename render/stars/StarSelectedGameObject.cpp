/*
 * Shows the selected star as a single quad whose mesh is rebuilt only when the selection changes,
 * while colour, size and animation time are sent every frame. Awake supplies the renderer and an
 * empty mesh, which must exist before SetCurrentStar is called with a new star, because UpdateMesh
 * uses both unchecked. SetCurrentStar also stamps selectionTime, from which Update derives the
 * animation's age.
 */
#include "render/stars/StarSelectedGameObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "render/stars/StarQuad.h"
#include "render/stars/StarTextures.h"
#include "render/stars/StarsScript.h"
#include "sky/InfoState.h"
#include "sky/SkyUtils.h"
#include "sky/VisualState.h"

namespace Tarq::Sky::Stars {

void StarSelectedGameObject::Awake() {
    meshRenderer = GetComponent<Engine::MeshRenderer>();
    if (meshRenderer == nullptr) meshRenderer = &gameObject().AddComponent<Engine::MeshRenderer>();
    meshFilter = GetComponent<Engine::MeshFilter>();
    if (meshFilter == nullptr) meshFilter = &gameObject().AddComponent<Engine::MeshFilter>();
    meshFilter->SetMesh(std::make_unique<Engine::Mesh>());
    // Nothing is selected yet; UpdateMesh turns the renderer on with the first star.
    meshRenderer->SetEnabled(false);
}

void StarSelectedGameObject::Start() { transform().SetLocalPosition(Engine::Vector3()); }

void StarSelectedGameObject::SetCurrentStar(const Star* star) {
    // Two objects with one id count as the same star: the earlier pointer is kept, so that object
    // must stay alive, and the animation goes on without a restart.
    if (star == currentStar || (star && currentStar && star->id() == currentStar->id())) return;
    currentStar = star;
    UpdateMesh();
    selectionTime = Engine::Time::time();
}

Engine::Vector3 StarSelectedGameObject::GetStarPositionForMesh(const Star& star) const {
    return static_cast<Engine::Vector3>(SkyUtils::RaDecToWorld(star.ra(), star.dec()));
}

void StarSelectedGameObject::UpdateMesh() {
    if (currentStar == nullptr) {
        meshRenderer->SetEnabled(false);
        return;
    }
    meshRenderer->SetEnabled(true);
    meshRenderer->SetSharedMaterial(material);
    const float a = MagnitudeSize(currentStar->magnitude());
    // Magnitude 5 gives a = 5, so the atlas is used with corners of 2.5; magnitude 6 gives about
    // 3.15, so the single faint sprite is used with corners of 1.
    const bool faint = a < 3.35f;
    auto& texture = faint ? secondStarTexture : firstStarTexture;
    // Each sprite is loaded when first needed and then kept for later selections.
    if (!texture) texture = StarTextures::Load(faint ? StarTextures::Second : StarTextures::Main);
    if (material) material->SetMainTexture(texture.get());
    const int cell = AtlasCell(currentStar->bv);
    FillStarQuad(
        meshFilter->mesh(), GetStarPositionForMesh(*currentStar),
        [&](int j) { return faint ? uvTemplate[j] : AtlasUV(j, cell); }, faint ? 1.0f : a / 2);
}

void StarSelectedGameObject::Update() {
    if (currentStar == nullptr || material == nullptr) return;
    material->SetFloat("_Alpha", 1);
    material->SetFloat("_Scale", scale * 1.2f);
    Engine::Color c = VisualState::GetColorByKey ? VisualState::GetColorByKey("object", "") : Engine::Color(1, 1, 1, 1);
    const float f = InfoState::infoFade;
    // The fade scales all four components, alpha included, since _Alpha itself stays at 1 here.
    material->SetColor("_Color", Engine::Color(c.r * f, c.g * f, c.b * f, c.a * f));
    material->SetFloat("_AnimationTime", Engine::Time::time() - selectionTime);
    material->SetFloat("_MaxRadius", StarsScript::MaxRadius());
    material->SetMatrix("mvp1", StarsScript::mvp1);
}

}  // namespace Tarq::Sky::Stars
