#pragma once
// The LOD resource loader: meshes, textures, object templates and materials by logical name and
// level of detail (names and the order of the search: LodResourceLoaderHelper.h).
//
// Every entry point returns a work at once. When the work is complete on return the callback is
// not called and the caller reads LoadedResource itself; otherwise the callback runs once on the
// main thread when the load completes (with none when nothing was found), or never when the work
// was cancelled first. Nothing throws on a missing resource.
//
// A load passes these stages: its parameter record is completed from the arguments (values set
// in the record win); the cache is asked under the name, the requested LOD and the type; on a
// miss the LODs are walked from the requested one down to none, and within each LOD the sources
// in their order (a source named by the load, else the type's default source, else its priority
// list); the first source that delivers ends the search, and its handle is registered in the
// cache for the delivered and the requested LOD. The Enqueue... forms answer from the cache at
// once and otherwise wait for their turn in the loader's queue, which runs one load at a time,
// each starting on a main-thread turn after the previous one finished.
//
// Materials are made on a named shader (or the caller's material is filled); their texture slots
// are loaded one after another as textures named after the material and the slot. A combined
// load delivers a mesh and a material together, or none.
//
// The loader copies each parameter record it is given, so that a record (a material's slot
// parameters, for instance) can serve many loads. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/AsyncWorkQueue.h"
#include "framework/ICancelable.h"
#include "resources/loader/LodResource.h"
#include "resources/loader/LodResourceLoadParams.h"
#include "resources/loader/LodResourceLoadWork.h"
#include "resources/loader/LodResourceLoaderHelper.h"

namespace Engine {
class Object;
class ObjectTemplate;
class Texture;
}  // namespace Engine

namespace Tarq {

struct LodResourceLoaderTestAccess;

class LodResourceLoader {
public:
    LodResourceLoader();
    LodResourceLoader(const LodResourceLoader&) = delete;
    LodResourceLoader& operator=(const LodResourceLoader&) = delete;

    // The loader the whole system uses, made at first use.
    static LodResourceLoader& MainLoader();
    // Tests: a fresh main loader (an empty queue, default settings).
    static void ResetMainLoaderForTesting();

    template <typename T>
    using Callback = std::function<void(std::shared_ptr<T>)>;
    template <typename T>
    using WorkPtr = std::shared_ptr<LodResourceLoadWork<T>>;
    template <typename A>
    using Handle = std::shared_ptr<LodResource<A>>;
    template <typename A>
    using HandleWork = WorkPtr<LodResource<A>>;
    template <typename A>
    using HandleCallback = Callback<LodResource<A>>;
    using Name = std::optional<std::string>;
    using Lod = std::optional<int32_t>;
    using Source = std::optional<ResourceSourceType>;

    // The settings (read-write).
    LodResourceLoaderHelper& Helper() { return _helper; }
    const LodResourceLoaderHelper& Helper() const { return _helper; }

    HandleWork<Engine::Mesh> LoadMeshAsync(Name name, Lod lod, HandleCallback<Engine::Mesh> callback = nullptr,
                                           Source sourceType = std::nullopt,
                                           std::shared_ptr<LodMeshLoadParams> otherParams = nullptr);
    HandleWork<Engine::Mesh> EnqueueLoadMeshAsync(Name name, Lod lod, HandleCallback<Engine::Mesh> callback = nullptr,
                                                  Source sourceType = std::nullopt,
                                                  std::shared_ptr<LodMeshLoadParams> otherParams = nullptr);
    HandleWork<Engine::Texture> LoadTextureAsync(Name name, Lod lod, HandleCallback<Engine::Texture> callback = nullptr,
                                                 Source sourceType = std::nullopt,
                                                 std::shared_ptr<LodTextureLoadParams> otherParams = nullptr);
    HandleWork<Engine::Texture> EnqueueLoadTextureAsync(Name name, Lod lod,
                                                        HandleCallback<Engine::Texture> callback = nullptr,
                                                        Source sourceType = std::nullopt,
                                                        std::shared_ptr<LodTextureLoadParams> otherParams = nullptr);
    HandleWork<Engine::ObjectTemplate> LoadGameObjectAsync(Name name, Lod lod,
                                                           HandleCallback<Engine::ObjectTemplate> callback = nullptr,
                                                           Source sourceType = std::nullopt,
                                                           std::shared_ptr<LodGameObjectLoadParams> otherParams = nullptr);
    HandleWork<Engine::ObjectTemplate> EnqueueLoadGameObjectAsync(
        Name name, Lod lod, HandleCallback<Engine::ObjectTemplate> callback = nullptr, Source sourceType = std::nullopt,
        std::shared_ptr<LodGameObjectLoadParams> otherParams = nullptr);

