/*
 * Puts a tiled sphere in place of a planet's main surface when the planet is large on screen. Init
 * finds that surface, Start builds the sphere and its layers, and Update feeds them colour, light
 * and draw level before choosing which of the two is drawn. The choice works through the main
 * surface's renderer, which this class switches but does not own, so OnDisable has to hand it
 * back.
 */
#include "render/surfaces/HDSurface.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Shader.h"
#include "framework/SceneObjectExtensions.h"
#include "framework/StringExtensions.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/SolidSurface.h"
#include "render/hires/Obj6.h"
#include "render/surfaces/CloudsSurface.h"
#include "render/surfaces/GlobeParameters.h"
#include "render/surfaces/NewSolidSurface.h"

namespace Tarq::Sky {

void HDSurface::Init(Bodies::BaseBody* body) {
    baseBody = body;
    ConfigureLoader();
    // The lookup runs until it succeeds once; a later Init still refreshes baseBody and the
    // loader. The host is taken from the parent object, not from the body argument.
    if (owner != nullptr) return;
    Engine::GameObject* parent = gameObject().parent();
    auto* host = parent ? parent->GetComponent<Bodies::BaseBody>() : nullptr;
    if (host == nullptr || host->mainSurfaceNames.empty()) return;
    owner = host->GetSurface(host->mainSurfaceNames.front());
    ownerSolidSurface = dynamic_cast<Bodies::SolidSurface*>(owner);
    ownerCloudsSurface = dynamic_cast<CloudsSurface*>(owner);
    const auto& on = owner ? owner->keywordsOn : std::vector<std::string>{};
    // A cloud globe takes precedence, so the two cloud cases never hold together.
    ownerDrawsClouds = ownerCloudsSurface == nullptr && std::find(on.begin(), on.end(), "CLOUDS_ON") != on.end();
}

void HDSurface::Start() {
    auto& o = Engine::GameObject::Create("Obj6", &gameObject());
    _hdSurfaceImpl = &o.AddComponent<HiRes::Obj6>();
    const SolarObject* object = solarObject();
    _hdSurfaceImpl->Init(StringExtensions::FirstLetterToUpper(object ? object->name() : std::string()), MaxTexLevel,
                         MaxMeshLevel);
    // The surface layer is added first. _cloudsLayer stays 0 without clouds, which is this layer's
    // index, so cloud code must ask HasCloudsLayer before using it.
    _hdSurfaceImpl->AddLayer({"_MainTex", "_BumpTex"}, "Surface/PlanetBump", "MainSurface");
    if (HasCloudsLayer())
        _cloudsLayer = _hdSurfaceImpl->AddLayer({"_CloudsTex"}, "Surface/CloudsOnly", "CloudsSurface");
    // Past the deepest level of the packaged pyramid every tile would be the decoder's stand-in.
    if (const int depth = _hdSurfaceImpl->GeneratedDepth(); depth >= 0) _hdSurfaceImpl->SetDrawLevelLimit(depth);
    _hdSurfaceImpl->hasCamera = true;
    Engine::Transform& t = o.transform();
    t.SetLocalScale(Engine::Vector3(1, 1, 1));
    t.SetLocalPosition(Engine::Vector3(0, 0, 0));
    t.SetLocalRotation(Engine::Quaternion::identity());
    // Done after the layers are added, so that the objects made for them are covered too.
    SceneObjectExtensions::SetLayerRecursively(o, gameObject().layer());
    _hdSurfaceImpl->SetShouldRender(false);
}

void HDSurface::Update() {
    UpdateTransformation();
    if (_hdSurfaceImpl == nullptr) return;
    const float dr = mainColor.r - currentColor.r, dg = mainColor.g - currentColor.g;
    const float db = mainColor.b - currentColor.b, da = mainColor.a - currentColor.a;
    // Compares against the last colour written, so slow changes add up until they pass a distance
    // of 1e-5 and are not lost.
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) {
        currentColor = mainColor;
        Engine::Shader::SetGlobalColor("_ColorHD", currentColor);
    }
    _hdSurfaceImpl->SetShadow(ownerSolidSurface ? ownerSolidSurface->Shadow() : DefaultShadow);
    if (ownerCloudsSurface != nullptr) {
        _hdSurfaceImpl->SetColorForLayer(_cloudsLayer, ownerCloudsSurface->CloudsColor());
        // One texture width is a full turn: an offset of 0.25 becomes 90 degrees.
        _hdSurfaceImpl->SetAngleRotForLayer(ownerCloudsSurface->CloudsOffset().x * 360, _cloudsLayer);
    } else if (ownerDrawsClouds) {
        _hdSurfaceImpl->SetColorForLayer(_cloudsLayer, GlobeParameters::CloudsTint(mainColor));
    }
    // Without a provider there is no size or light, and the choice of what is drawn stays as it
    // was.
    if (baseBody == nullptr || !baseBody->bodyObject) return;
    const Bodies::IBodyProvider& provider = *baseBody->bodyObject;
    _hdSurfaceImpl->solarObjectPosition = provider.Position();
    const float pixelSize = provider.PixelSize();
    // The cast truncates: 1000 pixels / 512 gives level 1, 511 gives 0.
    _hdSurfaceImpl->SetCommonDrawLayer(static_cast<int>(pixelSize / PixelsPerDrawLevel));

