/*
 * Runs a load as a chain of stages: cache lookup, LOD lookup, source lookup, then the switch to
 * the loader of one source. The lookups try candidates in turn until one delivers, and the cache
 * stage registers the find and hands out a counted wrapper. Queued loads put the same chain behind
 * loadQueue. The stages share one rule: a work already completed when it is returned carries its
 * result and has not called back; a callback comes only for a work returned unfinished. Their
 * state is shared with the callbacks and not locked, so calls belong on the main thread.
 */
#include "resources/loader/LodResourceLoader.h"

#include <exception>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "resources/loader/LodResourceCache.h"
#include "resources/loader/LodResourceHandles.h"

namespace Tarq {
namespace {

std::unique_ptr<LodResourceLoader>& MainLoaderSlot() {
    static std::unique_ptr<LodResourceLoader> loader;
    return loader;
}
// Loaders replaced by tests stay alive: answers of loads they started may still arrive.
std::vector<std::unique_ptr<LodResourceLoader>>& RetiredLoaders() {
    static std::vector<std::unique_ptr<LodResourceLoader>> retired;
    return retired;
}

// Cancels the queue item while the queue still holds it, without keeping it alive: the item holds
// the load's work, which must not hold the item back.
class WeakCancelable : public ICancelable {
public:
    explicit WeakCancelable(std::weak_ptr<ICancelable> target) : _target(std::move(target)) {}
    bool IsCanceled() const override { return _isCanceled; }
    void Cancel() override {
        if (_isCanceled) return;
        _isCanceled = true;
        if (auto target = _target.lock()) target->Cancel();
    }

private:
    std::weak_ptr<ICancelable> _target;
    bool _isCanceled = false;
};

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

LodResourceLoader::LodResourceLoader() : loadQueue(AsyncWorkQueue::Create()) {}

// Builds the whole sequence on the first call and then only walks it, so later changes to the
// settings do not affect a walk under way. With the list 0, 1, 2, 4 and a request for 3 it yields
// 2, 1, 0 and then none; 3 itself is not listed and is not tried. With lookup turned off the
// sequence is empty and the first call returns false.
bool LodResourceLoader::LodsToLookup::MoveNext() {
    if (!_started) {
        _started = true;
        if (_helper->ResourceLODLookupEnabled) {
            // The listed levels up to the first one above the request, highest first.
            const auto& list = _helper->ResourceLookupSortedLODList;
            // Counting stops at the first larger level, which relies on the list being in
            // ascending order. Without a requested level the count stays 0 and only the bare name
            // remains.
            size_t count = 0;
            if (_requested)
                while (count < list.size() && list[count] <= *_requested) ++count;
            for (size_t i = count; i > 0; --i) _sequence.emplace_back(list[i - 1]);
            _sequence.emplace_back(std::nullopt);
        }
    }
    if (_next >= _sequence.size()) return false;
    _current = _sequence[_next++];
    return true;
}

// Lists the pairs of LOD and source to try, in order, without loading. It uses the same walk and
// conditions as the LOD stage, with every source at one LOD before the next LOD: LODs 1 and none
// with two sources give four steps.
std::vector<LodResourceLoader::LookupStep> LodResourceLoader::LookupSteps(const LodResourceLoadParams& params,
                                                                          LodResourceType t) const {
    auto* simple = dynamic_cast<const LodSimpleResourceLoadParams*>(&params);
    const bool custom = simple && simple->CustomFullName;
    std::vector<std::optional<int32_t>> lods;
    if (_helper.ResourceLODLookupEnabled && params.Lod && !custom) {
        LodsToLookup walk = EnumerateLodsToLookup(params.Lod);
        while (walk.MoveNext()) lods.push_back(walk.Current());
    } else {
        lods.push_back(params.Lod);
    }
    const std::vector<ResourceSourceType> sources = _helper.GetSourceTypesToTry(params.SourceType, t);
    std::vector<LookupStep> steps;
    for (const auto& lod : lods)
        for (ResourceSourceType source : sources) steps.push_back({lod, source});
    return steps;
}

LodResourceLoader& LodResourceLoader::MainLoader() {
    auto& slot = MainLoaderSlot();
    if (!slot) slot = std::make_unique<LodResourceLoader>();
    return *slot;
}

// References taken from MainLoader() earlier keep pointing to the retired loader, while later
// calls get the new one with a queue of its own.
void LodResourceLoader::ResetMainLoaderForTesting() {
    if (MainLoaderSlot()) RetiredLoaders().push_back(std::move(MainLoaderSlot()));
    MainLoaderSlot() = std::make_unique<LodResourceLoader>();
}

void LodResourceLoader::ClearLoadQueue() { loadQueue->Clear(); }

bool LodResourceLoader::IsProcessingEnqueuedLoads() const { return loadQueue->IsProcessing(); }

// Gives the caller an outer work at once and runs loadFunction when the queue starts the item.
// onDone settles the outer work, whether the inner load ended at once, later or by an exception,
// and then calls queueDone so that the next item can start.
template <typename D>
LodResourceLoader::WorkPtr<D> LodResourceLoader::EnqueueLoadResource(LoadFunction<D> loadFunction,
                                                                     Callback<D> callback) {
    struct State {
        WorkPtr<D> work = std::make_shared<LodResourceLoadWork<D>>();
        Callback<D> callback;
        bool sync = true;
    };
    auto state = std::make_shared<State>();
    state->callback = std::move(callback);

    auto item = loadQueue->EnqueueWork([state, loadFunction = std::move(loadFunction)](AsyncWork::Done queueDone) {
        ILoadWorkInternal& work = *state->work;
        auto onDone = [state, queueDone](std::shared_ptr<D> resource) {
            ILoadWorkInternal& w = *state->work;
            // A second answer is dropped as well, so it cannot call queueDone again.
            if (w.IsCanceled() || w.IsCompleted()) return;  // a cancel has already freed the queue
            w.SetLoadedResource(std::move(resource));
            // Completing before the callback empties the dependencies, so a callback that cancels
            // this work cannot trigger queueDone a second time.
            w.MarkCompleted();
            if (!state->sync && state->callback) {
                // An exception from the caller's code stops here; let through, it would skip
                // queueDone and the queue would keep waiting on this item.
                try {
                    state->callback(state->work->LoadedResource());
                } catch (...) {
                    Engine::Log::Error("LodResourceLoader.EnqueueLoadResource: callback crash: " +
                                       Describe(std::current_exception()) + "\n");
                }
            }
            // Posts: the next item starts on a later main-thread turn.
            queueDone();
        };
        WorkPtr<D> inner;
        try {
            inner = loadFunction(onDone);
        } catch (...) {
            // The load is over without a resource: its caller hears none, and the queue goes on.
            Engine::Log::Error("LodResourceLoader.EnqueueLoadResource: load crash: " +
                               Describe(std::current_exception()));
            onDone(nullptr);
            return;
        }
        // A load finished at once has not called back, so its result is passed on by hand; no work
        // at all counts as nothing found.
        if (!inner || inner->IsCompleted()) {
            onDone(inner ? inner->LoadedResource() : nullptr);
            return;
        }
        // Cancel goes through these in the order added: the inner load is stopped first, then the
        // queue is freed.
        work.AddDependency(inner);
        work.AddDependency(std::make_shared<CallActionCancelable>(queueDone));
    });
    // From here on completion calls back. If the item ran to its end inside EnqueueWork, the
    // caller reads the result from the returned work instead.
    state->sync = false;
    ILoadWorkInternal& work = *state->work;
    if (item && !work.IsCompleted()) work.AddDependency(std::make_shared<WeakCancelable>(item));
    return state->work;
}


// ---- Parameter records ----

template <typename T>
LodResourceLoader::ParamsPtr<T> LodResourceLoader::TuneLoadParamsInternal(Name name, Lod lod, Source sourceType,
                                                                          ParamsPtr<T> loadParams) {
    using P = typename ParamsOf<T>::type;
    // A record of the load's own: the stages write the LOD and the source they try into it.
    auto record = loadParams ? std::make_shared<P>(*loadParams) : std::make_shared<P>();
    // Set fields win: a record with LOD 1 and an argument of 3 loads LOD 1. Filling the copy
    // leaves the caller's own record as it was.
    record->FillUnset(name, lod, sourceType);
    return record;
}

// ---- Completion helpers ----

namespace {

template <typename T>
std::shared_ptr<LodResourceLoadWork<LodResource<T>>> CompletedWork(std::shared_ptr<LodResource<T>> resource = nullptr) {
    auto work = std::make_shared<LodResourceLoadWork<LodResource<T>>>();
    ILoadWorkInternal& w = *work;
    w.SetLoadedResource(std::move(resource));
    w.MarkCompleted();
    return work;
}

}  // namespace

// ---- The cache's part ----

template <typename T>
LodResourceLoader::Handle<T> LodResourceLoader::GetCachedResource(const Name& name, Lod lod) {
    // A hit gets a wrapper with a reference of its own, not the stored handle, whose disposal
    // would take the asset from its other users.
    auto cached = LodResourceCache::GetResource<T>(name, lod);
    return cached ? std::make_shared<RefCountedLodResource<T>>(cached) : nullptr;
}

// Wraps the resource for one more user, shown under customLod while the count stays on the LOD it
// is stored under. If the key is already taken, as when two loads of one name overlap, the stored
// handle is wrapped and the one passed in is let go.
template <typename T>
LodResourceLoader::Handle<T> LodResourceLoader::IncrementResourceRefCountInCache(Handle<T> resource, Lod customLod) {
    if (!resource) return nullptr;
    if (auto cached = LodResourceCache::GetResource<T>(resource->Name(), resource->Lod()))
        return std::make_shared<RefCountedLodResource<T>>(cached, customLod);
    // The resource becomes the entry; the wrapper holds its single reference.
    LodResourceCache::IncrementRefCount<T>(resource);
    // The count runs 1, 2, 1, so the key never drops out in between. A resource without a name is
    // not counted; the wrapper then finds no key on release and disposes it directly.
    auto wrapper = std::make_shared<RefCountedLodResource<T>>(resource, customLod);
    LodResourceCache::DecrementRefCount<T>(resource);
    return wrapper;
}

// Asked for LOD 3 and found at LOD 1, the asset is stored under (name, 1), a wrapper shown as 3 is
// stored under (name, 3), and the caller gets a wrapper of that one which reports 1. The next
// request for 3 is then a cache hit. Once the last reference on 3 goes, its stored wrapper is
// disposed and in turn gives back its reference on 1.
template <typename T>
LodResourceLoader::Handle<T> LodResourceLoader::RegisterForRequest(Handle<T> found, Lod requested) {
    // Found at LOD f for a request of LOD r: (name, f) holds the asset, (name, r) stands for it.
    const Lod delivered = found->Lod();
    auto r1 = IncrementResourceRefCountInCache<T>(std::move(found), requested);
    if (delivered != requested) return IncrementResourceRefCountInCache<T>(std::move(r1), delivered);
    return r1;
}

// ---- Stages ----

template <typename T>
LodResourceLoader::HandleWork<T> LodResourceLoader::LoadSimpleResourceAsync(ParamsPtr<T> loadParams,
                                                                            HandleCallback<T> callback) {
    return LoadSimpleResourceAsyncCacheLookup<T>(
        std::move(loadParams),
        [this](ParamsPtr<T> record, HandleCallback<T> cb) {
            return LoadSimpleResourceAsyncLodLookup<T>(std::move(record), std::move(cb));
        },
        std::move(callback));
}

// Answers from the cache, or runs loadFunction and registers what it finds. On a miss no work is
// made here: the next stage's work is returned, with its resource replaced by the counted wrapper.
template <typename T>
LodResourceLoader::HandleWork<T> LodResourceLoader::LoadSimpleResourceAsyncCacheLookup(ParamsPtr<T> loadParams,
                                                                                      StageFunction<T> loadFunction,
                                                                                      HandleCallback<T> callback) {
    if (!loadParams) return CompletedWork<T>();
    const Lod requested = loadParams->Lod;
    if (auto cached = GetCachedResource<T>(loadParams->Name, requested)) return CompletedWork<T>(std::move(cached));

    struct State {
        HandleWork<T> work;
        HandleCallback<T> callback;
        Lod requested;
        bool sync = true;
    };
    auto state = std::make_shared<State>();
    state->callback = std::move(callback);
    state->requested = requested;
    auto onFound = [state](Handle<T> res) {
        // An answer that comes before loadFunction has returned finds no work yet and is skipped;
        // if the work is completed by then, the check after loadFunction picks up its result.
        if (!state->work || state->work->IsCanceled()) return;  // a dropped result releases itself
        if (res) res = RegisterForRequest<T>(std::move(res), state->requested);
        ILoadWorkInternal& w = *state->work;
        w.SetLoadedResource(res);
        if (!w.IsCompleted()) w.MarkCompleted();
        if (!state->sync && state->callback) state->callback(state->work->LoadedResource());
    };
    state->work = loadFunction(std::move(loadParams), onFound);
    if (state->work->IsCompleted()) onFound(state->work->LoadedResource());
    state->sync = false;
    return state->work;
}

// Tries candidates one after another until one delivers; next starts the following attempt and
// returns null when none are left. Attempts that finish at once are handled by the loop, without
// recursion. One that is still running ends the loop, and its callback enters Step again with the
// result.
template <typename T>
LodResourceLoader::HandleWork<T> LodResourceLoader::FirstFound(std::function<HandleWork<T>(HandleCallback<T>)> next,
                                                              HandleCallback<T> callback) {
    struct State {
        HandleWork<T> work = std::make_shared<LodResourceLoadWork<LodResource<T>>>();
        std::function<HandleWork<T>(HandleCallback<T>)> next;
        HandleCallback<T> callback;
        bool sync = true;

        static void Step(const std::shared_ptr<State>& s, Handle<T> res) {
            ILoadWorkInternal& w = *s->work;
            while (!res && !w.IsCanceled() && s->next) {
                auto attempt = s->next([s](Handle<T> r) { Step(s, std::move(r)); });
                if (!attempt) break;  // nothing left to try
                if (!attempt->IsCompleted()) {
                    // Lets a cancel of the outer work reach the attempt now running. Earlier ones
                    // stay in the list, completed, where a cancel only sets their flag.
                    w.AddDependency(attempt);
                    return;  // Step runs again when the attempt calls back
                }
                res = attempt->LoadedResource();
            }
            // Lets go of the captured record and candidates, and stops a late callback from
            // starting another attempt.
            s->next = nullptr;
            if (w.IsCanceled() || w.IsCompleted()) return;
            w.SetLoadedResource(std::move(res));
            w.MarkCompleted();
            if (!s->sync && s->callback) s->callback(s->work->LoadedResource());
        }
    };
    auto state = std::make_shared<State>();
    state->next = std::move(next);
    state->callback = std::move(callback);
    // Entered with no result, which starts the first attempt; sync is still true, so a result
    // found during this call is not called back.
    State::Step(state, nullptr);
    state->sync = false;
    return state->work;
}

template <typename T>
LodResourceLoader::HandleWork<T> LodResourceLoader::LoadSimpleResourceAsyncLodLookup(ParamsPtr<T> loadParams,
                                                                                    HandleCallback<T> callback) {
    // A single pass over the sources is made when lookup is off, when there is no LOD to go down
    // from, or when a full path replaces the derived one.
    if (!Helper().ResourceLODLookupEnabled || !loadParams->Lod || loadParams->CustomFullName)
        return LoadSimpleResourceAsyncSourceLookup<T>(std::move(loadParams), std::move(callback));
    auto lods = std::make_shared<LodsToLookup>(EnumerateLodsToLookup(loadParams->Lod));
    // Every LOD tries every source: the source stage writes the one it tries into the record.
    const Source named = loadParams->SourceType;
    return FirstFound<T>(
        [this, record = std::move(loadParams), lods, named](HandleCallback<T> cb) -> HandleWork<T> {
            if (!lods->MoveNext()) return nullptr;
            // One record serves every attempt and is rewritten between them, which works because
            // the next attempt starts only after the last has ended.
            record->Lod = lods->Current();
            record->SourceType = named;
            return LoadSimpleResourceAsyncSourceLookup<T>(record, std::move(cb));
        },
        std::move(callback));
}

// Types other than mesh and texture have neither a default source nor a priority list, so an
// object template loads only when its record names a source.
template <typename T>
LodResourceLoader::Source LodResourceLoader::GetDefaultSourceType() const {
    if constexpr (std::is_same_v<T, Engine::Mesh>)
        return Helper().DefaultMeshSourceType;
    else if constexpr (std::is_same_v<T, Engine::Texture>)
        return Helper().DefaultTextureSourceType;
    else
        return std::nullopt;
}

template <typename T>
const std::vector<ResourceSourceType>* LodResourceLoader::GetSourceTypePriorityList() const {
    if constexpr (std::is_same_v<T, Engine::Mesh>)
        return &Helper().MeshSourceTypePriorityList;
    else if constexpr (std::is_same_v<T, Engine::Texture>)
        return &Helper().TextureSourceTypePriorityList;
    else
        return nullptr;
}

template <typename T>
LodResourceLoader::HandleWork<T> LodResourceLoader::LoadSimpleResourceAsyncSourceLookup(ParamsPtr<T> loadParams,
                                                                                       HandleCallback<T> callback) {
    // The record's source wins over the default, and either one is tried alone. With neither, the
    // priority list is walked in its order; an empty list means nothing found.
    Source source = loadParams->SourceType ? loadParams->SourceType : GetDefaultSourceType<T>();
    if (source) {
        loadParams->SourceType = source;
        return LoadSimpleResourceAsyncSwitch<T>(std::move(loadParams), std::move(callback));
    }
    const auto* list = GetSourceTypePriorityList<T>();
    if (!list || list->empty()) return CompletedWork<T>();
    auto index = std::make_shared<size_t>(0);
    // The list is copied into the closure, so a change of the settings during an asynchronous
    // attempt does not disturb the walk.
    return FirstFound<T>(
        [this, record = std::move(loadParams), sources = *list, index](HandleCallback<T> cb) -> HandleWork<T> {
            if (*index >= sources.size()) return nullptr;
            record->SourceType = sources[(*index)++];
            return LoadSimpleResourceAsyncSwitch<T>(record, std::move(cb));
        },
        std::move(callback));
}

template <typename T>
LodResourceLoader::HandleWork<T> LodResourceLoader::LoadSimpleResourceAsyncSwitch(ParamsPtr<T> loadParams,
                                                                                  HandleCallback<T> callback) {
    // Nothing names the resource: no source can locate it.
    if (!loadParams->Name && !loadParams->CustomFullName) return CompletedWork<T>();
    if (!loadParams->SourceType) return CompletedWork<T>();
    switch (*loadParams->SourceType) {
        case ResourceSourceType::EngineResource:
            return LoadAssetAsEngineResourceAsync<T>(std::move(loadParams), std::move(callback));
        case ResourceSourceType::StreamingAssetsAssetBundle:
            return LoadAssetAsStreamingAssetsAssetBundleAsync<T>(std::move(loadParams), std::move(callback));
        case ResourceSourceType::DownloadableAssetBundle:
            return LoadAssetAsDownlodableAssetBundleAsync<T>(std::move(loadParams), std::move(callback));
        case ResourceSourceType::LocalAssetBundle:
            return LoadAssetAsLocalAssetBundleAsync<T>(std::move(loadParams), std::move(callback));
        case ResourceSourceType::StreamingAssetsFile:
            // The texture file loaders take and return texture types, so the call must vanish at
            // compile time for other types; those leave the switch and get an empty completed
            // work.
            if constexpr (std::is_same_v<T, Engine::Texture>)
                return LoadTextureAsStreamingAssetsFileAsync(std::move(loadParams), std::move(callback));
            break;
        case ResourceSourceType::DownloadableFile:
            if constexpr (std::is_same_v<T, Engine::Texture>)
                return LoadTextureAsDownloadableFileAsync(std::move(loadParams), std::move(callback));
            break;
        case ResourceSourceType::LocalFile:
            if constexpr (std::is_same_v<T, Engine::Texture>)
                return LoadTextureAsLocalFileAsync(std::move(loadParams), std::move(callback));
            break;
    }
    return CompletedWork<T>();
}

template <typename T>
LodResourceLoader::HandleWork<T> LodResourceLoader::EnqueueLoadSimpleResource(ParamsPtr<T> loadParams,
                                                                             StageFunction<T> loadFunction,
                                                                             HandleCallback<T> callback) {
    // The cache is asked before queueing, so a hit skips the queue. The entry points pass
    // LoadSimpleResourceAsync, which asks again when the item starts, so a resource that an
    // earlier item has cached meanwhile is not loaded twice.
    return LoadSimpleResourceAsyncCacheLookup<T>(
        std::move(loadParams),
        [this, loadFunction = std::move(loadFunction)](ParamsPtr<T> record, HandleCallback<T> cb) {
            return EnqueueLoadResource<LodResource<T>>(
                [record, loadFunction](HandleCallback<T> inner) { return loadFunction(record, std::move(inner)); },
                std::move(cb));
        },
        std::move(callback));
}

// ---- Entry points ----

#define ZANDREL_SIMPLE_ENTRY_POINTS(Type, Params, Load, Enqueue)                                                 \
    LodResourceLoader::HandleWork<Type> LodResourceLoader::Load(Name name, Lod lod, HandleCallback<Type> callback, \
                                                                Source sourceType, std::shared_ptr<Params> otherParams) { \
        return LoadSimpleResourceAsync<Type>(                                                                    \
            TuneLoadParamsInternal<Type>(std::move(name), lod, sourceType, std::move(otherParams)), std::move(callback)); \
    }                                                                                                            \
    LodResourceLoader::HandleWork<Type> LodResourceLoader::Enqueue(Name name, Lod lod, HandleCallback<Type> callback, \
                                                                   Source sourceType,                             \
                                                                   std::shared_ptr<Params> otherParams) {         \
        return EnqueueLoadSimpleResource<Type>(                                                                  \
            TuneLoadParamsInternal<Type>(std::move(name), lod, sourceType, std::move(otherParams)),              \
            [this](ParamsPtr<Type> record, HandleCallback<Type> cb) {                                            \
                return LoadSimpleResourceAsync<Type>(std::move(record), std::move(cb));                          \
            },                                                                                                   \
            std::move(callback));                                                                                \
    }
// Each use defines a direct and a queued entry point for one type. Both tune the record first, so
// the cache is asked for the name and LOD after the caller's overrides.
ZANDREL_SIMPLE_ENTRY_POINTS(Engine::Mesh, LodMeshLoadParams, LoadMeshAsync, EnqueueLoadMeshAsync)
ZANDREL_SIMPLE_ENTRY_POINTS(Engine::Texture, LodTextureLoadParams, LoadTextureAsync, EnqueueLoadTextureAsync)
ZANDREL_SIMPLE_ENTRY_POINTS(Engine::ObjectTemplate, LodGameObjectLoadParams, LoadGameObjectAsync,
                            EnqueueLoadGameObjectAsync)
#undef ZANDREL_SIMPLE_ENTRY_POINTS

template LodResourceLoader::HandleWork<Engine::Mesh> LodResourceLoader::LoadSimpleResourceAsync(
    ParamsPtr<Engine::Mesh>, HandleCallback<Engine::Mesh>);
template LodResourceLoader::ParamsPtr<Engine::Mesh> LodResourceLoader::TuneLoadParamsInternal<Engine::Mesh>(
    Name, Lod, Source, ParamsPtr<Engine::Mesh>);

// The template bodies live in this source file, so other source files can link only to the types
// instantiated here; a new delivered type needs a line of its own.
template LodResourceLoader::WorkPtr<LodResource<Engine::Mesh>> LodResourceLoader::EnqueueLoadResource(
    LoadFunction<LodResource<Engine::Mesh>>, Callback<LodResource<Engine::Mesh>>);
template LodResourceLoader::WorkPtr<LodResource<Engine::Texture>> LodResourceLoader::EnqueueLoadResource(
    LoadFunction<LodResource<Engine::Texture>>, Callback<LodResource<Engine::Texture>>);
template LodResourceLoader::WorkPtr<LodResource<Engine::Material>> LodResourceLoader::EnqueueLoadResource(
    LoadFunction<LodResource<Engine::Material>>, Callback<LodResource<Engine::Material>>);
template LodResourceLoader::WorkPtr<LodResource<Engine::ObjectTemplate>> LodResourceLoader::EnqueueLoadResource(
    LoadFunction<LodResource<Engine::ObjectTemplate>>, Callback<LodResource<Engine::ObjectTemplate>>);
template LodResourceLoader::WorkPtr<LodMeshAndMaterial> LodResourceLoader::EnqueueLoadResource(
    LoadFunction<LodMeshAndMaterial>, Callback<LodMeshAndMaterial>);

}  // namespace Tarq
