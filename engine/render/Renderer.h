#pragma once
// The drawn parts of a scene object: a MeshFilter (or another MeshSource, such as a TextMesh)
// holds the mesh, a MeshRenderer draws it with one material per submesh. Materials are shared (owned elsewhere, for instance by a resource
// cache or a template, and seen by every renderer that lists them) until a renderer is asked
// for its own: material() / materials() replace the shared ones by copies that belong to this
// renderer (made once, kept until the renderer goes or new shared materials are set).
//
// Components on a renderer's object that derive from RenderObjectEvents hear
// OnWillRenderObject before each camera draws it. Main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

// A component that gives its object's MeshRenderer the mesh to draw; the renderer draws the
// first one on its object.
class MeshSource {
public:
    virtual ~MeshSource() = default;
    // Null when there is nothing to draw.
    virtual const Mesh* renderedMesh() = 0;

    // Counts the changes that leave meshes already built stale (a font's atlas placing its glyphs
    // anew moves the texture corners of every text made from it). A camera that sees the count
    // move while it builds its meshes builds them again, so that no mesh of the frame is stale.
    static uint64_t Generation();
    static void SourcesChanged();
};

class MeshFilter : public Component, public MeshSource {
public:
    // The mesh drawn; not owned (shared by every filter that shows it).
    Mesh* sharedMesh() const { return _shared; }
    void SetSharedMesh(Mesh* mesh) {
        _shared = mesh;
        _own.reset();
    }
    // The filter's own copy of the shared mesh (an empty mesh when there was none), made once.
    Mesh& mesh();
    void SetMesh(std::unique_ptr<Mesh> mesh);
    const Mesh* renderedMesh() override { return _shared; }

private:
    Mesh* _shared = nullptr;
    std::unique_ptr<Mesh> _own;
};

class RenderObjectEvents {
public:
    virtual ~RenderObjectEvents() = default;
    // Camera::current() is about to draw the object.
    virtual void OnWillRenderObject() {}
};

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    Material* sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
    void SetSharedMaterial(Material* material);
    const std::vector<Material*>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<Material*> materials);
    // The renderer's own copy of its first (or every) material; see above.
    Material* material();
    std::vector<Material*> materials();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // Whether the material is one this renderer made for itself.
    bool OwnsMaterial(const Material* material) const;

    // The world box around the drawn mesh (empty at the object's position without one).
    virtual Bounds bounds() const = 0;
    // The mesh to draw, null when there is none.
    virtual const Mesh* drawnMesh() const = 0;

    // For sorting: renderers made earlier draw earlier within one render queue.
    uint64_t order() const { return _order; }
    // The enabled renderers of active objects, in creation order.
    static const std::vector<Renderer*>& active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Material*> _materials;
    std::vector<std::unique_ptr<Material>> _own;
    uint64_t _order;
};

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    const Mesh* drawnMesh() const override;
};

}  // namespace Engine
