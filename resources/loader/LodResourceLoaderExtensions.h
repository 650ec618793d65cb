#pragma once
// Shortcuts on the loader: loads described by a parameter record alone (the record supplies the
// name and the LOD), and loads whose delivered handle is also made persistent in the cache.
#include <memory>
#include <optional>

#include "resources/loader/LodResourceCache.h"
#include "resources/loader/LodResourceLoader.h"

namespace Tarq {

class LodResourceLoaderExtensions {
public:
    using L = LodResourceLoader;
    template <typename A>
    using HandleWork = L::HandleWork<A>;
    template <typename A>
    using HandleCallback = L::HandleCallback<A>;

    static HandleWork<Engine::Mesh> EnqueueLoadMeshAsyncWithParams(L& loader, L::Source sourceType,
                                                                   std::shared_ptr<LodMeshLoadParams> loadParams,
                                                                   HandleCallback<Engine::Mesh> callback);
    static HandleWork<Engine::Texture> EnqueueLoadTextureAsyncWithParams(L& loader, L::Source sourceType,
                                                                         std::shared_ptr<LodTextureLoadParams> loadParams,
                                                                         HandleCallback<Engine::Texture> callback);
    // One source for both the mesh and the material's textures.
    static L::WorkPtr<LodMeshAndMaterial> EnqueueLoadMeshAndMaterialAsyncWithParams(
        L& loader, std::string shaderName, L::Source sourceType, std::shared_ptr<LodMeshLoadParams> meshParams,
        std::shared_ptr<LodMaterialLoadParams> materialParams, L::Callback<LodMeshAndMaterial> callback);

    // Starts the load through loadFunction and, with makePersistent, makes the delivered
    // resource persistent in the cache (at once for a load complete on return, else before the
    // caller's callback).
    template <typename A>
    static HandleWork<A> LoadAndMakePersistent(std::function<HandleWork<A>(HandleCallback<A>)> loadFunction,
                                               HandleCallback<A> callback, bool makePersistent) {
        if (!makePersistent) return loadFunction(std::move(callback));
        auto work = loadFunction([callback](std::shared_ptr<LodResource<A>> resource) {
            MakePersistent<A>(resource);
            if (callback) callback(std::move(resource));
        });
        if (work->IsCompleted()) MakePersistent<A>(work->LoadedResource());
        return work;
    }
    // The persistent entry holds a cache reference of its own on the resource's cached handle,
    // so that it stays whole when the caller disposes the handle it was given (an entry holding
    // the caller's handle would then hand out its emptied asset). A resource the cache does not
    // hold (loaded by full path only) is stored as it is. Ignores none.
    template <typename A>
    static void MakePersistent(const std::shared_ptr<LodResource<A>>& resource);

    static HandleWork<Engine::Mesh> LoadMeshAsync(L& loader, L::Name name, L::Lod lod, HandleCallback<Engine::Mesh> callback,
                                                  L::Source sourceType, std::shared_ptr<LodMeshLoadParams> otherParams,
                                                  bool makePersistent);
    static HandleWork<Engine::Mesh> EnqueueLoadMeshAsync(L& loader, L::Name name, L::Lod lod,
                                                         HandleCallback<Engine::Mesh> callback, L::Source sourceType,
                                                         std::shared_ptr<LodMeshLoadParams> otherParams, bool makePersistent);
    static HandleWork<Engine::Texture> LoadTextureAsync(L& loader, L::Name name, L::Lod lod,
                                                        HandleCallback<Engine::Texture> callback, L::Source sourceType,
                                                        std::shared_ptr<LodTextureLoadParams> otherParams,
                                                        bool makePersistent);
    static HandleWork<Engine::Texture> EnqueueLoadTextureAsync(L& loader, L::Name name, L::Lod lod,
                                                               HandleCallback<Engine::Texture> callback,
                                                               L::Source sourceType,
                                                               std::shared_ptr<LodTextureLoadParams> otherParams,
                                                               bool makePersistent);
    static HandleWork<Engine::ObjectTemplate> LoadGameObjectAsync(L& loader, L::Name name, L::Lod lod,
                                                                  HandleCallback<Engine::ObjectTemplate> callback,
                                                                  L::Source sourceType,
                                                                  std::shared_ptr<LodGameObjectLoadParams> otherParams,
                                                                  bool makePersistent);
    static HandleWork<Engine::ObjectTemplate> EnqueueLoadGameObjectAsync(
        L& loader, L::Name name, L::Lod lod, HandleCallback<Engine::ObjectTemplate> callback, L::Source sourceType,
        std::shared_ptr<LodGameObjectLoadParams> otherParams, bool makePersistent);
    static HandleWork<Engine::Material> LoadMaterialAsync(L& loader, std::string shaderName, L::Name name, L::Lod lod,
                                                          HandleCallback<Engine::Material> callback, L::Source sourceType,
                                                          std::shared_ptr<LodMaterialLoadParams> otherParams,
                                                          bool makePersistent);
    static HandleWork<Engine::Material> LoadMaterialAsync(L& loader, Engine::Material* materialToFill,
                                                          L::Name name, L::Lod lod,
                                                          HandleCallback<Engine::Material> callback, L::Source sourceType,
                                                          std::shared_ptr<LodMaterialLoadParams> otherParams,
                                                          bool makePersistent);
    static HandleWork<Engine::Material> EnqueueLoadMaterialAsync(L& loader, std::string shaderName, L::Name name,
                                                                 L::Lod lod, HandleCallback<Engine::Material> callback,
                                                                 L::Source sourceType,
                                                                 std::shared_ptr<LodMaterialLoadParams> otherParams,
                                                                 bool makePersistent);
    static HandleWork<Engine::Material> EnqueueLoadMaterialAsync(L& loader, Engine::Material* materialToFill,
                                                                 L::Name name, L::Lod lod,
                                                                 HandleCallback<Engine::Material> callback,
                                                                 L::Source sourceType,
                                                                 std::shared_ptr<LodMaterialLoadParams> otherParams,
                                                                 bool makePersistent);
};

}  // namespace Tarq
