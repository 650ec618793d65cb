/*
 * Converts between equatorial coordinates, world directions, observer angles, screen pixels and
 * star colours. RaDecToWorld and WorldToRaDec undo each other through one rotation and its
 * conjugate, and each overwrites a shared static vector on the way. Star colour runs from B-V to a
 * table index to a colour, while the spectral class is chosen from a temperature computed from the
 * same B-V.
 */
#include "sky/SkyUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Screen.h"
#include "math/AstroConstants.h"
#include "math/MathEx.h"

namespace Tarq::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
constexpr double Pi = std::numbers::pi;
constexpr double RadToDeg = 180.0 / Pi;

std::array<Engine::Color, 128> BuildColorTable() {
    struct Knot {
        int i;
        float r, g, b;
    };
    static const Knot knots[] = {
        {0, 0.602745f, 0.713725f, 1},   {5, 0.613529f, 0.721569f, 1},   {6, 0.635490f, 0.737255f, 1},
        {11, 0.713333f, 0.799347f, 1},  {16, 0.798196f, 0.858824f, 1},  {21, 0.868627f, 0.905882f, 1},
        {26, 0.948627f, 0.960784f, 1},  {29, 0.996078f, 0.996078f, 1},  {30, 1, 1, 1},
        {41, 1, 0.996078f, 0.992157f},  {68, 1, 0.862745f, 0.705882f},  {87, 1, 0.784319f, 0.517647f},
        {127, 1, 0.772549f, 0.647059f},
    };
    std::array<Engine::Color, 128> table{};
    for (size_t k = 0; k + 1 < std::size(knots); ++k) {
        const Knot& a = knots[k];
        const Knot& b = knots[k + 1];
        // The upper bound is inclusive so that row 127 gets written; inner knots are written twice
        // with the same colour.
        for (int i = a.i; i <= b.i; ++i) {
            float t = static_cast<float>(i - a.i) / static_cast<float>(b.i - a.i);
            table[i] = Engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
        }
    }
    return table;
}
}  // namespace

Vector3D SkyUtils::raDecToWorldVector;
Engine::Vector2 SkyUtils::worldToRaDecVector;

const QuaternionD& SkyUtils::ConjugateJ2000EquatorFrameRot() {
    // Computed on the first call rather than during static initialisation, whose order across
    // source files is not defined.
    static const QuaternionD q = QuaternionD::Conjugate(Astronomy::AstroConstants::J2000EquatorFrameRotD);
    return q;
}

const std::array<Engine::Color, 128>& SkyUtils::ColorTableBV() {
    static const std::array<Engine::Color, 128> table = BuildColorTable();
    return table;
}

Vector3D SkyUtils::RaDecToWorld(float ra, float dec) {
    // theta is the angle from the north pole: dec 90 gives 0, dec 0 gives Pi/2 and dec -90 gives
    // Pi.
    double theta = (1.0 - static_cast<double>(dec) / 90.0) * Pi / 2;
    double alpha = static_cast<double>(ra) / 24.0 * 2 * Pi;
    // Kept in the equatorial frame; the stored vector is the one before the rotation to world
    // axes.
    raDecToWorldVector = Vector3D(-std::sin(theta) * std::cos(alpha), std::cos(theta), -std::sin(theta) * std::sin(alpha));
    return ConjugateJ2000EquatorFrameRot() * raDecToWorldVector;
}

Engine::Vector2 SkyUtils::WorldToRaDec(const Vector3D& position) {
    Vector3D v = Astronomy::AstroConstants::J2000EquatorFrameRotD * position;
    // For right ascension alpha the atan2 yields Pi/2 - alpha, so a becomes -alpha, wrapped into
    // one turn. At 6 h a is 270 degrees, and 24 - 270/15 = 6; at 0 h a is 0, which gives 24.
    double a = std::atan2(-v.x, -v.z) - Pi / 2;
    if (a < 0) a += 2 * Pi;
    double ra = (24.0 - a * RadToDeg / 15.0);
    double p = std::atan2(std::sqrt(v.x * v.x + v.z * v.z), v.y);
    // On the north axis itself (p = 0) the same formula gives 90 degrees.
    double dec = (Pi / 2 - p) * RadToDeg;
    worldToRaDecVector = Engine::Vector2(static_cast<float>(ra), static_cast<float>(dec));
    return worldToRaDecVector;
}

double SkyUtils::Azimuth(const Vector3D& position, const QuaternionD& observerRot) {
    Vector3D v = QuaternionD::Inverse(observerRot) * position;
    return std::atan2(v.x, v.z) * RadToDeg;
}

double SkyUtils::Altitude(const Vector3D& position, const Vector3D& observerUp) {
    return 90.0 - Vector3D::Angle(position, observerUp) * RadToDeg;
}