    // The tiles light by the main surface's lookup, as the globe they stand in for.
    const auto* lit = dynamic_cast<const NewSolidSurface*>(owner);
    _hdSurfaceImpl->lightingLut = lit != nullptr ? lit->lightingLut.get() : nullptr;
    const Engine::Vector3 d(provider.LightDirection());
    const Engine::Vector3 v = transform().InverseTransformDirection(d);
    // Packs a direction with components in [-1, 1] into colour range, x and y negated: (1, 0, 0)
    // becomes (0, 0.5, 0.5).
    _hdSurfaceImpl->SetLightPos(Engine::Color(0.5f - 0.5f * v.x, 0.5f - 0.5f * v.y, 0.5f + 0.5f * v.z, 0.5f));
    if (HasCloudsLayer()) {
        const auto* clouds = _hdSurfaceImpl->layers[static_cast<size_t>(_cloudsLayer)];
        // The clouds layer can be turned against the surface, so it needs the light in its own
        // space.
        const Engine::Vector3 c = clouds->transform().InverseTransformDirection(d);
        _hdSurfaceImpl->SetLightDir(Engine::Vector4(c.x, c.y, c.z, 0));
    }

    // The halving is in integers and the comparison strict: on a 1080 x 1920 screen 540 pixels is
    // not large, 541 is.
    const bool large = pixelSize > static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height()) / 2);
    const bool tiles = large && _hdSurfaceImpl->IsReady();
    // Both switches take the same flag, so the planet is neither drawn twice nor left out while
    // images load.
    SetOwnerRendererEnabled(!tiles);
    _hdSurfaceImpl->SetShouldRender(tiles);
}

void HDSurface::UpdateTransformation() {
    // Written before the guard, since the surface matrix is needed even without clouds or before
    // Start has made the sphere.
    Engine::Shader::SetGlobalMatrix("mvp1_global", mvp1);
    if (!HasCloudsLayer() || _hdSurfaceImpl == nullptr || solarObject() == nullptr) return;
    const auto* clouds = _hdSurfaceImpl->layers[static_cast<size_t>(_cloudsLayer)];
    Bodies::BaseBody::CalculateMatrix(mvp_cloud, *solarObject(), clouds->transform(), MathLib::Vector3D(0, 0, 0), true);
    Engine::Shader::SetGlobalMatrix("mvp1_global_cloud", mvp_cloud);
}

void HDSurface::OnEnable() {
    // Tiles stay off until the next Update has judged size and readiness again. The first enabling
    // can precede Start, hence the null check.
    if (_hdSurfaceImpl != nullptr) _hdSurfaceImpl->SetShouldRender(false);
}

// Update no longer runs once disabled, so a main surface switched off for the tiles would
// otherwise stay invisible.
void HDSurface::OnDisable() { SetOwnerRendererEnabled(true); }

void HDSurface::SetOwnerRendererEnabled(bool enabled) {
    if (owner != nullptr && owner->meshRenderer) owner->meshRenderer->SetEnabled(enabled);
}

}  // namespace Tarq::Sky