    HandleWork<Engine::Material> LoadMaterialAsync(std::string shaderName, Name name, Lod lod,
                                                   HandleCallback<Engine::Material> callback = nullptr,
                                                   Source sourceType = std::nullopt,
                                                   std::shared_ptr<LodMaterialLoadParams> otherParams = nullptr);
    HandleWork<Engine::Material> LoadMaterialAsync(Engine::Material* materialToFill, Name name, Lod lod,
                                                   HandleCallback<Engine::Material> callback = nullptr,
                                                   Source sourceType = std::nullopt,
                                                   std::shared_ptr<LodMaterialLoadParams> otherParams = nullptr);
    HandleWork<Engine::Material> EnqueueLoadMaterialAsync(std::string shaderName, Name name, Lod lod,
                                                          HandleCallback<Engine::Material> callback = nullptr,
                                                          Source sourceType = std::nullopt,
                                                          std::shared_ptr<LodMaterialLoadParams> otherParams = nullptr);
    HandleWork<Engine::Material> EnqueueLoadMaterialAsync(Engine::Material* materialToFill, Name name,
                                                          Lod lod, HandleCallback<Engine::Material> callback = nullptr,
                                                          Source sourceType = std::nullopt,
                                                          std::shared_ptr<LodMaterialLoadParams> otherParams = nullptr);

    WorkPtr<LodMeshAndMaterial> LoadMeshAndMaterialAsync(std::string shaderName, Name name, Name optionalMeshName,
                                                         Lod lod, Callback<LodMeshAndMaterial> callback = nullptr,
                                                         Source meshSourceType = std::nullopt,
                                                         Source materialTextureSourceType = std::nullopt,
                                                         std::shared_ptr<LodMeshLoadParams> otherMeshParams = nullptr,
                                                         std::shared_ptr<LodMaterialLoadParams> otherMaterialParams = nullptr);
    WorkPtr<LodMeshAndMaterial> EnqueueLoadMeshAndMaterialAsync(
        std::string shaderName, Name name, Name optionalMeshName, Lod lod,
        Callback<LodMeshAndMaterial> callback = nullptr, Source meshSourceType = std::nullopt,
        Source materialTextureSourceType = std::nullopt, std::shared_ptr<LodMeshLoadParams> otherMeshParams = nullptr,
        std::shared_ptr<LodMaterialLoadParams> otherMaterialParams = nullptr);

    // The levels to try for one request, computed from the settings when first advanced (not
    // when made); it cannot be restarted.
    class LodsToLookup {
    public:
        LodsToLookup(const LodResourceLoaderHelper& helper, std::optional<int32_t> requested)
            : _helper(&helper), _requested(requested) {}
        // Moves to the next level; false at the end.
        bool MoveNext();
        // The level moved to (none: the bare name).
        std::optional<int32_t> Current() const { return _current; }

    private:
        const LodResourceLoaderHelper* _helper;
        std::optional<int32_t> _requested;
        bool _started = false;
        std::vector<std::optional<int32_t>> _sequence;
        size_t _next = 0;
        std::optional<int32_t> _current;
    };

    // One step of a lookup: a level (none: the bare name) in one source.
    struct LookupStep {
        std::optional<int32_t> lod;
        ResourceSourceType source;
        bool operator==(const LookupStep&) const = default;
    };

    // With the default list 0..16: a request for 3 yields 3, 2, 1, 0, no level; 20 yields 16 down
    // to 0, no level; -1 only no level; with the lookup disabled, nothing.
    LodsToLookup EnumerateLodsToLookup(std::optional<int32_t> lod) const { return {_helper, lod}; }

    // Every (level, source) a lookup of these parameters tries, in order (the search itself
    // walks the same order, stopping at the first source that delivers).
    std::vector<LookupStep> LookupSteps(const LodResourceLoadParams& params, LodResourceType t) const;

