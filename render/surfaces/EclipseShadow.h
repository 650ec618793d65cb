#pragma once
// The shadow of a sphere (the occluder: the Moon on the Earth, the Earth on the Moon) cast by a
// spherical light (the Sun) on a receiving sphere, as the globe shaders read it: the point where
// the shadow axis is nearest the receiver, the axis direction, the shadow's outer radius there,
// the umbra radius and the penumbra's width, with their half-reciprocals that scale a distance
// from the axis into the shadow lookup texture.
//
// Geometry (all in the same scene frame, single precision as the shader sees it): the umbra cone
// narrows from the occluder with half-angle theta = asin((rL - rO) / dLO) and ends at its apex
// about rO / theta behind the occluder's centre; past the apex the same cone widens again into
// the antumbra. The penumbra cone opens from the inner tangent point P between light and occluder
// with half-angle phi = asin(rO / |P - O|).
//
// Every value handed to a shader is finite: the asin arguments are clamped to [-1, 1] (they pass 1
// when the occluder overlaps the light), the umbra radius vanishes at the apex and the penumbra
// width with it in degenerate placements, so both are floored before their reciprocals. A light and
// an occluder at one point cast no shadow.
#include <span>

#include "engine/math/Vector3.h"

namespace Engine {
class Material;
class Texture;
}  // namespace Engine

namespace Tarq::Sky {

struct EclipseShadow {
    // False when the occluder casts no shadow on the receiver (it is not nearer to the light than
    // the receiver, or it stands at the light's centre): "SHADOW_1" goes off, nothing else changes.
    bool on = false;
    Engine::Vector3 shadowPoint;    // "SP": on the shadow axis, level with the receiver
    Engine::Vector3 towardLight;    // "SPNormal": unit vector from the occluder toward the light
    float spDistance = 0;           // "SPDistance"
    float shadowSize = 0;           // "ShadowSize": the penumbra's outer radius at SP
    float penumbraSize = 0;         // "PenumbraSize": ShadowSize minus the umbra radius
    float umbraRadius = 0;          // at the receiver's near side; the antumbra's past the apex
    float umbraK = 0;               // "UmbraK" = 0.5 / umbra radius (floored)
    float penumbraK = 0;            // "PenumbraK" = 0.5 / penumbra size (floored)
    Engine::Vector3 receiver;       // "_ShadowSRPos"

    // receiver R with radius rR, light L with radius rL, occluder O with radius rO.
    static EclipseShadow Compute(const Engine::Vector3& receiverPosition, float receiverRadius,
                                 const Engine::Vector3& lightPosition, float lightRadius,
                                 const Engine::Vector3& occluderPosition, float occluderRadius);

    // Writes the parameters ("_Shadow1…", "_ShadowSRPos") and switches "SHADOW_1" on, on every
    // material that exists; when the shadow is off only switches "SHADOW_1" off.
    void Write(std::span<Engine::Material* const> materials, Engine::Texture* shadowLut) const;
    // "SHADOW_1" off on every material that exists.
    static void Disable(std::span<Engine::Material* const> materials);

    // The smallest radius taken for the umbra and the penumbra's width before their reciprocals,
    // as a fraction of the occluder's radius: at the apex the shader sees a sharp, finite edge.
    static constexpr float MinSizeFraction = 1e-4f;
};

}  // namespace Tarq::Sky
