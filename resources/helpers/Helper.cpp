/*
 * A set of independent helpers for rendering code: creating materials, textures and game objects,
 * editing a renderer's material list, writing scattering parameters, and small geometry and
 * smoothing functions. They keep no state between calls. The material list functions build a new
 * list and assign it whole. The smoothing functions turn the remaining gap and the elapsed time
 * into a step limit, then move by at most that much, so they do not overshoot the target.
 */
#include "resources/helpers/Helper.h"

#include <algorithm>
#include <limits>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace Tarq {

using Engine::Material;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// An unknown shader name is logged and yields null, so callers must check the result before using
// it.
std::unique_ptr<Material> Helper::CreateTempMaterial(const std::string& shaderName) {
    const Engine::Shader* shader = Engine::Shader::Find(shaderName);
    if (shader == nullptr) {
        Engine::Log::Error("Failed to find shader: " + shaderName);
        return nullptr;
    }
    return std::make_unique<Material>(shader);
}

std::unique_ptr<Engine::Texture2D> Helper::CreateTempTexture2D(int width, int height, Engine::TextureFormat format,
                                                               bool mips, bool linear, bool recordUndo) {
    return CreateTexture2D(width, height, format, mips, linear, recordUndo);
}

std::unique_ptr<Engine::Texture2D> Helper::CreateTexture2D(int width, int height, Engine::TextureFormat format,
                                                           bool mips, bool linear, bool) {
    return std::make_unique<Engine::Texture2D>(width, height, format, mips, linear);
}

void Helper::SetKeywords(Material* material, const std::vector<std::string>& keywords) {
    if (material == nullptr) return;
    // Compares first, so that a material whose keywords already match is not written again.
    // Otherwise the given list replaces the old one whole.
    if (!ArraysEqual(&material->shaderKeywords(), &keywords)) material->SetShaderKeywords(keywords);
}

// Changes only the named keywords and leaves others as they are. The off list is applied second,
// so a keyword in both lists ends up disabled.
void Helper::SetKeywords(Material* material, const std::vector<std::string>& keywordsOn,
                         const std::vector<std::string>& keywordsOff) {
    if (material == nullptr) return;
    for (const auto& k : keywordsOn)
        if (!material->IsKeywordEnabled(k)) material->EnableKeyword(k);
    for (const auto& k : keywordsOff)
        if (material->IsKeywordEnabled(k)) material->DisableKeyword(k);
}

namespace {

// The renderer's shared materials that are present and pass the filter, then `material`.
void RebuildMaterials(Engine::Renderer* renderer, Material* material, bool keep(const Material*, const Material*)) {
    // Collected in a separate list because the renderer's own list is being read; the new material
    // goes last and empty slots disappear.
    std::vector<Material*> list;
    for (Material* m : renderer->sharedMaterials())
        if (m != nullptr && keep(m, material)) list.push_back(m);
    list.push_back(material);
    renderer->SetSharedMaterials(std::move(list));
}

bool Contains(const Engine::Renderer* renderer, const Material* material) {
    const auto& list = renderer->sharedMaterials();
    return std::find(list.begin(), list.end(), material) != list.end();
}

}  // namespace

// Adding a material the renderer already has changes nothing, so repeated calls do not stack
// duplicates.
void Helper::AddMaterial(Engine::Renderer* renderer, Material* material) {
    if (renderer == nullptr || material == nullptr || Contains(renderer, material)) return;
    RebuildMaterials(renderer, material, [](const Material*, const Material*) { return true; });
}

// Removes the materials that share the new one's shader before appending it. If this very material
// is already in the list, nothing is touched, including others with the same shader.
void Helper::ReplaceMaterial(Engine::Renderer* renderer, Material* material) {
    if (renderer == nullptr || material == nullptr || Contains(renderer, material)) return;
    RebuildMaterials(renderer, material,
                     [](const Material* m, const Material* added) { return m->shader() != added->shader(); });
}

// Drops every occurrence of the material and any empty slots. The list is assigned even when
// nothing was removed.
void Helper::RemoveMaterial(Engine::Renderer* renderer, Material* material) {
    if (renderer == nullptr) return;
    std::vector<Material*> list;
    for (Material* m : renderer->sharedMaterials())
        if (m != nullptr && m != material) list.push_back(m);
    renderer->SetSharedMaterials(std::move(list));
}

