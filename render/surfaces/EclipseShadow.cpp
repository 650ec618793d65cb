#include "render/surfaces/EclipseShadow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Material.h"

namespace Tarq::Sky {

namespace {

using Engine::Vector3;

// asin and tan of an angle given by its sine, the sine clamped to [-1, 1] and kept just short of
// 1 for the tangent, so that neither the angle nor its tangent leaves the finite numbers.
struct Angle {
    float radians;
    float tan;
    float cos;
};
Angle FromSine(float s) {
    constexpr float Limit = 1 - 1e-6f;
    s = std::clamp(s, -Limit, Limit);
    const float c = std::sqrt(1 - s * s);
    return {std::asin(s), s / c, c};
}

}  // namespace

EclipseShadow EclipseShadow::Compute(const Vector3& R, float rR, const Vector3& L, float rL, const Vector3& O,
                                     float rO) {
    EclipseShadow result;
    const float dLO = Vector3::Distance(L, O);
    const float dRO = Vector3::Distance(R, O);
    const float dRL = Vector3::Distance(L, R);
    if (dLO >= dRL || !(dLO > 0) || !std::isfinite(dLO)) return result;

    const Angle theta = FromSine((rL - rO) / dLO);
    // rO / theta stands for the umbra's length from the occluder's centre; past the apex the
    // absolute value gives the antumbra's radius.
    const float u = theta.radians == 0 ? rO : std::abs(rO / theta.radians - (dRO - rR)) * theta.tan;
    const Vector3 P = O + (L - O) * (rO / (rL + rO));
    const float dPO = Vector3::Distance(P, O);
    const Angle phi = FromSine(dPO > 0 ? rO / dPO : 1.0f);

    const Vector3 n = (O - L) / dLO;
    result.on = true;
    result.spDistance = Vector3::Distance(P, R) * phi.cos;
    result.shadowPoint = P + n * result.spDistance;
    result.towardLight = n * -1.0f;
    result.shadowSize = dRO * phi.tan + rO;
    result.penumbraSize = result.shadowSize - u;
    result.umbraRadius = u;
    const float floor = std::max(std::abs(rO) * MinSizeFraction, std::numeric_limits<float>::min());
    result.umbraK = 0.5f / std::max(u, floor);
    result.penumbraK = 0.5f / std::max(result.penumbraSize, floor);
    result.receiver = R;
    return result;
}

void EclipseShadow::Write(std::span<Engine::Material* const> materials, Engine::Texture* shadowLut) const {
    if (!on) {
        Disable(materials);
        return;
    }
    for (Engine::Material* m : materials) {
        if (m == nullptr) continue;
        m->SetTexture("_Shadow1Texture", shadowLut);
        m->SetVector("_Shadow1SP", Engine::Vector4(shadowPoint.x, shadowPoint.y, shadowPoint.z, 0));
        m->SetVector("_Shadow1SPNormal", Engine::Vector4(towardLight.x, towardLight.y, towardLight.z, 0));
        m->SetFloat("_Shadow1SPDistance", spDistance);
        m->SetFloat("_Shadow1ShadowSize", shadowSize);
        m->SetFloat("_Shadow1PenumbraSize", penumbraSize);
        m->SetFloat("_Shadow1UmbraK", umbraK);
        m->SetFloat("_Shadow1PenumbraK", penumbraK);
        m->SetVector("_ShadowSRPos", Engine::Vector4(receiver.x, receiver.y, receiver.z, 0));
        m->EnableKeyword("SHADOW_1");
    }
}

void EclipseShadow::Disable(std::span<Engine::Material* const> materials) {
    for (Engine::Material* m : materials)
        if (m != nullptr) m->DisableKeyword("SHADOW_1");
}

}  // namespace Tarq::Sky
