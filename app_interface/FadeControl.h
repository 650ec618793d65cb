#pragma once
// One flat rectangle the size of the control, drawn with the template's material (typically a
// gradient that fades content out), which is given the control's colour as "_Color". The mesh is
// built at the first layout with a size and again on each size change. Main thread.
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {

class FadeControl : public Control {
public:
    Engine::Color color = Engine::Color::white();
    std::shared_ptr<Engine::Material> _material;
    Engine::MeshFilter* meshFilter = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;

    const Engine::Mesh& RectMesh() const { return _mesh; }
    void OnLayout() override;

protected:
    void Awake() override;
    void Update() override;

private:
    void CheckMesh();
    void UpdateMesh();
    Engine::Mesh _mesh;
    Engine::Color _lastColor = Engine::Color::clear();
    Engine::Vector2 prevWorldSize{};
};

}  // namespace Tarq::Interface