void Helper::WriteMie(float sharpness, float strength, const std::vector<Material*>& materials) {
    // Maps sharpness to a value that nears 1 as sharpness grows: 0 gives 0, 1 gives 0.9, 2 gives
    // 0.99. For sharpness 1 and strength 1 the vector is (-1.8, 0.19, 1.81, 1.5).
    const float c = 1 - std::pow(10.0f, -sharpness);
    const Engine::Vector4 mie(-2 * c, 1 - c * c, 1 + c * c, (sharpness + 1) * 0.75f * strength);
    for (auto it = materials.rbegin(); it != materials.rend(); ++it)
        if (*it != nullptr) (*it)->SetVector("_Mie", mie);
}

void Helper::WriteRayleigh(float strength, const std::vector<Material*>& materials) {
    for (auto it = materials.rbegin(); it != materials.rend(); ++it)
        if (*it != nullptr) (*it)->SetFloat("_Rayleigh", strength);
}

Engine::GameObject& Helper::CreateGameObject(const std::string& name, Engine::GameObject* parent, bool recordUndo) {
    return CreateGameObject(name, parent, Vector3(), Quaternion::identity(), Vector3(1, 1, 1), recordUndo);
}

Engine::GameObject& Helper::CreateGameObject(const std::string& name, Engine::GameObject* parent,
                                             const Vector3& localPosition, const Quaternion& localRotation,
                                             const Vector3& localScale, bool) {
    Engine::GameObject& object = Engine::GameObject::Create(name, parent);
    object.transform().SetLocalPosition(localPosition);
    object.transform().SetLocalRotation(localRotation);
    object.transform().SetLocalScale(localScale);
    return object;
}

// The null result lets a caller destroy an object and clear its pointer in one assignment.
Engine::GameObject* Helper::Destroy(Engine::GameObject* object) {
    if (object != nullptr) Engine::GameObject::Destroy(object);
    return nullptr;
}

void Helper::DestroyManaged(const std::function<void()>& action) {
    if (action) action();
}

bool Helper::Enabled(const Engine::Component* behaviour) {
    // The order matters: gameObject() is reached only once the component is known to exist and to
    // have one. An enabled component under an inactive object counts as not enabled.
    return behaviour != nullptr && behaviour->hasGameObject() && behaviour->enabled() &&
           behaviour->gameObject().activeInHierarchy();
}

void Helper::ExecuteInRandomSeed(int32_t newSeed, const std::function<void()>& action) {
    // The generator's state is shared, so it is saved and put back; random numbers drawn after the
    // call continue as if the action had drawn none.
    const Engine::Random::State saved = Engine::Random::state();
    Engine::Random::InitState(newSeed);
    if (action) action();
    Engine::Random::SetState(saved);
}

bool Helper::Zero(float v) {
    const float epsilon = std::numeric_limits<float>::denorm_min();
    // The relative term is smaller than |v| for any non-zero value, so only the absolute term
    // decides: just magnitudes below eight of the smallest denormal floats count as zero.
    return std::fabs(v) < std::max(1e-6f * std::fabs(v), 8 * epsilon);
}

// Length of the tangent from a point to the sphere, by Pythagoras: radius 3 seen from distance 5
// gives 4. On or inside the sphere the result is 0, which also keeps the root's argument positive.
float Helper::DistanceToHorizon(float radius, float distanceToCenter) {
    return radius < distanceToCenter ? std::sqrt(distanceToCenter * distanceToCenter - radius * radius) : 0;
}

void Helper::CalculateAtmosphereThicknessAtHorizon(float groundRadius, float skyRadius, float distance,
                                                   float& groundThickness, float& skyThickness) {
    const float ratio = skyRadius == 0 ? 0 : groundRadius / skyRadius;
    // Half the chord that a line touching the ground cuts through the sky sphere: ground 3 and sky
    // 5 give a ratio of 0.6 and a = 4.
    const float a = skyRadius * std::sin(std::acos(ratio));
    // Capped at a, so distance beyond the sky sphere adds no thickness. With radii 3 and 5, a
    // viewer on the ground has h = 0 and gets 2 (the vertical depth) and 4; one at distance 5 or
    // more gets 4 and 8.
    const float h = std::min(DistanceToHorizon(groundRadius, distance), a);
    groundThickness = std::max(h, skyRadius - groundRadius);
    skyThickness = a + h;
}

// Returns radians: x is the angle about the y axis, 0 along +z and positive towards +x; y is the
// elevation above the x-z plane. The vector need not be unit length, but must not be zero.
Vector2 Helper::CartesianToPolar(const Vector3& xyz) {
    return {std::atan2(xyz.x, xyz.z), std::asin(xyz.y / xyz.magnitude())};
}

