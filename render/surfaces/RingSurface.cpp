/*
 * Fades the ring and turns it toward the Sun. Show and Hide only choose the fade's target and what
 * happens at its end; UpdateMaterial advances the fade, sets the rotation and writes the shadow
 * scale and alpha to the shared material. A finished load refreshes the transform first and the
 * material after it.
 */
#include "render/surfaces/RingSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "render/bodies/BaseBody.h"
#include "render/surfaces/RingShadow.h"

namespace Tarq::Sky {

namespace {
std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return a.back() == '/' ? a + b : a + "/" + b;
}
}  // namespace

void RingSurface::Init(Bodies::BaseBody* body) {
    // Stores the host and configures the loader (this class's), and follows the body's order.
    SolidSurface::Init(body);
    // Start and target are both 1 with no duration, so a ring that is already active counts as
    // fully shown and Show merely reports.
    anim.StartAnimation(1.0f, 1.0f, MathLib::Curve::NonLinear, 0);
}

void RingSurface::ConfigureLoader() {
    if (auto* l = loader()) l->NeededLOD = [this] { return baseBody ? baseBody->LODNumber() : 0; };
    LodResourceLoaderObject* l = lodLoader();
    if (l == nullptr) return;
    l->MaterialLoaded = [this](int32_t lod) { LoadingComplete(lod); };
    const std::string tag = solarObject() ? solarObject()->tag() : std::string();
    // Both paths are extended from their current values, so this must run once per loader.
    l->texturesPath = Join(l->texturesPath, tag);
    l->meshPath = Join(l->meshPath, tag + "Rings");
    l->materialTextureNameParams = [](std::optional<int32_t>) {
        auto shadow = std::make_shared<LodMaterialTextureLoadParams>();
        shadow->Name = ShadowTextureName;
        return LodResourceLoaderObject::TextureParams{{"Shadow", shadow}};
    };
}

void RingSurface::LoadingComplete(int lod) {
    UpdateTransformation();
    UpdateMaterial();
}

void RingSurface::Show() {
    if (!gameObject().activeSelf() || anim.Processing()) {
        if (VisibilityChangeFinished) VisibilityChangeFinished();
        gameObject().SetActive(true);
        // Drops the switch-off left by an interrupted Hide; otherwise the fade back in would end
        // by deactivating the ring.
        anim.OnFinish = nullptr;
        anim.StartAnimation(1.0f, anim.Current(), MathLib::Curve::NonLinear, animationTime);
        UpdateTransformation();
    } else if (VisibilityChangeFinished) {
        VisibilityChangeFinished();
    }
}

void RingSurface::Hide() {
    if (!gameObject().activeSelf() && !anim.Processing()) {
        OnHideDone();
        return;
    }
    if (VisibilityChangeFinished) VisibilityChangeFinished();
    // The object has to stay active while it fades, so switching it off waits for the fade's end.
    anim.OnFinish = [this] { gameObject().SetActive(false); };
    anim.StartAnimation(0.0f, anim.Current(), MathLib::Curve::NonLinear, animationTime);
}

void RingSurface::UpdateMaterial() {
    SolidSurface::UpdateMaterial();
    if (baseBody == nullptr || !baseBody->bodyObject) return;
    const Bodies::IBodyProvider& provider = *baseBody->bodyObject;
    // The body's rotation goes in before the Sun is measured. With the previous yaw still in
    // place, the old turn would leak into the new angle.
    transform().SetRotation(static_cast<Engine::Quaternion>(provider.Rotation()));
    const Engine::Vector3 p = transform().InverseTransformPoint(Engine::Vector3(provider.LightPosition()));
    transform().SetLocalRotation(Engine::Quaternion::AngleAxis(RingShadow::YawTowardSun(p), Engine::Vector3(0, 1, 0)));
    Engine::Material* material = SharedMaterial();
    if (material == nullptr) return;
    material->SetTextureScale("_ShadowTex", RingShadow::ShadowTexScale(p));
    if (anim.Processing()) {
        const float fade = anim.Update(Engine::Time::deltaTime());
        Engine::Color c = material->GetColor("_Color");
        c.a *= fade;
        material->SetColor("_Color", c);
    }
}

}  // namespace Tarq::Sky
