#pragma once
// Keeps a mesh and a material of the target LOD on its object's mesh holder and renderer,
// loading through the main loader. Either one combined queued load delivers both together
// (meshAndMaterialAreNotSynced false), or the mesh (immediate) and the material (queued) load on
// their own and each is shown as it arrives; the mesh is never put on the holder before a
// material is shown, so the object is never drawn with a default material. A lower-LOD delivery
// after a higher one is shown is ignored (and still counts as success). A new target cancels the
// loads still in flight. With CacheZeroLodIsEnabled, delivered meshes are kept per LOD and a
// LOD-0 material for instant reuse. Without a LOD provider the component loads LOD 0. Main
// thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "framework/ICancelable.h"
#include "resources/loader/BaseResourceLoaderObject.h"
#include "resources/loader/LodResource.h"
#include "resources/loader/ResourceSourceType.h"
#include "resources/loader/LodResourceLoadParams.h"

namespace Tarq {


class LodResourceLoaderObject : public BaseResourceLoaderObject {
public:
    void LoadTargetLOD() override;
    void UnloadResources() override;
    // A mesh and a material are both shown.
    bool IsReady() const override;
    void ClearLodCache() override;

    // The shader of lod's material: the first non-empty name at lod (clamped to the list) or
    // below; the first entry when there is none.
    std::string ShaderByLOD(int32_t lod) const;

    Engine::Ref<Engine::MeshFilter> meshFilter;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    std::vector<std::string> shaders;
    std::string meshPath;
    ResourceSourceType meshType = ResourceSourceType::EngineResource;
    std::string texturesPath;
    ResourceSourceType texturesType = ResourceSourceType::EngineResource;
    std::function<void(int32_t)> MeshLoaded;
    std::function<void(int32_t)> MaterialLoaded;
    using TextureParams = std::map<std::string, std::shared_ptr<LodMaterialTextureLoadParams>>;
    std::function<TextureParams(std::optional<int32_t>)> materialTextureNameParams;
    bool meshAndMaterialAreNotSynced = false;

    std::shared_ptr<LodResource<Engine::Mesh>> lodMesh;
    std::shared_ptr<LodResource<Engine::Material>> lodMaterial;


protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool MeshCompletion(std::shared_ptr<LodResource<Engine::Mesh>> mesh);
    bool MaterialCompletion(std::shared_ptr<LodResource<Engine::Material>> material);
    void CombinedCompletion(std::shared_ptr<LodMeshAndMaterial> pair);
    void FinishLoad(bool materialResult, bool meshResult);
    void ShowMaterial(std::shared_ptr<LodResource<Engine::Material>> material);

    std::map<int32_t, std::shared_ptr<LodResource<Engine::Mesh>>> _meshLodCache;
    std::map<int32_t, std::shared_ptr<LodResource<Engine::Material>>> _materialLodCache;
    bool _meshIsSet = false;
    std::vector<std::shared_ptr<ICancelable>> _loadWorks;
};

}  // namespace Tarq
