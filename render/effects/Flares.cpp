/*
 * Draws lens flares from one mesh and one material shared by all cameras, so the material's
 * parameters are set again for each camera just before it draws. The host's signal creates a
 * record per camera, Update advances each record's fade once a frame, and OnWillRenderObject
 * combines that fade with the distance table. Items and baseBody must be set before Start, which
 * builds the mesh and subscribes to the host.
 */
#include "render/effects/Flares.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Physics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "render/effects/EffectShaders.h"
#include "resources/helpers/ProceduralMesh.h"

namespace Tarq::Sky {

using EngineLib::ProceduralMesh;

namespace {

// The engine's float comparison: within a millionth of the larger magnitude, or eight of the
// smallest float step near zero.
bool Approximately(float a, float b) {
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

}  // namespace

// Beyond the last row the result stays at 1, so a distance of 2e7 keeps that row's size 0.1 and
// opacity 0.15.
float Flares::VisibilityInfo::Part(float d) const {
    if (distance == prevDistance) return 0;
    const float t = (d - prevDistance) / (distance - prevDistance);
    return t < 0 ? 0 : std::min(t, 1.0f);
}

// Each row copies the one before it as its starting point, so rows must be in ascending distance.
// The first starts from zeros: at 2500, half way to 5000, the size is 0.15.
Flares::Flares() {
    // distance, opacity, size.
    static constexpr float table[][3] = {
        {5000, 0, 0.3f}, {7500, 0.08f, 0.3f}, {23500, 0.3f, 0.15f}, {936677, 0.2f, 0.1f}, {10000000, 0.15f, 0.1f}};
    for (const auto& row : table) {
        VisibilityInfo v;
        v.distance = row[0];
        v.opacity = row[1];
        v.size = row[2];
        if (!visibilityArray.empty()) {
            const VisibilityInfo& prev = visibilityArray.back();
            v.prevDistance = prev.distance;
            v.prevOpacity = prev.opacity;
            v.prevSize = prev.size;
        }
        visibilityArray.push_back(v);
    }
}

Flares::~Flares() = default;

void Flares::Start() {
    // The shader has to be registered before the material is created by its name.
    EffectShaders::Register();
    material = Helper::CreateTempMaterial(ShaderName);
    meshFilter = Helper::GetOrAddComponent<Engine::MeshFilter>(&gameObject());
    meshRenderer = Helper::GetOrAddComponent<Engine::MeshRenderer>(&gameObject());
    meshRenderer->SetSharedMaterial(material.get());
    // Needs the material and mesh filter made above; without them the texture or the mesh would
    // not be set.
    RegenerateMeshes();
    if (baseBody != nullptr)
        _willRender = baseBody->eventMainSurfaceWillRender.Subscribe(
            [this](const Bodies::BaseBody::WillRenderInfo& info) { OnMainSurfaceWillRender(info); });
}

// The handler captures `this`, so the subscription must end with the component.
void Flares::OnDestroy() { _willRender.reset(); }

void Flares::RegenerateMeshes() {
    float largest = 0;
    for (const FlareItem& item : items) largest = std::max(largest, item.size);
    // The builder's buffers are static; vertices left by another user would end up in this mesh.
    ProceduralMesh::Clear();
    for (const FlareItem& item : items) {
        // Sizes are stored relative to the largest, so 0.5 and 0.25 become 1 and 0.5; the guard
        // avoids dividing by zero when all are 0.
        ProceduralMesh::PushPosition(largest > 0 ? item.size / largest : 0, item.position, 0, 4);
        ProceduralMesh::PushColor(item.color, 4);
        ProceduralMesh::PushQuadCorners(Helper::CalculateSpriteUV(&item.sprite));
    }
    // The shader only samples the texture; the engine's setter takes it mutable.
    if (!items.empty() && material != nullptr)
        material->SetMainTexture(const_cast<Engine::Texture*>(items.back().sprite.texture));
    ProceduralMesh::SplitQuads();
    // The quads are placed on screen by the shader: the mesh is never culled.
    const float huge = std::numeric_limits<float>::max() / 2;
    while (ProceduralMesh::Count() > 0) {
        std::unique_ptr<Engine::Mesh> mesh = ProceduralMesh::Pop();
        mesh->SetBounds(Engine::Bounds{Engine::Vector3(0, 0, 0), Engine::Vector3(huge, huge, huge)});
        if (meshFilter != nullptr) meshFilter->SetMesh(std::move(mesh));
    }
}

void Flares::OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info) {
    auto found = cameras.find(info.cameraId);
    if (found == cameras.end()) {
        auto record = std::make_unique<RenderInfo>();
        // A new record starts hidden with target 0, so a Sun in view fades in from nothing.
        record->visibilityAnim.StartAnimation(0, 0, MathLib::Curve::NonLinear, 0);
        // The map points at heap records owned by the list, which stay in place when the list
        // grows.
        found = cameras.emplace(info.cameraId, record.get()).first;
        renderInfoList.push_back(std::move(record));
    }
    found->second->info = info;
}

void Flares::Update() {
    const float dt = Engine::Time::deltaTime();
    for (const auto& record : renderInfoList) record->visibilityAnim.Update(dt);
}

const Flares::VisibilityInfo& Flares::GetVisibilityInfoByDistance(float d) const {
    // The comparison is strict: 7500 picks the 23500 row, whose interpolation starts exactly at
    // 7500's values.
    for (const VisibilityInfo& v : visibilityArray)
        if (v.distance > d) return v;
    return visibilityArray.back();
}

void Flares::SetSunPosition(const Engine::Vector2& sun) {
    // Compares with the last written position, not the last seen one, so slow drift adds up until
    // it passes 1e-5 and is written.
    if (_lastSunPosition && (sun - *_lastSunPosition).sqrMagnitude() < 1e-10f) return;
    _lastSunPosition = sun;
    if (material) material->SetVector("_SunPosition", Engine::Vector4(sun.x, sun.y, 0, 0));
}

namespace {

// Writes the float when it differs from the last one written.
void WriteFloat(Engine::Material* material, const char* name, std::optional<float>& last, float value) {
    if (last && *last == value) return;
    last = value;
    if (material) material->SetFloat(name, value);
}

}  // namespace

void Flares::SetCameraAspect(float aspect) { WriteFloat(material.get(), "_CameraAspect", _lastCameraAspect, aspect); }
void Flares::SetAngle(float angle) { WriteFloat(material.get(), "_Angle", _lastAngle, angle); }
void Flares::SetSize(float size) { WriteFloat(material.get(), "_Size", _lastSize, size); }
void Flares::SetOpacity(float value) { WriteFloat(material.get(), "_Opacity", _lastOpacity, value); }

void Flares::OnWillRenderObject() {
    const Engine::Camera* c = Engine::Camera::current();
    if (c == nullptr) return;
    auto found = cameras.find(Bodies::BaseBody::WillRenderInfo::CameraIdOf(c));
    if (found == cameras.end()) {
        // Another camera's values may still be in the material, so opacity 0 has to be written
        // here.
        SetSize(DefaultSize);
        SetOpacity(0);
        return;
    }
    RenderInfo& record = *found->second;
    const Engine::Vector3 p = transform().position();
    const Engine::Vector3 e = c->position();
    const Engine::Vector3 v = c->WorldToViewportPoint(p);
    const Engine::Vector2 sun(2 * v.x - 1, 2 * v.y - 1);
    const float d = (e - p).magnitude();
    // The ray ends at the Sun: a collider beyond it does not stand in the line of sight.
    const bool visible = v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && !Engine::Physics::Raycast(e, p - e, d);

    // Written for a hidden Sun too, so flares still fading out keep following it.
    SetSunPosition(sun);
    SetCameraAspect(c->aspect());
    // The angle is turned by an eighth of a circle: a Sun at (0.5, 0.5) gives about 1.571. At the
    // centre there is no direction, so this camera's previous angle stays.
    if (sun.sqrMagnitude() >= 1e-10f) record.lastAngle = std::atan2(sun.y, sun.x) + 0.7853982f;
    SetAngle(record.lastAngle);

    const VisibilityInfo& entry = GetVisibilityInfoByDistance(d);
    const float size = entry.GetSize(d);
    const float tableOpacity = entry.GetOpacity(d);
    const float target = visible ? 1.0f : 0.0f;
    MathLib::AnimatedFloat& anim = record.visibilityAnim;
    // Starts only when the target changes; restarting on each draw would hold the fade at its
    // beginning. It sets out from the current value, so a Sun hidden midway through fading in does
    // not jump.
    if (!Approximately(target, anim.target)) anim.StartAnimation(target, anim.current, MathLib::Curve::Linear, FadeTime);
    SetSize(size);
    // At distance 15500 the table gives 0.19; a fade that has come down to 0.6 draws 0.114, while
    // immediate flares go straight to 0.
    SetOpacity(immediateFlares ? target * tableOpacity : tableOpacity * anim.current);
}

}  // namespace Tarq::Sky
