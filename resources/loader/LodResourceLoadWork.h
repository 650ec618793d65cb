#pragma once
// The caller's view of one load in flight: whether it has completed, what it delivered (none when
// nothing was found), and a Cancel that reaches every inner work and queue item the load waits
// on. A cancelled pending work never completes and never calls back. The loader drives a work
// through ILoadWorkInternal (cast to it: the work does not offer those operations itself). Works
// live on the main thread; nothing is locked.
#include <memory>
#include <vector>

#include "framework/ICancelable.h"
#include "resources/loader/LodResource.h"

namespace Tarq {

class ILoadWorkInternal : public ICancelable {
public:
    // Keeps the object when it is of the work's delivered type, else none.
    virtual void SetLoadedResource(std::shared_ptr<LodLoadResult> lodResource) = 0;
    virtual bool IsCompleted() const = 0;
    // Sets IsCompleted and forgets the dependencies.
    virtual void MarkCompleted() = 0;
    virtual void AddDependency(std::shared_ptr<ICancelable> cancelable) = 0;
};

// T: the delivered type, LodResource<Mesh>, LodResource<Engine::Texture>, ... or LodMeshAndMaterial.
template <typename T>
class LodResourceLoadWork : public ILoadWorkInternal {
public:
    using Delivered = T;

    const std::shared_ptr<T>& LoadedResource() const { return _loadedResource; }
    bool IsCompleted() const override { return _isCompleted; }
    bool IsCanceled() const override { return _isCanceled; }

    void Cancel() override {
        if (_isCanceled) return;
        _isCanceled = true;
        // A dependency may finish the chain when cancelled: take the list first.
        auto cancelables = std::move(_cancelables);
        _cancelables.clear();
        for (auto& c : cancelables)
            if (c) c->Cancel();
    }

private:
    void SetLoadedResource(std::shared_ptr<LodLoadResult> lodResource) override {
        _loadedResource = std::dynamic_pointer_cast<T>(std::move(lodResource));
    }
    void MarkCompleted() override {
        _isCompleted = true;
        _cancelables.clear();
    }
    void AddDependency(std::shared_ptr<ICancelable> cancelable) override { _cancelables.push_back(std::move(cancelable)); }

    std::shared_ptr<T> _loadedResource;
    bool _isCompleted = false;
    bool _isCanceled = false;
    std::vector<std::shared_ptr<ICancelable>> _cancelables;
};

}  // namespace Tarq
