#pragma once
// The small operations that the sky renderer's surfaces and effects share: temporary materials
// and textures, shader keyword sets, a renderer's material list, the atmosphere's Mie and
// Rayleigh parameters and its thickness at the horizon, safe reciprocals, child scene objects, a
// scoped random seed, frame-rate independent easing, matrices and colours. The editor-only parts
// of the original (hide flags, undo records) have no counterpart here: the recordUndo arguments
// are accepted and ignored. Main thread: the random generator is shared state.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace Tarq {

// The standard positions in the drawing order (the engine's); lower values are drawn first. A
// component with a queue setting adds its own offset to one of these.
enum class RenderQueue : int32_t {
    Background = Engine::RenderQueues::Background,    // 1000
    Geometry = Engine::RenderQueues::Geometry,        // 2000
    AlphaTest = Engine::RenderQueues::AlphaTest,      // 2450
    Transparent = Engine::RenderQueues::Transparent,  // 3000
    Overlay = Engine::RenderQueues::Overlay,          // 4000
};

// A picture inside a texture, as a sprite names it: the texture and the rectangle in pixels.
struct SpriteRect {
    const Engine::Texture* texture = nullptr;
    Engine::Rect rect;
};

class Helper {
public:
    // --- Temporary resources and materials.
    // A new material on the named shader; null (and "Failed to find shader: " + the name logged)
    // when no shader has that name.
    static std::unique_ptr<Engine::Material> CreateTempMaterial(const std::string& shaderName);
    static std::unique_ptr<Engine::Texture2D> CreateTempTexture2D(int width, int height, Engine::TextureFormat format,
                                                                  bool mips, bool linear, bool recordUndo = false);
    static std::unique_ptr<Engine::Texture2D> CreateTexture2D(int width, int height, Engine::TextureFormat format,
                                                              bool mips, bool linear, bool recordUndo = false);

    // The material's keywords become exactly `keywords` (in that order) unless they already are,
    // position by position.
    static void SetKeywords(Engine::Material* material, const std::vector<std::string>& keywords);
    // Enables each of keywordsOn that is off, then disables each of keywordsOff that is on.
    static void SetKeywords(Engine::Material* material, const std::vector<std::string>& keywordsOn,
                            const std::vector<std::string>& keywordsOff);
    // Both missing: equal; one missing or other counts: not; else element by element.
    template <typename T>
    static bool ArraysEqual(const std::vector<T>* array, const std::vector<T>* set) {
        if (array == nullptr && set == nullptr) return true;
        if (array == nullptr || set == nullptr) return false;
        if (array->size() != set->size()) return false;
        for (size_t i = 0; i < array->size(); ++i)
            if (!((*array)[i] == (*set)[i])) return false;
        return true;
    }

    // The renderer's shared materials: the non-missing ones followed by `material`, unless it is
    // already there.
    static void AddMaterial(Engine::Renderer* renderer, Engine::Material* material);
    // The same, also dropping the materials on `material`'s shader.
    static void ReplaceMaterial(Engine::Renderer* renderer, Engine::Material* material);
    // Without `material` and without missing entries.
    static void RemoveMaterial(Engine::Renderer* renderer, Engine::Material* material);

    // "_Mie" = (-2c, 1 - c², 1 + c², (sharpness + 1) × 0.75 × strength), c = 1 - 10^-sharpness:
    // the Henyey–Greenstein phase function's terms for asymmetry c (Henyey & Greenstein, ApJ 93,
    // 70, 1941) and the scattering strength; in every material present, last to first.
    static void WriteMie(float sharpness, float strength, const std::vector<Engine::Material*>& materials);
    // "_Rayleigh" = strength in every material present, last to first.
    static void WriteRayleigh(float strength, const std::vector<Engine::Material*>& materials);

