#pragma once
// The common base of the loader components: a scene component that keeps its object's resources
// at the level of detail its owner wants. The owner gives NeededLOD (unset: LOD 0), asks for a
// load with LoadResources (or sets isAutoLoad, and the component asks each frame), and hears
// LoadingComplete or LoadingFailed with the target LOD. A wanted LOD equal to the target starts
// nothing, also while its load is in flight; targetLOD -1 means nothing is loaded. Main thread.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"

namespace Tarq {

class BaseResourceLoaderObject : public Engine::Component {
public:
    // Asks for the wanted LOD now: when it differs from the target, it becomes the target and
    // LoadTargetLOD starts its load.
    void LoadResources();

    virtual void LoadTargetLOD() {}
    // Base: nothing is loaded any more (target -1).
    virtual void UnloadResources() { targetLOD = -1; }
    virtual bool IsReady() const { return true; }
    virtual void ClearLodCache() {}

    bool IsLoading() const { return _isLoading; }
    // Keep loaded resources in the component's own per-LOD cache; false empties it.
    bool CacheZeroLodIsEnabled() const { return _cacheZeroLodIsEnabled; }
    void SetCacheZeroLodIsEnabled(bool enabled);
    // None while NeededLOD is unset, else the target.
    std::optional<int32_t> Lod() const;

    bool isAutoLoad = false;
    std::function<void(int32_t)> LoadingComplete;
    std::function<void(int32_t)> LoadingFailed;
    std::function<int32_t()> NeededLOD;
    int32_t targetLOD = -1;

protected:
    void Start() override { _isLoading = false; }
    void Update() override {
        if (isAutoLoad) LoadResources();
    }
    void SetIsLoading(bool loading) { _isLoading = loading; }

    bool _cacheZeroLodIsEnabled = false;

private:
    bool _isLoading = false;
};

}  // namespace Tarq
