/*
 * Draws the Sun as one textured quad whose mesh is built once in Awake, while its size and shader
 * values are refreshed on every Update. UpdateMaterial takes the size either from the Sun's
 * apparent radius or from the distance curve in SpriteRadius. A separate path, the subscription to
 * the body's transparent sort event, sets the material's render queue and lasts only while the
 * component is enabled.
 */
#include "render/stars/StarSunSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/ServiceInitializer.h"
#include "framework/Utils.h"
#include "render/bodies/BaseBody.h"
#include "render/stars/StarQuad.h"
#include "render/stars/StarTextures.h"
#include "sky/IObjects.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Sky::Stars {

float StarSunSurface::SunMinRadius() { return 8 * Utils::PixelScale(1); }
float StarSunSurface::SunMaxRadius() { return 48 * Utils::PixelScale(1); }

void StarSunSurface::Awake() {
    if (auto* objects = ServiceInitializer::Instance<IObjects>()) _sun = objects->Sun();
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (renderer == nullptr) renderer = &gameObject().AddComponent<Engine::MeshRenderer>();
    auto* filter = GetComponent<Engine::MeshFilter>();
    if (filter == nullptr) filter = &gameObject().AddComponent<Engine::MeshFilter>();
    meshRenderer = renderer;
    meshFilter = filter;
    filter->SetMesh(std::make_unique<Engine::Mesh>());
    renderer->SetEnabled(true);
    renderer->SetSharedMaterial(material);
    firstStarTexture = StarTextures::Load(StarTextures::Main);
    if (material) material->SetMainTexture(firstStarTexture.get());
    // Built once: the Sun's scene position is not followed afterwards.
    // Column 1, row 3 of the atlas.
    FillStarQuad(
        filter->mesh(), static_cast<Engine::Vector3>(_sun ? _sun->position : MathLib::Vector3D::zero),
        [](int j) { return Engine::Vector2((uvTemplate[j].x + 1) / 2, uvTemplate[j].y / 4); }, 16);
}

float StarSunSurface::SpriteRadius(double d, double universalTan) const {
    const double q = 704431.9762988542 / d / universalTan;  // 30 astronomical units in Earth radii
    // Both branches give 1 at q = 0.0002, so the size does not jump there. With the default
    // magnitudes and a tangent of 1, d = 23481.066 gives q = 30 and a negative p, which is clamped
    // to 0 and becomes 0.5; base is then 3 and the radius 1.25 x 3 = 3.75 times the pixel scale.
    double p = q > 0.0002 ? (0.8 - q) / 0.7998 : std::sqrt(0.0002 / q);
    p = std::clamp(p, 0.0, 3.0) * 0.5 + 0.5;
    // p runs from 0.5 to 2 by now, so base stops growing at p = 1, and beyond that only the p * p
    // + 1 factor enlarges the sprite.
    const double base = minMagnitude + std::clamp(p, 0.0, 1.0) * (maxMagnitude - minMagnitude);
    return static_cast<float>((p * p + 1) * std::max(base, 0.0) * Utils::PixelScale(1));
}

void StarSunSurface::UpdateMaterial() {
    IViewer* viewer = SkyCoreBase::Viewer();
    // Without a viewer or material the previous scale is left as it was.
    if (viewer == nullptr || material == nullptr) return;
    const MathLib::Vector3D camera = viewer->Position() + viewer->ZeroPoint();
    if (usePixelSize && _sun) {
        const double distance = (_sun->position - viewer->Position()).magnitude();
        scale = static_cast<float>(viewer->SurfaceRadius(*_sun) / distance * viewer->Height() / viewer->Tan());
    } else {
        scale = SpriteRadius(camera.magnitude(), viewer->UniversalTan());
    }
    material->SetFloat("_Alpha", 1);
    const auto c = static_cast<Engine::Vector3>(camera);
    material->SetVector("_CameraPos", Engine::Vector4(c.x, c.y, c.z, 0));
    // The multiplier applies to both ways of sizing: a scale of 3.75 is sent as 4.5 by default.
    material->SetFloat("_Scale", scaleMultiplier * scale);
    material->SetFloat("_AnimationTime", Engine::Time::time() - selectionTime);
    material->SetColor("_Color", mainColor);
    material->SetFloat("_MaxRadius", SunMaxRadius());
    material->SetFloat("_MinRadius", SunMinRadius());
}

void StarSunSurface::Subscribe() {
    // OnEnable and Init both come here, in either order; the check on the connection keeps the
    // handler from being attached twice.
    if (baseBody == nullptr || _sorted.connected()) return;
    _sorted = baseBody->eventTransparentSort.Subscribe([this](Bodies::TransparentOrderInfo info) {
        // Order 3 gives queue 2030, so consecutive orders lie ten apart.
        if (material) material->SetRenderQueue(info.order * 10 + 2000);
    });
}

void StarSunSurface::Init(Bodies::BaseBody* body) {
    BaseSurface::Init(body);
    // A disabled surface stays unsubscribed here, and OnEnable connects it later.
    if (isActiveAndEnabled()) Subscribe();
}

void StarSunSurface::OnEnable() { Subscribe(); }
void StarSunSurface::OnDisable() { _sorted.reset(); }

}  // namespace Tarq::Sky::Stars
