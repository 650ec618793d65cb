/*
 * Generates a belt of asteroids from a seed and draws them as quads, grouped by texture.
 * Regenerate() sorts the asteroids into groups, and BuildMeshes() packs each group into one or
 * more meshes, each held by a model. The meshes store orbit parameters instead of finished
 * positions, so later frames pass a new age to the group materials without rebuilding geometry.
 * Each update refreshes a group's material before its models, because the models take the material
 * from the group.
 */
#include "render/effects/Belt.h"

#include <algorithm>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "render/effects/EffectShaders.h"
#include "resources/helpers/ProceduralMesh.h"

namespace Tarq::Sky::Wexa {

using EngineLib::ProceduralMesh;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

const Engine::Texture* TextureOf(const std::optional<SpriteRect>& sprite) {
    return sprite ? sprite->texture : nullptr;
}

}  // namespace

void Belt::Update() {
    Age += Engine::Time::deltaTime() * TimeScale;
    UpdateState();
}

void Belt::UpdateState() {
    // The first build happens even with AutoRegenerate off; after that, a dirty mesh waits until
    // the setting is on.
    if (meshDirty && (AutoRegenerate || !meshGenerated)) Regenerate();
    for (BeltGroup* group : _groups) {
        if (group == nullptr) continue;
        UpdateGroupMaterial(*group);
        group->ManualUpdate();
    }
}

// Runs under a fixed seed, so equal settings give an equal belt. The random draws are consumed in
// sequence: adding, removing or reordering one changes every asteroid that follows. Without
// variants the result is empty.
std::vector<BeltAsteroid> Belt::Generate() const {
    std::vector<BeltAsteroid> asteroids;
    Helper::ExecuteInRandomSeed(Seed, [&] {
        const int32_t variants = static_cast<int32_t>(AsteroidVariants.size());
        for (int32_t i = 0; i < AsteroidCount; ++i) {
            if (variants == 0) continue;
            const BeltAsteroidVariant& variant = AsteroidVariants[Engine::Random::Range(0, variants)];
            BeltAsteroid a;
            a.MainTex = variant.MainTex;
            a.HeightTex = variant.HeightTex;
            const float t = std::clamp(Engine::Random::Range(0.0f, 1.0f), 0.0f, 1.0f);
            a.Radius = Engine::Random::Range(AsteroidRadiusMin, AsteroidRadiusMax);
            a.Height = Engine::Random::Range(-Thickness, Thickness);
            a.Angle = Engine::Random::Range(0.0f, 2 * Pi);
            a.Spin = Engine::Random::Range(-AsteroidSpin, AsteroidSpin);
            a.OrbitAngle = Engine::Random::Range(0.0f, 2 * Pi);
            // Distance and speed share the same t, so speed depends on distance alone. With radii
            // 10 and 30, t = 0.25 gives distance 15 and a speed a quarter of the way from
            // InnerSpeed to OuterSpeed.
            a.OrbitDistance = InnerRadius + (OuterRadius - InnerRadius) * t;
            a.OrbitSpeed = InnerSpeed + (OuterSpeed - InnerSpeed) * t;
            asteroids.push_back(a);
        }
    });
    return asteroids;
}

// Discards all groups and builds new ones, so pointers to earlier groups or models must not be
// kept across this call.
void Belt::Regenerate() {
    meshDirty = false;
    meshGenerated = true;
    for (BeltGroup* group : _groups)
        if (group != nullptr) Helper::Destroy(&group->gameObject());
    _groups.clear();

    const std::vector<BeltAsteroid> asteroids = Generate();
    // Walking backwards puts the asteroid generated last at the front of its group, and so first
    // in the mesh.
    for (auto it = asteroids.rbegin(); it != asteroids.rend(); ++it) {
        const Engine::Texture* main = TextureOf(it->MainTex);
        const Engine::Texture* height = TextureOf(it->HeightTex);
        // Groups are matched by texture address and not by sprite rectangle, so different sprites
        // cut from one pair of textures share a group and its material.
        auto found = std::find_if(_groups.begin(), _groups.end(), [&](const BeltGroup* g) {
            return g->mainTex == main && g->heightTex == height;
        });
        BeltGroup* group = found != _groups.end() ? *found : nullptr;
        if (group == nullptr) {
            group = &BeltGroup::Create(*this);
            group->mainTex = main;
            group->heightTex = height;
            _groups.push_back(group);
        }
        group->asteroids.push_back(*it);
    }
    for (BeltGroup* group : _groups) BuildMeshes(*group);
}

