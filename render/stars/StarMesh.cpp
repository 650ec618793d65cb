/*
 * Feeds one star layer's material its shader values each frame. Awake finds or adds the renderer
 * and gives it the material, SetAlpha stores the fade and switches the object on or off, and
 * Update sends that fade multiplied by the class-wide one. A new alpha therefore reaches the
 * shader only at the next Update.
 */
#include "render/stars/StarMesh.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "math/MathEx.h"
#include "render/stars/StarsScript.h"
#include "sky/StarMesh.h"
#include "sky/VisualState.h"

namespace Tarq::Sky::Stars {

void StarMesh::Awake() {
    meshRenderer = GetComponent<Engine::MeshRenderer>();
    if (meshRenderer == nullptr) meshRenderer = &gameObject().AddComponent<Engine::MeshRenderer>();
    meshRenderer->SetSharedMaterial(material);
}

void StarMesh::SetAlpha(float value) {
    alpha = value;
    if (value > 0 && !gameObject().activeSelf())
        gameObject().SetActive(true);
    else if (value <= 0 && gameObject().activeSelf())
        gameObject().SetActive(false);
}

std::pair<int, float> StarMesh::TwinkleClock(double t) {
    // At t = 3.25 the remainder is 6.5, so c = 3.5 + 1 = 4.5 and the result is (4, 0.5).
    const double r = MathLib::MathEx::Remainder(2 * t, 20.0);
    const double c = std::fabs(r - 10) + 1;
    const double whole = std::floor(c);
    return {static_cast<int>(whole), static_cast<float>(c - whole)};
}

void StarMesh::Update() {
    if (material == nullptr) return;
    material->SetFloat("_Alpha", alpha * Sky::StarMesh::infoFade);
    material->SetFloat("_Scale", scale);
    material->SetFloat("_MinRadius", StarsScript::MinRadius());
    material->SetFloat("_MaxRadius", StarsScript::MaxRadius());
    if (VisualState::GetColorByKey) material->SetColor("_Color", VisualState::GetColorByKey("object", ""));
    const auto [whole, fraction] = TwinkleClock(Engine::Time::timeAsDouble());
    material->SetFloat("_IntTime", static_cast<float>(whole));
    material->SetFloat("_FracTime", fraction);
    // The hook runs last, so it can override any value set above for this layer.
    if (SetAdditionalParams) SetAdditionalParams(*this);
}

}  // namespace Tarq::Sky::Stars
