/*
 * Forwards loads to the loader in two forms. The parameter-record forms pass empty names and LODs,
 * so that the records decide both. The other forms go through LoadAndMakePersistent, which hands
 * the loader a callback that first calls MakePersistent and then the caller's own callback.
 * MakePersistent finds the cached entry for a delivered handle and stores a separate reference to
 * it as the persistent one.
 */
#include "resources/loader/LodResourceLoaderExtensions.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "resources/loader/LodResourceHandles.h"

namespace Tarq {

using L = LodResourceLoader;

// Can run twice for one load, from the wrapped callback and again when the work is complete on
// return. The second call is harmless: the cache refuses the duplicate and the temporary wrapper
// releases its reference. A failed load arrives here as null and leaves the cache untouched.
template <typename A>
void LodResourceLoaderExtensions::MakePersistent(const std::shared_ptr<LodResource<A>>& resource) {
    if (!resource) return;
    std::shared_ptr<LodResource<A>> entry = resource;
    // The lookup uses the handle's own name and LOD, for example "Planets/Earth" and 1. Only when
    // it finds nothing does the caller's handle itself become the entry.
    if (auto cached = LodResourceCache::GetResource<A>(resource->Name(), resource->Lod()))
        entry = std::make_shared<RefCountedLodResource<A>>(cached);
    // Refused (already persistent): the new wrapper goes and gives its reference back.
    LodResourceCache::AddPersistentResource<A>(entry);
}
// The template body exists only in this file, while the header calls it from code that other files
// instantiate. Each asset type therefore needs a line here, and a further type without one would
// fail to link.
template void LodResourceLoaderExtensions::MakePersistent(const std::shared_ptr<LodResource<Engine::Mesh>>&);
template void LodResourceLoaderExtensions::MakePersistent(const std::shared_ptr<LodResource<Engine::Texture>>&);
template void LodResourceLoaderExtensions::MakePersistent(const std::shared_ptr<LodResource<Engine::Material>>&);
template void LodResourceLoaderExtensions::MakePersistent(
    const std::shared_ptr<LodResource<Engine::ObjectTemplate>>&);

// The loader takes the callback before the source and the record last, so the arguments are
// reordered here.
L::HandleWork<Engine::Mesh> LodResourceLoaderExtensions::EnqueueLoadMeshAsyncWithParams(
    L& loader, L::Source sourceType, std::shared_ptr<LodMeshLoadParams> loadParams, HandleCallback<Engine::Mesh> callback) {
    return loader.EnqueueLoadMeshAsync(std::nullopt, std::nullopt, std::move(callback), sourceType, std::move(loadParams));
}

L::HandleWork<Engine::Texture> LodResourceLoaderExtensions::EnqueueLoadTextureAsyncWithParams(
    L& loader, L::Source sourceType, std::shared_ptr<LodTextureLoadParams> loadParams,
    HandleCallback<Engine::Texture> callback) {
    return loader.EnqueueLoadTextureAsync(std::nullopt, std::nullopt, std::move(callback), sourceType, std::move(loadParams));
}

L::WorkPtr<LodMeshAndMaterial> LodResourceLoaderExtensions::EnqueueLoadMeshAndMaterialAsyncWithParams(
    L& loader, std::string shaderName, L::Source sourceType, std::shared_ptr<LodMeshLoadParams> meshParams,
    std::shared_ptr<LodMaterialLoadParams> materialParams, L::Callback<LodMeshAndMaterial> callback) {
    // The empty optionals leave the naming to the two records. The one source is passed twice,
    // because the loader takes the mesh's and the textures' sources separately.
    return loader.EnqueueLoadMeshAndMaterialAsync(std::move(shaderName), std::nullopt, std::nullopt, std::nullopt,
                                                  std::move(callback), sourceType, sourceType, std::move(meshParams),
                                                  std::move(materialParams));
}

// Defines one shortcut that has a leading argument before the name. The lambda captures the
// parameters by reference and moves out of them, so it must run at most once and before the method
// returns. LoadAndMakePersistent keeps to this: either branch calls it exactly once, directly.
// Storing the lambda for later or calling it again would use dead or emptied arguments.
#define ZANDREL_PERSISTENT_SHORTCUT(Type, Method, First, FirstArg, Params)                                          \
    L::HandleWork<Type> LodResourceLoaderExtensions::Method(L& loader, First FirstArg, L::Name name, L::Lod lod,     \
                                                            HandleCallback<Type> callback, L::Source sourceType,     \
                                                            std::shared_ptr<Params> otherParams, bool makePersistent) { \
        return LoadAndMakePersistent<Type>(                                                                         \
            [&](HandleCallback<Type> cb) {                                                                          \
                return loader.Method(std::move(FirstArg), std::move(name), lod, std::move(cb), sourceType,          \
                                     std::move(otherParams));                                                       \
            },                                                                                                      \
            std::move(callback), makePersistent);                                                                   \
    }
// Material loads have two overloads for each method, one taking a shader name and one a material
// to fill, which is why the macro receives the first parameter's type and name. The other asset
// types have no such parameter, so the macro is undefined afterwards and defined again in a
// shorter form.
ZANDREL_PERSISTENT_SHORTCUT(Engine::Material, LoadMaterialAsync, std::string, shaderName, LodMaterialLoadParams)
ZANDREL_PERSISTENT_SHORTCUT(Engine::Material, LoadMaterialAsync, Engine::Material*, materialToFill,
                            LodMaterialLoadParams)
ZANDREL_PERSISTENT_SHORTCUT(Engine::Material, EnqueueLoadMaterialAsync, std::string, shaderName, LodMaterialLoadParams)
ZANDREL_PERSISTENT_SHORTCUT(Engine::Material, EnqueueLoadMaterialAsync, Engine::Material*,
                            materialToFill, LodMaterialLoadParams)
#undef ZANDREL_PERSISTENT_SHORTCUT

#define ZANDREL_PERSISTENT_SHORTCUT(Type, Method, Params)                                                         \
    L::HandleWork<Type> LodResourceLoaderExtensions::Method(L& loader, L::Name name, L::Lod lod,                   \
                                                            HandleCallback<Type> callback, L::Source sourceType,   \
                                                            std::shared_ptr<Params> otherParams, bool makePersistent) { \
        return LoadAndMakePersistent<Type>(                                                                       \
            [&](HandleCallback<Type> cb) {                                                                        \
                return loader.Method(std::move(name), lod, std::move(cb), sourceType, std::move(otherParams));    \
            },                                                                                                    \
            std::move(callback), makePersistent);                                                                 \
    }
ZANDREL_PERSISTENT_SHORTCUT(Engine::Mesh, LoadMeshAsync, LodMeshLoadParams)
ZANDREL_PERSISTENT_SHORTCUT(Engine::Mesh, EnqueueLoadMeshAsync, LodMeshLoadParams)
ZANDREL_PERSISTENT_SHORTCUT(Engine::Texture, LoadTextureAsync, LodTextureLoadParams)
ZANDREL_PERSISTENT_SHORTCUT(Engine::Texture, EnqueueLoadTextureAsync, LodTextureLoadParams)
ZANDREL_PERSISTENT_SHORTCUT(Engine::ObjectTemplate, LoadGameObjectAsync, LodGameObjectLoadParams)
ZANDREL_PERSISTENT_SHORTCUT(Engine::ObjectTemplate, EnqueueLoadGameObjectAsync, LodGameObjectLoadParams)
#undef ZANDREL_PERSISTENT_SHORTCUT

}  // namespace Tarq