Vector2 Helper::CartesianToPolarUV(const Vector3& xyz) {
    const Vector2 polar = CartesianToPolar(xyz);
    // The negative divisor makes u fall as the angle grows: +z gives 0.5 and +x gives 0.25. Taking
    // the fraction wraps the seam, so -z, at half a turn, lands on 0.
    const float turns = polar.x / (-2 * std::numbers::pi_v<float>) + 0.5f;
    const float u = std::clamp(turns - std::floor(turns), 0.0f, 1.0f);
    return {u, polar.y / std::numbers::pi_v<float> + 0.5f};
}

// Puts the rectangle's lower corner in the first two components and the upper corner in the last
// two. A missing sprite or texture returns a default vector before any size is read.
Engine::Vector4 Helper::CalculateSpriteUV(const SpriteRect* sprite) {
    if (sprite == nullptr || sprite->texture == nullptr) return {};
    const auto w = static_cast<float>(sprite->texture->width()), h = static_cast<float>(sprite->texture->height());
    const Vector2 lo = Divide2(sprite->rect.xMin(), sprite->rect.yMin(), w, h);
    const Vector2 hi = Divide2(sprite->rect.xMax(), sprite->rect.yMax(), w, h);
    return {lo.x, lo.y, hi.x, hi.y};
}

Matrix4x4 Helper::Rotation(const Quaternion& q) { return Matrix4x4::TRS(Vector3(), q, Vector3(1, 1, 1)); }

Matrix4x4 Helper::Translation(const Vector3& xyz) { return Matrix4x4::Translate(xyz); }

Matrix4x4 Helper::Scaling(float s) { return Matrix4x4::Scale(Vector3(s, s, s)); }

Matrix4x4 Helper::Scaling(const Vector3& xyz) { return Matrix4x4::Scale(xyz); }

// Read as row and column, x gains yz.x times y plus yz.y times z, while y and z stay unchanged.
// The other two shears do the same for their own axis.
Matrix4x4 Helper::ShearingX(const Vector2& yz) {
    Matrix4x4 m = Matrix4x4::identity();
    m(0, 1) = yz.x;
    m(0, 2) = yz.y;
    return m;
}

Matrix4x4 Helper::ShearingY(const Vector2& xz) {
    Matrix4x4 m = Matrix4x4::identity();
    m(1, 0) = xz.x;
    m(1, 2) = xz.y;
    return m;
}

Matrix4x4 Helper::ShearingZ(const Vector2& xy) {
    Matrix4x4 m = Matrix4x4::identity();
    m(2, 0) = xy.x;
    m(2, 1) = xy.y;
    return m;
}

// Expects a maxDelta of 0 or more. From 0 towards 10 by 3 gives 3; from 9 it stops at 10.
float Helper::MoveTowards(float current, float target, float maxDelta) {
    return current < target ? std::min(target, current + maxDelta) : std::max(target, current - maxDelta);
}

float Helper::Dampen(float current, float target, float dampening, float elapsed, float minStep) {
    // The step is a share of the remaining gap plus a constant rate of minStep units per second.
    // The share shrinks with the gap, so the constant part is what closes the last stretch.
    return MoveTowards(current, target,
                       elapsed * minStep + std::fabs(target - current) * DampenFactor(dampening, elapsed));
}

float Helper::AngleDegrees(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    const float dot = std::fabs(Quaternion::Dot(a, b));
    // Near-equal rotations count as equal; the threshold corresponds to about 0.16 degrees.
    if (dot > 0.999999f) return 0;
    return 2 * std::acos(std::min(dot, 1.0f)) * 180 / std::numbers::pi_v<float>;
}

Quaternion Helper::MoveTowards(const Quaternion& current, const Quaternion& target, float maxDelta) {
    const float angle = AngleDegrees(current, target);
    // Turns the degree limit into a fraction of the whole arc: 15 of 60 degrees gives 0.25. An
    // angle of 0 is handled apart to avoid dividing by it.
    const float t = angle == 0 ? 0 : std::clamp(maxDelta / angle, 0.0f, 1.0f);
    return Quaternion::Slerp(current, target, t);
}

Quaternion Helper::Dampen(const Quaternion& current, const Quaternion& target, float dampening, float elapsed,
                          float minStep) {
    return MoveTowards(current, target,
                       elapsed * minStep + DampenFactor(dampening, elapsed) * AngleDegrees(current, target));
}

Vector3 Helper::Dampen3(const Vector3& current, const Vector3& target, float dampening, float elapsed,
                        float minStep) {
    const Vector3 delta = target - current;
    const float distance = delta.magnitude();
    // Leaves early so that the division by distance below is defined.
    if (distance == 0) return target;
    const float step = elapsed * minStep + distance * DampenFactor(dampening, elapsed);
    // Returns the target itself once the step covers the gap, which avoids overshoot and rounding.
    if (step >= distance) return target;
    return current + delta * (step / distance);
}

}  // namespace Tarq
