/*
 * Draws the Sun's globe with two detail maps sliding in opposite directions under a brightness
 * gradient, and fades a crown in when the sun intensity drops to almost nothing.
 * UpdateTransformation picks the crown's fade target and places it before the camera;
 * UpdateMaterial advances that fade and writes the colours. Both share crownVisibility, so the
 * crown needs both to be called. Without a glowTransform only the globe is handled.
 */
#include "render/surfaces/SunSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "render/surfaces/GlobeParameters.h"
#include "render/bodies/BaseBody.h"
#include "render/surfaces/StarSurface.h"
#include "resources/helpers/Helper.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Sky {

void SunSurface::Init(Bodies::BaseBody* body) {
    Bodies::BaseSurface::Init(body);
    gradientTexture = Engine::Resources::Load<Engine::Texture2D>("Textures/Gradient");
}

void SunSurface::ConfigureLoader() {
    SolidSurface::ConfigureLoader();
    if (LodResourceLoaderObject* l = lodLoader())
        l->materialTextureNameParams = [](std::optional<int32_t> lod) {
            // A request without a level of detail gets the textures of level 0.
            return StarSurface::DetailTextureParams(lod.value_or(0));
        };
}

void SunSurface::UpdateTransformation() {
    Bodies::BaseSurface::UpdateTransformation();
    if (!glowTransform) return;
    // A fade starts only when the target changes, since restarting it on every call would keep it
    // from progressing. It sets out from the current value, so a reversal halfway doesn't jump.
    if (sunIntensity <= 0.001f && crownVisibility.target != 1)
        crownVisibility.StartAnimation(1, crownVisibility.current, MathLib::Curve::NonLinear, 0.5f);
    else if (sunIntensity > 0.001f && crownVisibility.target != 0)
        crownVisibility.StartAnimation(0, crownVisibility.current, MathLib::Curve::NonLinear, 0.5f);
    // An invisible crown is not placed, but this check must follow the fade logic above, or a
    // hidden crown could never start to appear.
    if (!(crownVisibility.current > 0) || baseBody == nullptr || !baseBody->bodyObject) return;
    const IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer == nullptr) return;
    const auto surfaceRadius = static_cast<float>(baseBody->bodyObject->SurfaceRadius());
    const Engine::Vector3 camera(viewer->Position());
    const Engine::Vector3 base = transform().position();
    PlaceObjectBeforeCamera(0.925f * surfaceRadius, 0.4f * surfaceRadius, camera, (camera - base).magnitude(), base,
                            *glowTransform);
}

// Puts a flat object across the line of sight so that it covers the sphere's visible rim. That rim
// lies e = radius² / distance in front of the centre, and moving the object a further shift toward
// the camera shrinks it in proportion to keep its apparent size. With radius 0.925, shift 0.4 and
// distance 10, e is about 0.086 and the scale about 0.956.
void SunSurface::PlaceObjectBeforeCamera(float radius, float shift, Engine::Vector3 cameraPosition, float cameraDistance,
                                         Engine::Vector3 basePosition, Engine::Transform& transformObject) {
    if (cameraDistance <= 0) return;
    const Engine::Vector3 toCamera = cameraPosition - basePosition;
    const float length = toCamera.magnitude();
    const Engine::Vector3 dir = length > 1e-5f ? toCamera / length : Engine::Vector3(0, 0, 0);
    const float e = radius * radius / cameraDistance;
    const float s = (cameraDistance - e - shift) * std::sqrt(radius * radius - e * e) / (cameraDistance - e) / radius;
    // A camera inside the sphere makes e exceed the radius and the root NaN; the transform then
    // keeps its previous placement.
    if (std::isnan(s)) {
        Engine::Log::Error("PlaceObjectBeforeCamera error (" + transformObject.gameObject().name() + ")");
        return;
    }
    transformObject.SetLocalScale(Engine::Vector3(s, s, s));
    transformObject.SetPosition(basePosition + dir * (e + shift));
    // The quarter turn about x stands a mesh lying in the xz plane upright across the view
    // direction.
    transformObject.SetRotation(Engine::Quaternion::LookRotation(dir * -(e + shift)) *
                                Engine::Quaternion::AngleAxis(90, Engine::Vector3(1, 0, 0)));
}

void SunSurface::UpdateMaterial() {
    Engine::Material* material = OwnMaterial();
    Helper::SetKeywords(material, keywordsOn, keywordsOff);
    float alpha = mainColor.a * _opacity;
    const SolarObject* sun = solarObject();
    // The info fade dims every sun except the one currently selected in InfoState.
    if (sun == nullptr || static_cast<const SkyObject*>(sun) != InfoState::skyObject) alpha *= Sky::BaseSurface::infoFade;
    if (material != nullptr) {
        material->SetTexture("_LightTex", gradientTexture.get());
        // The engine's clock starts with the scene.
        const float o = GlobeParameters::ScrollOffset(Engine::Time::timeAsDouble(), Speed).x;
        material->SetTextureOffset("_DetailLTex", {o, 0});
        material->SetTextureOffset("_DetailRTex", {-o, 0});
        material->SetColor("_Color", Engine::Color(mainColor.r, mainColor.g, mainColor.b, alpha));
    }
    if (!glowTransform) return;
    // Multiplying by the fade value lets the crown follow the globe's own opacity as well.
    const float c = crownVisibility.Update(Engine::Time::deltaTime());
    auto* crown = glowTransform->gameObject().GetComponent<Engine::MeshRenderer>();
    if (Engine::Material* glow = crown ? crown->material() : nullptr)
        glow->SetColor("_Color", Engine::Color(mainColor.r, mainColor.g, mainColor.b, alpha * c));
}

void SunSurface::OnWillRenderObject() {
    const Engine::Camera* camera = Engine::Camera::current();
    Engine::Material* material = OwnMaterial();
    if (camera == nullptr || material == nullptr || baseBody == nullptr || !baseBody->bodyObject) return;
    const float height = static_cast<float>(camera->pixelHeight());
    // The body's share of the screen height, so the factor runs from 1 to 6: 540 pixels of 1080
    // give 3.5. A zero height counts as no share.
    const float part = height > 0 ? std::clamp(baseBody->bodyObject->PixelSize() / height, 0.0f, 1.0f) : 0.0f;
    material->SetFloat("_AAFactor", 1 + 5 * part);
}

}  // namespace Tarq::Sky
