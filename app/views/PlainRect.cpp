/*
 * Builds a flat coloured rectangle as a child object with its own mesh and material, then moves,
 * sizes and tints it by changing only the transform and material properties.
 */
#include "app/views/PlainRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

extern const char* const zandrel_app_shaders[];

namespace Tarq::Zandrel {

PlainRect& PlainRect::Create(const std::string& name, Engine::GameObject& parent, Engine::Color color) {
    // The static's initializer registers the embedded shaders once, on the first call, before the
    // material below asks for one by name.
    static const bool registered = [] {
        Engine::Shader::RegisterEmbedded(zandrel_app_shaders);
        return true;
    }();
    (void)registered;
    Engine::GameObject& node = Engine::GameObject::Create(name, &parent);
    // A negative layer index becomes layer 0.
    node.SetLayer(std::max(0, Engine::LayerMask::NameToLayer("UI")));
    auto& rect = node.AddComponent<PlainRect>();
    auto mesh = std::make_unique<Engine::Mesh>();
    // One unit wide and centred on the origin, so the scale is the size: centre x 100 and width 40
    // span 80 to 120.
    mesh->vertices = std::vector<Engine::Vector3>{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    mesh->triangles = std::vector<int>{0, 2, 1, 1, 2, 3};
    mesh->RecalculateBounds();
    node.AddComponent<Engine::MeshFilter>().SetMesh(std::move(mesh));
    rect._renderer = &node.AddComponent<Engine::MeshRenderer>();
    rect._material = std::make_unique<Engine::Material>("Zandrel/PlainRect");
    rect._material->SetColor("_Color", color);
    // The renderer gets a raw pointer; the rect keeps ownership.
    rect._renderer->SetSharedMaterial(rect._material.get());
    return rect;
}

void PlainRect::Place(Engine::Vector2 centre, Engine::Vector2 size, float z) {
    transform().SetLocalPosition({centre.x, centre.y, z});
    transform().SetLocalScale({size.x, size.y, 1});
}

// Separate from _Color, so recolouring keeps the fade.
void PlainRect::SetAlpha(float alpha) { _material->SetFloat("_Alpha", alpha); }
void PlainRect::SetColor(Engine::Color color) { _material->SetColor("_Color", color); }

}  // namespace Tarq::Zandrel