double SkyUtils::Longitude(const Vector3D& position, const QuaternionD& planetLocalRotation) {
    Vector3D v = QuaternionD::Inverse(planetLocalRotation) * position;
    return std::atan2(v.z, v.x) * RadToDeg;
}

double SkyUtils::Latitude(const Vector3D& position, const QuaternionD& planetLocalRotation) {
    // The inverse rotation brings the point into the planet's own axes. Normalising is required
    // because y is the sine of the latitude only at unit length.
    Vector3D v = (QuaternionD::Inverse(planetLocalRotation) * position).normalized();
    return std::asin(v.y) * RadToDeg;
}

// Both angles are in radians: theta rises from the xz plane and alpha turns from +z towards -x.
// The result has unit length.
Vector3D SkyUtils::Polar(double alpha, double theta) {
    return {-std::cos(theta) * std::sin(alpha), std::sin(theta), std::cos(alpha) * std::cos(theta)};
}

float SkyUtils::PixelSizeByRadius(double cameraHeight, double cameraTan, double radius, double distance) {
    return static_cast<float>(radius / distance * cameraHeight / cameraTan);
}

float SkyUtils::RadiusByPixelSize(float cameraHeight, double cameraTan, double distance, double pixelSize) {
    return static_cast<float>(cameraTan * pixelSize / cameraHeight * distance);
}

bool SkyUtils::IsVisible(const Vector3D& direction, const QuaternionD& rotation, double tan, double pixelSize) {
    Vector3D p = MathLib::MathEx::WorldToScreenCenteredPoint(direction, rotation, tan);
    // Without this return a direction behind the camera would be judged by x and y alone.
    if (p.z <= 0) return false;
    double halfWidth = Engine::Screen::width() / 2.0, halfHeight = Engine::Screen::height() / 2.0;
    return std::fabs(p.x) - halfWidth < pixelSize / 2 && std::fabs(p.y) - halfHeight < pixelSize / 2;
}

// Ramps from 0 at scale 4 to 1 at scale 6, starting where GetSmallScaleKoef has reached its full
// value.
float SkyUtils::GetBigScaleKoef(float scale) { return std::clamp((scale - 4.0f) * 0.5f, 0.0f, 1.0f); }

float SkyUtils::GetSmallScaleKoef(float scale) { return std::clamp(scale * 0.25f, 0.0f, 1.0f); }

double SkyUtils::Star3DDistance(double distanceInParsec) {
    // Zero goes to the far limit instead of the origin. Other distances meet the same limit at
    // 1e12 / 5e7 = 20000 parsecs.
    if (distanceInParsec == 0) return StarMaxDistance;
    return std::min(distanceInParsec * StarDistanceCoef, StarMaxDistance);
}

uint8_t SkyUtils::ColorIndexFromBV(float bv) {
    float index = (bv + 0.5f) * 127.0f * 0.25f;
    // Clamping comes before the cast because converting an out-of-range float to uint8_t is
    // undefined. The fraction is dropped: 0.65 gives 36.51 and so row 36.
    return static_cast<uint8_t>(std::clamp(index, 0.0f, 127.0f));
}

Engine::Color SkyUtils::ColorFromBV(float bv) { return ColorTableBV()[ColorIndexFromBV(bv)]; }

float SkyUtils::CalculateTemperatureByBV(float bv) {
    float b = bv;
    // The polynomial gives the base-10 logarithm of the temperature; B-V 0 leaves 3.979145, about
    // 9530 K.
    float poly = 3.979145f - 0.65449923f * b + 1.74069f * b * b - 4.6088152f * b * b * b +
                 6.7925997f * b * b * b * b - 5.3969097f * b * b * b * b * b + 2.1929703f * b * b * b * b * b * b -
                 0.35949573f * b * b * b * b * b * b * b;
    // Halves go to the even integer (the default rounding mode).
    return std::nearbyint(std::pow(10.0f, poly));
}

SkyUtils::SpectralType SkyUtils::SpectralTypeByBV(float bv) {
    float T = CalculateTemperatureByBV(bv);
    // Tests run from cool to hot with strict bounds, so the order matters and exactly 3500 K is
    // already K.
    if (T < 3500) return SpectralType::M;
    if (T < 5000) return SpectralType::K;
    if (T < 6000) return SpectralType::G;
    if (T < 7500) return SpectralType::F;
    if (T < 10000) return SpectralType::A;
    if (T < 30000) return SpectralType::B;
    return SpectralType::O;
}

Engine::Color SkyUtils::HSV2Color(float hue, float saturation, float value) {
    float v = value, s = saturation;
    if (s == 0) return Engine::Color(v, v, v, v);
    // The hue must lie from 0 up to, but not including, 360, since nothing wraps it. Hue 330 gives
    // 5.5: sextant 5 and f = 0.5.
    int sextant = static_cast<int>(std::floor(hue / 60.0f));
    float f = hue / 60.0f - static_cast<float>(sextant);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sextant) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

}  // namespace Tarq::Sky