// Works through the static buffer of ProceduralMesh, which is cleared first. One group must be
// finished, down to the last Pop(), before another begins.
void Belt::BuildMeshes(BeltGroup& group) {
    ProceduralMesh::Clear();
    float r = 0, h = 0;
    for (const BeltAsteroid& a : group.asteroids) {
        // The position slot carries orbit angle, distance and speed, the same for all four
        // vertices of a quad; the corners are told apart by the coordinates pushed below.
        ProceduralMesh::PushPosition(a.OrbitAngle, a.OrbitDistance, a.OrbitSpeed, 4);
        ProceduralMesh::PushColor(a.Color, 4);
        ProceduralMesh::PushQuadCorners(Helper::CalculateSpriteUV(a.MainTex ? &*a.MainTex : nullptr));
        // Dividing by pi turns the angle range of 0 to 2 pi into 0 to 2.
        ProceduralMesh::PushTangent(a.Angle / Pi, a.Spin / Pi, 0, 0, 4);
        ProceduralMesh::PushCoord2(a.Radius, a.Height, 4);
        // The reach from the centre is the orbit distance plus the asteroid's own radius: distance
        // 30 and radius 2 give 32.
        r = std::max(r, a.Radius + a.OrbitDistance);
        h = std::max(h, a.Radius + a.Height);
    }
    ProceduralMesh::SplitQuads();
    // One group may need several meshes; each Pop() takes one until nothing is left, and a model
    // is created for each index that has none.
    for (int j = 0; ProceduralMesh::Count() > 0; ++j) {
        std::unique_ptr<Engine::Mesh> mesh = ProceduralMesh::Pop();
        BeltModel* model = j < static_cast<int>(group.models.size()) ? group.models[j] : &BeltModel::Create(group);
        Engine::Bounds bounds;
        bounds.center = Engine::Vector3(0, 0, 0);
        bounds.extents = Engine::Vector3(r, h, r);
        // Bounds derived from the vertices would be meaningless, since those hold orbit data. The
        // same r serves x and z because an orbit runs all the way round.
        mesh->SetBounds(bounds);
        model->mesh = std::move(mesh);
    }
}

void Belt::UpdateGroupMaterial(BeltGroup& group) {
    // The material is made once per group. If that fails, the group is left without one and the
    // next update tries again.
    if (group.material == nullptr) {
        EffectShaders::Register();
        group.material = Helper::CreateTempMaterial(ShaderName);
        if (group.material == nullptr) return;
    }
    Engine::Material& m = *group.material;
    m.SetRenderQueue(static_cast<int>(renderQueue) + RenderQueueOffset);
    // The material only samples its textures; the engine's setter takes them mutable.
    m.SetTexture("_MainTex", const_cast<Engine::Texture*>(group.mainTex));
    m.SetTexture("_HeightTex", const_cast<Engine::Texture*>(group.heightTex));
    m.SetColor("_Color", Helper::Brighten(Color, Brightness));
    // Only the x scale is passed on, which describes the belt fully just when it is scaled evenly.
    m.SetFloat("_Scale", transform().lossyScale().x);
    m.SetFloat("_Age", Age);
    Helper::SetKeywords(&m, keywords);
}

BeltGroup& BeltGroup::Create(Belt& belt) {
    Engine::GameObject& object = Engine::GameObject::Create("Group", &belt.gameObject());
    object.SetLayer(belt.gameObject().layer());
    BeltGroup& group = object.AddComponent<BeltGroup>();
    group.belt = &belt;
    return group;
}

void BeltGroup::ManualUpdate() {
    for (BeltModel* model : models)
        if (model != nullptr) model->ManualUpdate();
}

// Adds the new model to the group's list itself, so callers must not add it again.
BeltModel& BeltModel::Create(BeltGroup& group) {
    Engine::GameObject& object = Engine::GameObject::Create("Model", &group.gameObject());
    object.SetLayer(group.gameObject().layer());
    BeltModel& model = object.AddComponent<BeltModel>();
    model.group = &group;
    group.models.push_back(&model);
    return model;
}

// Assigns mesh and material only when they differ from what is set. The model owns the mesh, and
// the filter receives a plain pointer to it.
void BeltModel::ManualUpdate() {
    if (meshFilter == nullptr) meshFilter = Helper::GetOrAddComponent<Engine::MeshFilter>(&gameObject());
    if (meshRenderer == nullptr) meshRenderer = Helper::GetOrAddComponent<Engine::MeshRenderer>(&gameObject());
    if (meshFilter->sharedMesh() != mesh.get()) meshFilter->SetSharedMesh(mesh.get());
    Engine::Material* material = group ? group->material.get() : nullptr;
    if (meshRenderer->sharedMaterial() != material) meshRenderer->SetSharedMaterial(material);
}

}  // namespace Tarq::Sky::Wexa
