// Phase and apparent magnitude of solar objects.
#include <cmath>
#include <limits>
#include <numbers>

#include "math/TimeUtils.h"
#include "sky/INavigator.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
constexpr double AU = 23481.065876628472;  // Earth radii
}

// Angle at the body between the directions to the origin of the heliocentric frame and to the
// navigator's centre, from 0 (fully lit) to pi (night side). The first argument is ignored, so
// null is fine.
double SolarObject::UnsignedPhaseAngle(const SkyObject*, double JD, const INavigator& navigator) {
    const Vector3D a = GetPosition(JD, navigator.Center(JD));
    const Vector3D h = GetPosition(JD, Vector3D::zero);
    return Vector3D::Angle(-h, -a);
}

// Unlike UnsignedPhaseAngle, this measures from the observer's own position and takes the sign
// from the y component of the cross product, so mirrored places across the Sun-body line give
// opposite values.
double SolarObject::PhaseAngle(const SkyObject* sun, double JD, const INavigator& navigator) {
    const Vector3D c = navigator.Center(JD);
    const Vector3D p = GetPosition(JD, c);
    const Vector3D u = (const_cast<SkyObject*>(sun)->GetPosition(JD, c) - p).normalized();
    const Vector3D o = (navigator.Position(JD) - p).normalized();
    const double side = Vector3D::Dot(Vector3D::Cross(u, o), Vector3D(0, 1, 0));
    const double sign = side > 0 ? 1 : (side < 0 ? -1 : 0);
    return Vector3D::Angle(u, o) * sign;
}

double SolarObject::IlluminatedFraction(double angle) { return (std::cos(angle) + 1) / 2; }

double SolarObject::Illumination(const SkyObject* sun, double JD, const INavigator& navigator) {
    // For id 0, the Sun, `b` in CosChi would be zero and the quotient 0/0.
    if (id() == 0) return 0;
    return std::fabs(CosChi(sun, JD, navigator) + 1) / 2;
}

double SolarObject::CosChi(const SkyObject* sun, double JD, const INavigator& navigator) {
    const Vector3D c = navigator.Center(JD);
    const Vector3D s = const_cast<SkyObject*>(sun)->GetPosition(JD, c);
    const Vector3D V1 = (navigator.Position(JD) - s) / 0.0001569612305760477;
    const Vector3D V2 = (GetPosition(JD, c) - s) / 0.0001569612305760477;
    const double a = V1.sqrMagnitude(), b = V2.sqrMagnitude(), d = (V1 - V2).sqrMagnitude();
    // Law of cosines for the angle at the body. With the observer at 1 AU and the body at 1.5 AU
    // on the same side, (2.25 + 0.25 - 1) / (2 * 0.75) = 1, so Illumination gives 1. The divisor
    // common to V1 and V2 cancels here.
    return (b + d - a) / (2 * std::sqrt(b * d));
}

double SolarObject::PhaseAngleAtTransitTime(const SkyObject* sun, double JD, const INavigator& navigator) {
    const Vector3D v = QuaternionD::Inverse(navigator.PlanetLocalRotation(JD)) * navigator.Up(JD);
    const double longitude = std::atan2(v.z, v.x) * 57.29577951308232;
    const double d0 = TimeUtils::StartOfDay(JD);
    double t = SkyObjectCalculator::GetTransitTime(*this, navigator, longitude, d0, d0 + 1);
    // A transit time of 0 stands for none within this day; the Sun's culmination on the same day
    // then supplies the date.
    if (t == 0)
        t = SkyObjectCalculator::GetCulminationTime(*const_cast<SkyObject*>(sun), navigator, d0, d0 + 1, 1);
    return PhaseAngle(sun, t, navigator);
}

// Phase law of a diffusely reflecting sphere, for phi in [0, pi]: 1 at 0, 1/pi at a right angle, 0
// at pi.
double SolarObject::PhaseFunction(double phi) {
    const double c = std::cos(phi);
    return std::sqrt(1 - c * c) / std::numbers::pi + c * (1 - phi / std::numbers::pi);
}

float SolarObject::GetMagnitude(const SkyObject*, double JD, const INavigator& navigator) {
    const double delta2 = (navigator.Position(JD) - GetPosition(JD, navigator.Center(JD))).sqrMagnitude();
    const double r2 = GetPosition(JD, Vector3D::zero).sqrMagnitude();
    const double phi = UnsignedPhaseAngle(nullptr, JD, navigator);
    const double R = baseObject()->Radius() / AU;
    // Doubling both distances at the same phase divides the light by 16 and adds about 3.01
    // magnitudes. Zero albedo or a zero phase term makes the logarithm minus infinity, hence the
    // result plus infinity, which BaseValueForKey shows as "-".
    const double m =
        -26.73 - 2.5 * std::log10(2 * Albedo * R * R * PhaseFunction(phi) / (3 * (delta2 / (AU * AU)) * (r2 / (AU * AU))));
    return static_cast<float>(m);
}

}  // namespace Tarq::Sky
