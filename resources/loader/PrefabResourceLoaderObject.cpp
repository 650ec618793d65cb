/*
 * Carries a load from request to instance. LoadTargetLOD drops earlier work, then takes a cached
 * template or enqueues a load; a cached template, a load finished on return and a later callback
 * all go to Completion. Completion swaps the instance or reports the failure, and reads the
 * cancelLoading mark that UnloadResources sets while a load runs.
 */
#include "resources/loader/PrefabResourceLoaderObject.h"

#include "resources/loader/LodResourceLoader.h"

namespace Tarq {

void PrefabResourceLoaderObject::LoadTargetLOD() {
    if (_loadWork) {
        _loadWork->Cancel();
        _loadWork.reset();
    }
    // Without a value the cache is skipped and the template is loaded without a level.
    const std::optional<int32_t> lod = Lod();
    if (lod) {
        if (auto cached = _lodCache.find(*lod); cached != _lodCache.end()) {
            Completion(cached->second);
            return;
        }
    }
    Engine::Ref<PrefabResourceLoaderObject> self(this);
    auto work = LodResourceLoader::MainLoader().EnqueueLoadGameObjectAsync(
        sourcePath, lod,
        [self](std::shared_ptr<LodResource<Engine::ObjectTemplate>> objectTemplate) {
            // A template delivered after the component went is released with its handle.
            if (self) self->Completion(std::move(objectTemplate));
        },
        sourceType);
    if (work->IsCompleted())
        Completion(work->LoadedResource());
    else
        _loadWork = work;
}

void PrefabResourceLoaderObject::Completion(std::shared_ptr<LodResource<Engine::ObjectTemplate>> objectTemplate) {
    auto asset = objectTemplate ? objectTemplate->Asset() : nullptr;
    if (asset && !cancelLoading) {
        lodObject = objectTemplate;
        if (auto* previous = lodGameObject.get()) Engine::GameObject::Destroy(previous);
        Engine::GameObject* instance = asset->Instantiate(&gameObject());
        if (instance) {
            // Replaces the placement written in the template: one with position [5, 0, 0] still
            // ends at local zero.
            auto& t = instance->transform();
            t.SetLocalPosition(Engine::Vector3{0, 0, 0});
            t.SetLocalRotation(Engine::Quaternion::identity());
            t.SetLocalScale(Engine::Vector3{1, 1, 1});
        }
        lodGameObject = instance;
        if (LoadingComplete) LoadingComplete(targetLOD);
        if (CacheZeroLodIsEnabled() && objectTemplate->Lod() == 0) _lodCache[0] = objectTemplate;
    } else {
        // The listener hears the target before it is reset: 0 for a missing LOD-0 template, but -1
        // after an unload, which has already cleared it.
        if (LoadingFailed) LoadingFailed(targetLOD);
        targetLOD = -1;
    }
    // Cleared on both paths, so that one unload discards one result and not the next load's too.
    cancelLoading = false;
    SetIsLoading(false);
}

void PrefabResourceLoaderObject::UnloadResources() {
    if (IsLoading()) {
        cancelLoading = true;
    } else {
        if (auto* instance = lodGameObject.get()) Engine::GameObject::Destroy(instance);
        lodGameObject = nullptr;
        lodObject.reset();
    }
    targetLOD = -1;
}

bool PrefabResourceLoaderObject::IsReady() const { return lodObject && lodGameObject; }

void PrefabResourceLoaderObject::ClearLodCache() { _lodCache.clear(); }

}  // namespace Tarq
