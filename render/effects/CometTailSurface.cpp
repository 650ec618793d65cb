/*
 * Lays out a comet's tail anew on each update and hands it to a line mesh. `Init` looks up the Sun
 * once; `Update` measures the comet's distance from it, hides the tail from one astronomical unit
 * outward, and otherwise takes the length from `TailLength`, which scales the result of
 * `ComaParameters` by fade, opacity and zoom. Without a body, Sun or tail mesh the sprite is still
 * updated and the tail is left alone.
 */
#include "render/effects/CometTailSurface.h"

#include <algorithm>
#include <cmath>

#include "framework/ServiceInitializer.h"
#include "math/MathEx.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/IBodyProvider.h"
#include "sky/IObjects.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Sky {

using MathLib::Vector3D;

namespace {

// One astronomical unit in Earth radii (the scene's unit).
constexpr double EarthRadiiPerAU = SolarObject::MaxCometTailDistance;

}  // namespace

CometTailSurface::Coma CometTailSurface::ComaParameters(double distance, float absMagnitude, float slope) {
    const float r = static_cast<float>(distance / EarthRadiiPerAU);
    const float m = absMagnitude + slope * std::log10(r);
    Coma coma;
    coma.diameter = (1 - std::pow(10.0f, -r)) * (1 - std::pow(10.0f, -2 * r)) *
                    std::pow(10.0f, m * (-0.0033f * m - 0.07f) + 3.25f) * 6.684587e-6f;
    const float law = (1 - std::pow(10.0f, -2 * r)) * (1 - std::pow(10.0f, -4 * r)) *
                      std::pow(10.0f, m * (-0.0075f * m - 0.19f) + 2.1f);
    // With magnitude 8.5 and slope 4, r = 0.5 gives m ≈ 7.3, `law` ≈ 1.84 and a tail of about
    // 0.0123 units.
    coma.tailLength = static_cast<double>(law) * 0.006684587064179629;
    return coma;
}

float CometTailSurface::TailLength(double d, float zoom) const {
    const double D = SolarObject::MaxCometTailDistance;
    if (!(d < D)) return 0;
    const Coma coma = ComaParameters(d, absMagnitude, slope);
    const float L = static_cast<float>(coma.tailLength * EarthRadiiPerAU);
    // A comet at the Sun's own position ends here with L = 0, before L is used as a divisor.
    if (!(L > 0)) return 0;
    const float w = std::max(static_cast<float>(coma.diameter * EarthRadiiPerAU), 0.025f * L);
    const float fade = static_cast<float>(MathLib::MathEx::RemapToRange(d, fadeDistanceKoef * D, D, 1.0, 0.0));
    const float length = fade * opacity() * (L - scaleDistanceKoef * w * w / (4 * L)) * zoom;
    return std::max(length, 0.0f);
}

void CometTailSurface::Init(Bodies::BaseBody* body) {
    SpriteSurface::Init(body);
    // Without the service `_sun` stays null and `Update` lays out no tail.
    if (auto* objects = ServiceInitializer::Instance<IObjects>()) _sun = objects->Sun();
}

void CometTailSurface::Update() {
    SpriteSurface::Update();
    if (baseBody == nullptr || baseBody->bodyObject == nullptr || _sun == nullptr || tail == nullptr) return;
    const Vector3D comet = baseBody->bodyObject->Position();
    const Vector3D s = comet - _sun->position;
    const double d = s.magnitude();
    const double D = SolarObject::MaxCometTailDistance;
    Engine::GameObject& tailObject = tail->gameObject();
    if ((d < D) != tailObject.activeSelf()) tailObject.SetActive(d < D);
    if (!(d < D)) return;

    float zoom = 1;
    if (const IViewer* viewer = SkyCoreBase::Viewer()) {
        const double maxFov = std::sin(viewer->MaxFOV() * MathLib::MathEx::Deg2Rad);
        zoom = maxFov != 0 ? static_cast<float>(std::sin(viewer->UniversalFieldOfView() * MathLib::MathEx::Deg2Rad) / maxFov)
                           : 0.0f;
    }
    // Straight away from the Sun (a rotation of the forward axis onto this direction is
    // undefined when they are opposite, so the direction is used as it is).
    const Vector3D away = d > 0 ? s / d : Vector3D(0, 0, 1);
    const Vector3D v = away * static_cast<double>(TailLength(d, zoom));
    // At least two points, so that n - 1 is not zero below. Point 0 is the far end and point n - 1
    // the comet itself.
    const int n = std::max(tailSigmentLength, 2);
    for (int k = 0; k < n; ++k) tailPath[k] = comet + v * (static_cast<double>(n - 1 - k) / (n - 1));
    tail->GenerateMesh(tailPath, 0, n, comet);
}

}  // namespace Tarq::Sky
