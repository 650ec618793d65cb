#pragma once
// The star field as the sky scene carries it: under a parent, one object per packaged layer mesh
// ("Stars/Stars0", "Stars/Stars1", ... in the packaged resources, StarFieldBuilder.h) named
// "Stars<k>" with its renderer, its material of shader "Tarq/Stars" and its StarMesh; the
// selected-star highlight; the star trails; and the StarsScript that owns them. The scene keeps
// the meshes and materials for its life. Main thread.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "render/stars/StarsScript.h"

namespace Tarq::Sky::Stars {

class StarFieldScene {
public:
    // Null script when the packaged layers are missing (fewer than two).
    explicit StarFieldScene(Engine::GameObject& parent);

    StarsScript* script = nullptr;
    Engine::GameObject* root = nullptr;

private:
    std::vector<std::shared_ptr<Engine::Mesh>> _meshes;
    std::vector<std::unique_ptr<Engine::Material>> _materials;
};

}  // namespace Tarq::Sky::Stars
