/*
 * Creates flare items from emitter templates and keeps them in a manager's list. On waking, the
 * manager prepares its texture and gathers the emitters at and below its object; an emitter's
 * CreateItem copies its template below itself, bakes random timing and size into the mesh and adds
 * the item to the manager. Emitters with the same manager share its material and item numbering,
 * so an emitter needs both a manager and a template before it can create anything.
 */
#include "render/surfaces/ProManager.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "resources/helpers/Helper.h"

namespace Tarq::Sky {

// --- ProEmmiter

float ProEmmiter::generateDuration() const { return Engine::Random::Range(durationMin, durationMax); }

// The three axes are drawn independently, each within its own range.
Engine::Quaternion ProEmmiter::generateRotation() const {
    const float x = Engine::Random::Range(rotationMin.x, rotationMax.x);
    const float y = Engine::Random::Range(rotationMin.y, rotationMax.y);
    const float z = Engine::Random::Range(rotationMin.z, rotationMax.z);
    return Engine::Quaternion::Euler(x, y, z);
}

Engine::Vector3 ProEmmiter::generateScale() const {
    const float x = Engine::Random::Range(scaleMin.x, scaleMax.x);
    const float y = Engine::Random::Range(scaleMin.y, scaleMax.y);
    const float z = Engine::Random::Range(scaleMin.z, scaleMax.z);
    return {x, y, z};
}

float ProEmmiter::delayTime() const { return Engine::Random::Range(delayMin, delayMax); }

float ProEmmiter::lifeTime() const { return Engine::Random::Range(lifeTimeMin, lifeTimeMax); }

void ProEmmiter::CreateItems() {
    // A failed CreateItem is not retried, so fewer than `count` items may result.
    for (int i = 0; i < count; ++i) CreateItem();
    currentLifeTime = lifeTime();
}

ProItem* ProEmmiter::CreateItem() {
    ProManager* m = manager.get();
    if (m == nullptr || prefab == nullptr) {
        Engine::Log::Error("ProEmmiter.CreateItem: " + gameObject().name() + " has no " +
                           (m == nullptr ? "manager" : "item template"));
        return nullptr;
    }
    // Taken before the item is added, so the first is 0. Numbering runs across all emitters of
    // this manager and stays unique as long as items are not removed from the list.
    const int index = static_cast<int>(m->items.size());
    Engine::GameObject* object = prefab->Instantiate(&gameObject());
    if (object == nullptr) return nullptr;
    object->SetLayer(gameObject().layer());
    Engine::Transform& t = object->transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    // One shared material lets the single SetColor in ProManager::Update recolour all these items.
    if (auto* renderer = object->GetComponent<Engine::Renderer>()) renderer->SetSharedMaterial(m->material);
    ProItem& item = object->AddComponent<ProItem>();

    // One scale and one duration serve the whole item, while the delay below is drawn anew for
    // each vertex.
    const Engine::Vector3 s = generateScale();
    const float d = generateDuration();
    if (auto* filter = object->GetComponent<Engine::MeshFilter>()) {
        Engine::Mesh& mesh = filter->mesh();
        std::vector<Engine::Vector2> delays(mesh.vertices.size());
        std::vector<Engine::Vector3> positions = mesh.vertices.get();
        for (size_t i = 0; i < positions.size(); ++i) {
            // The second UV set carries timing instead of texture coordinates: x is the vertex's
            // delay, y the item's duration.
            delays[i] = Engine::Vector2(delayTime(), d);
            // Size goes into the vertices while the transform keeps scale 1: a scale of (2, 1, 1)
            // moves (1, 1, 1) to (2, 1, 1).
            positions[i] = Engine::Vector3(positions[i].x * s.x, positions[i].y * s.y, positions[i].z * s.z);
        }
        mesh.uv2 = std::move(delays);
        mesh.vertices = std::move(positions);
        // The vertices have moved, so the old bounds no longer enclose them.
        mesh.RecalculateBounds();
    }
    item.em = this;
    item.index = index;
    // A separate draw, not one of the vertex delays.
    item.currentDelayTime = delayTime();
    item.duration = d;
    t.SetLocalRotation(generateRotation());
    object->SetName("Flare" + std::to_string(index));
    m->items.emplace_back(&item);
    return &item;
}

// --- ProManager

void ProManager::Awake() {
    texture = std::make_unique<Engine::Texture2D>(textureWidth, 1, Engine::TextureFormat::RGBA32, false, false);
    // Point filtering returns single texels instead of blending neighbours.
    texture->filterMode = Engine::FilterMode::Point;
    // A std::function because the lambda calls itself by name. An inactive child is skipped with
    // everything below it, so emitters activated later are not collected.
    const std::function<void(Engine::GameObject&)> collect = [&](Engine::GameObject& o) {
        for (ProEmmiter* e : o.GetComponents<ProEmmiter>()) emmiters.emplace_back(e);
        for (Engine::GameObject* child : o.children())
            if (child->activeSelf()) collect(*child);
    };
    collect(gameObject());
}

void ProManager::Update() {
    if (material) material->SetColor("_Color", color);
}

void ProManager::SetItemsScale(float v) {
    // Scales the emitters, so it multiplies the size baked into their items: 2 here on a baked 3
    // gives 6. Emitters that no longer resolve are skipped.
    for (const auto& e : emmiters)
        if (ProEmmiter* emitter = e.get()) emitter->transform().SetLocalScale({v, v, v});
}

void ProManager::UpdateItemProgress(const ProItem& item) const {
    const float t = 1 - Helper::Divide(item.currentLifeTime, item.lifeTime);
    (void)curveVisibility.Evaluate(t);
    (void)alphaOverLifetime.Evaluate(t);
}

}  // namespace Tarq::Sky