    // Drops every queued load that has not started; the one in progress runs on.
    void ClearLoadQueue();
    // A queued load is in progress.
    bool IsProcessingEnqueuedLoads() const;

private:
    friend struct LodResourceLoaderTestAccess;

    // Frees a queue turn when cancelled: the action runs once, at the first Cancel.
    class CallActionCancelable : public ICancelable {
    public:
        explicit CallActionCancelable(std::function<void()> action) : _action(std::move(action)) {}
        bool IsCanceled() const override { return _isCanceled; }
        void Cancel() override {
            if (_isCanceled) return;
            _isCanceled = true;
            auto action = std::move(_action);
            _action = nullptr;
            if (action) action();
        }

    private:
        std::function<void()> _action;
        bool _isCanceled = false;
    };

    // The work of a load of resource kind R: LodMeshAndMaterial for the combined kind, else a
    // handle of R.
    template <typename R>
    using DeliveredOf =
        std::conditional_t<std::is_same_v<R, MeshAndMaterial>, LodMeshAndMaterial, LodResource<R>>;
    template <typename R>
    static WorkPtr<DeliveredOf<R>> CreateLoadWork() {
        return std::make_shared<LodResourceLoadWork<DeliveredOf<R>>>();
    }

    template <typename D>
    using LoadFunction = std::function<WorkPtr<D>(Callback<D>)>;
    // Puts a load on the queue; loadFunction starts it with the given callback when its turn
    // comes.
    template <typename D>
    WorkPtr<D> EnqueueLoadResource(LoadFunction<D> loadFunction, Callback<D> callback);

    // The parameter record of each simple resource type.
    template <typename T>
    struct ParamsOf;
    template <typename T>
    using ParamsPtr = std::shared_ptr<typename ParamsOf<T>::type>;
    template <typename T>
    using StageFunction = std::function<HandleWork<T>(ParamsPtr<T>, HandleCallback<T>)>;

    // Simple resources (meshes, textures, templates): the stages, generic over the type.
    template <typename T>
    static ParamsPtr<T> TuneLoadParamsInternal(Name name, Lod lod, Source sourceType, ParamsPtr<T> loadParams);
    template <typename T>
    HandleWork<T> LoadSimpleResourceAsync(ParamsPtr<T> loadParams, HandleCallback<T> callback);
    template <typename T>
    HandleWork<T> LoadSimpleResourceAsyncCacheLookup(ParamsPtr<T> loadParams, StageFunction<T> loadFunction,
                                                     HandleCallback<T> callback);
    template <typename T>
    HandleWork<T> LoadSimpleResourceAsyncLodLookup(ParamsPtr<T> loadParams, HandleCallback<T> callback);
    template <typename T>
    HandleWork<T> LoadSimpleResourceAsyncSourceLookup(ParamsPtr<T> loadParams, HandleCallback<T> callback);
    template <typename T>
    HandleWork<T> LoadSimpleResourceAsyncSwitch(ParamsPtr<T> loadParams, HandleCallback<T> callback);
    template <typename T>
    Source GetDefaultSourceType() const;
    template <typename T>
    const std::vector<ResourceSourceType>* GetSourceTypePriorityList() const;
    template <typename T>
    HandleWork<T> EnqueueLoadSimpleResource(ParamsPtr<T> loadParams, StageFunction<T> loadFunction,
                                            HandleCallback<T> callback);
    // Runs attempts one after another until one delivers a resource of type T (the LOD and the
    // source stages): `next` starts the next attempt with the given callback, or answers none
    // when there is none left.
    template <typename T>
    static HandleWork<T> FirstFound(std::function<HandleWork<T>(HandleCallback<T>)> next, HandleCallback<T> callback);

    // The cache's part.
    template <typename T>
    static Handle<T> GetCachedResource(const Name& name, Lod lod);
    template <typename T>
    static Handle<T> IncrementResourceRefCountInCache(Handle<T> resource, Lod customLod);
    // A freshly found handle, registered for a request of LOD requested.
    template <typename T>
    static Handle<T> RegisterForRequest(Handle<T> found, Lod requested);

