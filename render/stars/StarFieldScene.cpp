/*
 * Builds the star field's object tree under a parent in a single constructor. It loads the layer
 * meshes first and creates objects only once at least two are there, so a failed load leaves
 * script and root null and the parent untouched. The layers, the highlight and the trails are then
 * handed as raw pointers to the StarsScript on the root, which is therefore added last.
 */
#include "render/stars/StarFieldScene.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "render/stars/StarQuad.h"
#include "render/stars/StarSelectedGameObject.h"
#include "render/stars/StarShaders.h"
#include "render/stars/StarTrails.h"

namespace Tarq::Sky::Stars {

StarFieldScene::StarFieldScene(Engine::GameObject& parent) {
    RegisterStarShaders();
    std::vector<std::shared_ptr<Engine::Mesh>> layers;
    for (int k = 0; k < MaxLayers; ++k) {
        auto mesh = Engine::Resources::Load<Engine::Mesh>("Stars/Stars" + std::to_string(k));
        // The first index that does not load ends the search: with Stars0, Stars1 and Stars3
        // packaged, two layers are used.
        if (!mesh) break;
        layers.push_back(std::move(mesh));
    }
    if (layers.size() < 2) {
        Engine::Log::Error("StarFieldScene: the packaged star layers are missing");
        return;
    }
    root = &Engine::GameObject::Create("Stars", &parent);
    std::vector<StarMesh*> meshes;
    for (size_t k = 0; k < layers.size(); ++k) {
        auto& object = Engine::GameObject::Create("Stars" + std::to_string(k), root);
        object.AddComponent<Engine::MeshFilter>().SetSharedMesh(layers[k].get());
        auto& material = *_materials.emplace_back(std::make_unique<Engine::Material>("Tarq/Stars"));
        meshes.push_back(&object.AddComponent<StarMesh>(&material));
    }
    // The filters were given raw mesh pointers. Moving the shared pointers leaves the meshes in
    // place, and this member then keeps them alive.
    _meshes = std::move(layers);

    auto& highlightObject = Engine::GameObject::Create("StarSelected", root);
    auto& highlightMaterial = *_materials.emplace_back(std::make_unique<Engine::Material>("Tarq/StarSelected"));
    auto& highlight = highlightObject.AddComponent<StarSelectedGameObject>(&highlightMaterial);

    StarTrails* trails = nullptr;
    if (auto trailsMesh = Engine::Resources::Load<Engine::Mesh>("Stars/Trails")) {
        auto& trailsObject = Engine::GameObject::Create("StarTrails", root);
        trailsObject.AddComponent<Engine::MeshFilter>().SetSharedMesh(trailsMesh.get());
        auto& renderer = trailsObject.AddComponent<Engine::MeshRenderer>();
        renderer.SetSharedMaterial(_materials.emplace_back(std::make_unique<Engine::Material>("Tarq/StarTrails")).get());
        trails = &trailsObject.AddComponent<StarTrails>(&renderer);
        _meshes.push_back(std::move(trailsMesh));
        // Off until the first non-zero angle.
        trailsObject.SetActive(false);
    }
    // trails is still null here when its mesh did not load; the rest of the field is built all the
    // same.
    script = &root->AddComponent<StarsScript>(std::move(meshes), trails, &highlight);
}

}  // namespace Tarq::Sky::Stars
