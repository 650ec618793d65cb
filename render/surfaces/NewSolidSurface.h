#pragma once
// The lit globe of a planet, a moon or the Earth drawn close up, on the shader "Sky/Planet": a
// SolidSurface with two 1 x 64 lookup textures built from the template's gradients (the lighting
// lookup, and the colours of an eclipse shadow ending in white), its lighting parameters, the
// will-render record it raises on its host before each camera draws it (the apparent size on
// which the body's other layers switch), and the eclipse shadow of a sphere between the body and
// its light (EclipseShadow). Subclasses: EarthSurface (night lights, clouds, the Moon's shadow),
// MoonSurface (the Earth's shadow), FlowSurface (cloud bands). Main thread.
#include <memory>
#include <span>

#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/SolidSurface.h"
#include "sky/SolarObject.h"

namespace Engine {
class Camera;
}

namespace Tarq::Sky {

class NewSolidSurface : public Bodies::SolidSurface, public Engine::RenderObjectEvents {
public:
    // Stores the host, configures the loader, builds the lighting lookup.
    void Init(Bodies::BaseBody* body) override;
    // That of SolidSurface, then "_Color" = main colour with alpha x opacity on the shared material.
    void UpdateMaterial() override;
    // Transformation and material, the lookup and lighting parameters, then the host's
    // loading-complete event.
    void LoadingComplete(int lod) override;
    // The will-render hook: fills the record for the current camera and raises it on the host.
    void OnWillRenderObject() override;
    // The record of a globe drawn by `transform` as `camera` is about to draw it.
    static void FillWillRenderInfo(Bodies::BaseBody::WillRenderInfo& info, const Engine::Transform& transform,
                                   const Engine::Camera& camera);

    void RegenerateLightingLut();
    void RegenerateShadowLut();
    // The shadow of shadowObject in the light of lightObject on this body, on every material that
    // exists ("SHADOW_1" off when it casts none).
    void WriteShadows(const SolarObject& shadowObject, const SolarObject& lightObject,
                      std::span<Engine::Material* const> materials);
    static void DisableShadows(std::span<Engine::Material* const> materials);

    // Set on the template.
    float Power = 3;
    float Density = 10;
    Engine::Color RimColor{0, 0, 0, 0};
    Engine::Gradient lightingColor;
    Engine::Gradient shadowColor;

    std::unique_ptr<Engine::Texture2D> shadowLut;
    std::unique_ptr<Engine::Texture2D> lightingLut;
    Bodies::BaseBody::WillRenderInfo info;
};

}  // namespace Tarq::Sky