    // The sources.
    template <typename T>
    HandleWork<T> LoadAssetAsEngineResourceAsync(ParamsPtr<T> loadParams, HandleCallback<T> callback);
    template <typename T>
    HandleWork<T> LoadAssetAsStreamingAssetsAssetBundleAsync(ParamsPtr<T> loadParams, HandleCallback<T> callback);
    template <typename T>
    HandleWork<T> LoadAssetAsDownlodableAssetBundleAsync(ParamsPtr<T> loadParams, HandleCallback<T> callback);
    template <typename T>
    HandleWork<T> LoadAssetAsLocalAssetBundleAsync(ParamsPtr<T> loadParams, HandleCallback<T> callback);
    HandleWork<Engine::Texture> LoadTextureAsStreamingAssetsFileAsync(std::shared_ptr<LodTextureLoadParams> loadParams,
                                                                      HandleCallback<Engine::Texture> callback);
    HandleWork<Engine::Texture> LoadTextureAsDownloadableFileAsync(std::shared_ptr<LodTextureLoadParams> loadParams,
                                                                   HandleCallback<Engine::Texture> callback);
    HandleWork<Engine::Texture> LoadTextureAsLocalFileAsync(std::shared_ptr<LodTextureLoadParams> loadParams,
                                                            HandleCallback<Engine::Texture> callback);
    // Where the record's source finds it (none: the source cannot serve it).
    template <typename T>
    std::optional<LodResourceLocation> Locate(const ParamsPtr<T>& loadParams) const;
    // Loads the asset of the bundle at the location through the bundle loader.
    template <typename T>
    HandleWork<T> LoadAssetFromBundle(const LodResourceLocation& at, ParamsPtr<T> loadParams, HandleCallback<T> callback);
    // The texture file (its key in the texture manager: the path without extension) at the size
    // of lod, completing on a later main-thread turn.
    static HandleWork<Engine::Texture> LoadTextureInternal(const std::string& path, Name name, Lod lod,
                                                           ResourceSourceType sourceType,
                                                           HandleCallback<Engine::Texture> callback);
    template <typename T>
    static Handle<T> CreateSimpleResourceInternal(std::shared_ptr<Engine::Object> asset, Name name, Lod lod,
                                                  ResourceSourceType sourceType);

    // Materials and combined loads.
    static std::shared_ptr<LodMaterialLoadParams> TuneLoadMaterialParamsInternal(
        Name name, Lod lod, Source sourceType, std::optional<std::string> shaderName, Engine::Material* materialToFill,
        std::shared_ptr<LodMaterialLoadParams> loadParams);
    HandleWork<Engine::Material> LoadMaterialAsync(std::shared_ptr<LodMaterialLoadParams> loadParams,
                                                   HandleCallback<Engine::Material> callback);
    void SetTextureForMaterialInternal(Engine::Texture* texture, const std::string& materialTextureName,
                                       Engine::Material& material, const LodMaterialTextureLoadParams* texParams) const;
    // The slots of the material's record that the material has, in order.
    std::vector<std::string> MaterialSlots(const LodMaterialLoadParams& record, const Engine::Material& material) const;
    // The texture name of a slot: the slot parameters' name, else the material's name and the
    // slot, else the slot's own full path.
    std::optional<std::string> SlotTextureName(const LodMaterialLoadParams& record, const std::string& slot) const;
    HandleWork<Engine::Material> EnqueueLoadMaterial(std::shared_ptr<LodMaterialLoadParams> loadParams,
                                                     HandleCallback<Engine::Material> callback);
    WorkPtr<LodMeshAndMaterial> LoadMeshAndMaterialAsync(std::shared_ptr<LodMeshLoadParams> meshParams,
                                                         std::shared_ptr<LodMaterialLoadParams> materialParams,
                                                         Callback<LodMeshAndMaterial> callback);

    LodResourceLoaderHelper _helper;
    std::shared_ptr<AsyncWorkQueue> loadQueue;
};

template <>
struct LodResourceLoader::ParamsOf<Engine::Mesh> {
    using type = LodMeshLoadParams;
    static constexpr LodResourceType kind = LodResourceType::Mesh;
};
template <>
struct LodResourceLoader::ParamsOf<Engine::Texture> {
    using type = LodTextureLoadParams;
    static constexpr LodResourceType kind = LodResourceType::Texture;
};
template <>
struct LodResourceLoader::ParamsOf<Engine::ObjectTemplate> {
    using type = LodGameObjectLoadParams;
    static constexpr LodResourceType kind = LodResourceType::GameObject;
};

}  // namespace Tarq