    // --- Scene objects and components.
    static Engine::GameObject& CreateGameObject(const std::string& name, Engine::GameObject* parent,
                                                bool recordUndo = false);
    static Engine::GameObject& CreateGameObject(const std::string& name, Engine::GameObject* parent,
                                                const Engine::Vector3& localPosition,
                                                const Engine::Quaternion& localRotation,
                                                const Engine::Vector3& localScale, bool recordUndo = false);
    // Null when the object is missing.
    template <typename T>
    static T* AddComponent(Engine::GameObject* object, bool recordUndo = false) {
        return object ? &object->AddComponent<T>() : nullptr;
    }
    template <typename T>
    static T* GetOrAddComponent(Engine::GameObject* object, bool recordUndo = false) {
        if (object == nullptr) return nullptr;
        if (T* existing = object->GetComponent<T>()) return existing;
        return &object->AddComponent<T>();
    }
    // Destroys the object (at the end of the frame) and answers null, for x = Destroy(x).
    static Engine::GameObject* Destroy(Engine::GameObject* object);
    template <typename T>
    static std::unique_ptr<T> Destroy(std::unique_ptr<T> owned) {
        owned.reset();
        return nullptr;
    }
    static void DestroyManaged(const std::function<void()>& action);
    // The component exists, is enabled and its object is active in the hierarchy.
    static bool Enabled(const Engine::Component* behaviour);
    // Seeds the engine's random generator with newSeed for the action, then puts back the state
    // it had, so that the draws outside go on as if the call had not happened.
    static void ExecuteInRandomSeed(int32_t newSeed, const std::function<void()>& action);

    // --- Numbers, vectors and colours.
    static float Divide(float a, float b) { return b == 0 ? 0 : a / b; }
    static Engine::Vector2 Divide2(float x, float y, float x2, float y2) { return {Divide(x, x2), Divide(y, y2)}; }
    // |v| below eight of the smallest positive float (the engine's epsilon): v is zero.
    static bool Zero(float v);
    static float Reciprocal(float v) { return Zero(v) ? 0 : 1 / v; }
    static Engine::Vector3 Reciprocal3(const Engine::Vector3& xyz) {
        return {Reciprocal(xyz.x), Reciprocal(xyz.y), Reciprocal(xyz.z)};
    }
    static float Acos(float v) { return v >= -1 && v <= 1 ? std::acos(v) : 0; }
    static float DistanceToHorizon(float radius, float distanceToCenter);
    // Half the chord of the sky sphere that touches the ground sphere, the viewer's distance to
    // the horizon (at most that), and from them the thicknesses of atmosphere seen toward the
    // ground and toward the sky at the horizon.
    static void CalculateAtmosphereThicknessAtHorizon(float groundRadius, float skyRadius, float distance,
                                                      float& groundThickness, float& skyThickness);
    // (longitude about y from +z toward +x, latitude from the x-z plane), radians.
    static Engine::Vector2 CartesianToPolar(const Engine::Vector3& xyz);
    static Engine::Vector2 CartesianToPolarUV(const Engine::Vector3& xyz);
    // (xMin / W, yMin / H, xMax / W, yMax / H); zero for no sprite or a zero divisor.
    static Engine::Vector4 CalculateSpriteUV(const SpriteRect* sprite);
    static Engine::Color Brighten(Engine::Color c, float brightness) {
        return {c.r * brightness, c.g * brightness, c.b * brightness, c.a};
    }
    static Engine::Color Premultiply(Engine::Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
    static Engine::Matrix4x4 Rotation(const Engine::Quaternion& q);
    static Engine::Matrix4x4 Translation(const Engine::Vector3& xyz);
    static Engine::Matrix4x4 Scaling(float s);
    static Engine::Matrix4x4 Scaling(const Engine::Vector3& xyz);
    // x' = x + yz.x·y + yz.y·z.
    static Engine::Matrix4x4 ShearingX(const Engine::Vector2& yz);
    // y' = xz.x·x + y + xz.y·z.
    static Engine::Matrix4x4 ShearingY(const Engine::Vector2& xz);
    // z' = xy.x·x + xy.y·y + z.
    static Engine::Matrix4x4 ShearingZ(const Engine::Vector2& xy);

    // --- Dampened motion: frame-rate independent easing toward a target.
    static float DampenFactor(float dampening, float elapsed) { return 1 - std::exp(-dampening * elapsed); }
    static float MoveTowards(float current, float target, float maxDelta);
    static float Dampen(float current, float target, float dampening, float elapsed, float minStep);
    static Engine::Quaternion MoveTowards(const Engine::Quaternion& current, const Engine::Quaternion& target,
                                          float maxDelta);
    static Engine::Quaternion Dampen(const Engine::Quaternion& current, const Engine::Quaternion& target,
                                     float dampening, float elapsed, float minStep);
    static Engine::Vector3 Dampen3(const Engine::Vector3& current, const Engine::Vector3& target, float dampening,
                                   float elapsed, float minStep);

private:
    // Degrees between two rotations; 0 when they (nearly) coincide.
    static float AngleDegrees(const Engine::Quaternion& a, const Engine::Quaternion& b);
};

}  // namespace Tarq
