#pragma once
// Small pieces of sky mathematics shared by the sky objects, the information panel and the
// renderer. The equatorial frame here has y along the celestial north pole, right ascension 0 h
// along -x and 6 h along -z; world vectors are J2000 ecliptic, left-handed, y up. Main thread:
// the two coordinate conversions write shared scratch values.
#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Sky {

class SkyUtils {
public:
    static constexpr float ALTITUDE = 6300;
    static constexpr int16_t FACTOR = 16384;
    static constexpr float MAX_SCALE = 4;
    static constexpr float LARGE_SCALE = 6;
    static constexpr float Hour2Rad = 0.2617993950843811f;
    static constexpr float Rad2Hour = 3.819718599319458f;
    static constexpr double StarDistanceCoef = 5e7;  // scene units per parsec
    static constexpr double StarMaxDistance = 1e12;

    // Each value is the upper temperature bound of its class in kelvin.
    enum class SpectralType : int { O = 60000, B = 30000, A = 10000, F = 7500, G = 6000, K = 5000, M = 3500 };

    // Equatorial to world.
    static const MathLib::QuaternionD& ConjugateJ2000EquatorFrameRot();
    // Scratch values of the last conversions.
    static MathLib::Vector3D raDecToWorldVector;
    static Engine::Vector2 worldToRaDecVector;
    // 128 colours for B-V from -0.5 to 3.5.
    static const std::array<Engine::Color, 128>& ColorTableBV();

    // ra in hours, dec in degrees, to a unit world direction.
    static MathLib::Vector3D RaDecToWorld(float ra, float dec);
    // A world direction to (ra hours in (0, 24], dec degrees) as (x, y).
    static Engine::Vector2 WorldToRaDec(const MathLib::Vector3D& position);
    // Degrees in (-180, 180]: 0 at local north, 90 at east.
    static double Azimuth(const MathLib::Vector3D& position, const MathLib::QuaternionD& observerRot);
    // Degrees above the plane perpendicular to observerUp.
    static double Altitude(const MathLib::Vector3D& position, const MathLib::Vector3D& observerUp);
    static double Longitude(const MathLib::Vector3D& position, const MathLib::QuaternionD& planetLocalRotation);
    static double Latitude(const MathLib::Vector3D& position, const MathLib::QuaternionD& planetLocalRotation);
    static MathLib::Vector3D Polar(double alpha, double theta);

    // Apparent radius in pixels of a sphere.
    static float PixelSizeByRadius(double cameraHeight, double cameraTan, double radius, double distance);
    static float RadiusByPixelSize(float cameraHeight, double cameraTan, double distance, double pixelSize);
    // A disc of pixelSize diameter in that direction still touches the screen.
    static bool IsVisible(const MathLib::Vector3D& direction, const MathLib::QuaternionD& rotation, double tan,
                          double pixelSize);
    static float GetBigScaleKoef(float scale);
    static float GetSmallScaleKoef(float scale);
    static double Star3DDistance(double distanceInParsec);

    static uint8_t ColorIndexFromBV(float bv);
    static Engine::Color ColorFromBV(float bv);
    static float CalculateTemperatureByBV(float bv);
    static SpectralType SpectralTypeByBV(float bv);
    // Hue in degrees.
    static Engine::Color HSV2Color(float hue, float saturation, float value);
};

}  // namespace Tarq::Sky
