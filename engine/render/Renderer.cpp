/*
 * Keeps the enabled renderers in one list sorted by creation number, and gives filters and
 * renderers private copies of shared meshes and materials when first asked for them. A
 * MeshRenderer stores no mesh: each call looks through its object's components for a source, and
 * its world bounds come from that mesh and the object's transform.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {

struct Renderers {
    std::vector<Renderer*> active;  // kept in creation order
    uint64_t next = 0;
};

// Allocated once and never deleted, so a renderer destroyed during program exit can still take
// itself off the list.
Renderers& renderers() {
    static Renderers* r = new Renderers();
    return *r;
}

}  // namespace

Mesh& MeshFilter::mesh() {
    // Once the copy exists `_shared` points at it, so drawing shows edits made through the
    // returned reference.
    if (!_own) {
        _own = _shared ? std::make_unique<Mesh>(*_shared) : std::make_unique<Mesh>();
        _shared = _own.get();
    }
    return *_own;
}

void MeshFilter::SetMesh(std::unique_ptr<Mesh> mesh) {
    _own = std::move(mesh);
    _shared = _own.get();
}

Renderer::Renderer() : _order(renderers().next++) {}

Renderer::~Renderer() {
    auto& list = renderers().active;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Renderer::OnEnable() {
    auto& list = renderers().active;
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    // The list must already be sorted for this search: with orders 0, 2 and 5 enabled, a renderer
    // of order 3 goes in before 5, however late it is enabled.
    auto at = std::upper_bound(list.begin(), list.end(), _order, [](uint64_t o, const Renderer* r) { return o < r->_order; });
    list.insert(at, this);
}

void Renderer::OnDisable() {
    auto& list = renderers().active;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Renderer*>& Renderer::active() { return renderers().active; }

void Renderer::SetSharedMaterial(Material* material) {
    if (_materials.empty()) _materials.push_back(material);
    else _materials[0] = material;
}

void Renderer::SetSharedMaterials(std::vector<Material*> materials) { _materials = std::move(materials); }

bool Renderer::OwnsMaterial(const Material* material) const {
    return std::any_of(_own.begin(), _own.end(), [material](const auto& m) { return m.get() == material; });
}

Material* Renderer::material() {
    if (_materials.empty()) _materials.push_back(nullptr);
    Material*& slot = _materials[0];
    // Unlike materials(), an empty slot is filled here, with a material that has no shader.
    if (slot == nullptr || !OwnsMaterial(slot)) {
        auto copy = slot ? std::make_unique<Material>(*slot) : std::make_unique<Material>(static_cast<const Shader*>(nullptr));
        if (slot) copy->name = slot->name + " (Instance)";
        slot = copy.get();
        _own.push_back(std::move(copy));
    }
    return slot;
}

std::vector<Material*> Renderer::materials() {
    // The slot is a reference, so the copy replaces the shared pointer in `_materials`. A material
    // listed in two slots gets two separate copies.
    for (Material*& slot : _materials) {
        if (slot != nullptr && !OwnsMaterial(slot)) {
            auto copy = std::make_unique<Material>(*slot);
            copy->name = slot->name + " (Instance)";
            slot = copy.get();
            _own.push_back(std::move(copy));
        }
    }
    return _materials;
}

namespace {
uint64_t& SourceGeneration() {
    static uint64_t generation = 0;
    return generation;
}
}  // namespace

uint64_t MeshSource::Generation() { return SourceGeneration(); }
void MeshSource::SourcesChanged() { ++SourceGeneration(); }

const Mesh* MeshRenderer::drawnMesh() const {
    if (!hasGameObject()) return nullptr;
    // The first source decides, even when its mesh is null; later ones are not tried.
    for (Component* c : gameObject().Components())
        if (auto* source = dynamic_cast<MeshSource*>(c)) return source->renderedMesh();
    return nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = drawnMesh();
    if (!hasGameObject()) return {};
    const Transform& t = gameObject().transform();
    if (mesh == nullptr) return {t.position(), Vector3()};
    // The world box around the eight corners of the local box.
    Matrix4x4 m = t.localToWorldMatrix();
    Vector3 lo, hi;
    const Bounds& b = mesh->bounds();
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign on x, y and z: i = 5 gives +x, -y, +z.
        Vector3 c(b.center.x + (i & 1 ? b.extents.x : -b.extents.x), b.center.y + (i & 2 ? b.extents.y : -b.extents.y),
                  b.center.z + (i & 4 ? b.extents.z : -b.extents.z));
        Vector3 w = m.MultiplyPoint3x4(c);
        // Starting from the first corner keeps the world origin out of the box.
        if (i == 0) lo = hi = w;
        lo = Vector3(std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z));
        hi = Vector3(std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z));
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace Engine
