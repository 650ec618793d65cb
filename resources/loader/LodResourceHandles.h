#pragma once
// The handle classes the loader makes (users see only LodResource<T>, LodResource.h):
//   LodSimpleResource  a resource from one source; disposal gives the asset back to its source
//                      (packaged resources: unloaded; bundles: returned to the bundle loader;
//                      texture files: the texture manager's reference, LodTexture)
//   LodComplexResource a resource assembled from other handles, which it disposes with itself
//   LodMaterial        a material the loader made (destroyed on disposal) or the caller's (kept)
//   RefCountedLodResource  what the loader hands out for a cached resource: one cache reference
//                      on the handle stored in the cache, given back on disposal; the stored
//                      handle is disposed when its last reference goes.
// Every release is posted to the main thread (Dispatcher::Add); Dispose touches only the
// handle's own fields, so any thread may dispose. Each class keeps a flag of its own, so that its
// release happens once whether Dispose ran, ran twice, or the handle was destroyed without it
// (the destructor of each level runs that level's release, as Dispose(false) would).
#include <atomic>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "framework/Dispatcher.h"
#include "resources/loader/LodResource.h"

namespace Tarq {

template <typename T>
class LodComplexResource : public LodResource<T> {
public:
    LodComplexResource(std::shared_ptr<T> asset, std::optional<std::string> name, std::optional<int32_t> lod,
                       std::vector<std::shared_ptr<LodResourceBase>> childrenArg)
        : LodResource<T>(std::move(asset), std::move(name), lod), _children(std::move(childrenArg)) {}
    using LodResourceBase::Dispose;

    // The handles held (entries may be none).
    const std::vector<std::shared_ptr<LodResourceBase>>& children() const { return _children; }

protected:
    void Dispose(bool disposing) override {
        if (!_complexDisposed.exchange(true) && disposing)
            for (auto& child : _children)
                if (child) child->Dispose();
        LodResource<T>::Dispose(disposing);
    }

private:
    // Destroyed without Dispose, the children go with the vector and release through their own
    // destruction.
    const std::vector<std::shared_ptr<LodResourceBase>> _children;
    std::atomic<bool> _complexDisposed{false};
};

class LodMaterial : public LodComplexResource<Engine::Material> {
public:
    // doNotDestroyMaterial: the material is the caller's (given to the load to be filled).
    LodMaterial(std::shared_ptr<Engine::Material> material, std::optional<std::string> name, std::optional<int32_t> lod,
                std::vector<std::shared_ptr<LodResourceBase>> childrenArg, bool doNotDestroyMaterial)
        : LodComplexResource(std::move(material), std::move(name), lod, std::move(childrenArg)),
          _doNotDestroyMaterial(doNotDestroyMaterial) {}
    ~LodMaterial() override { Release(); }
    using LodResourceBase::Dispose;

protected:
    void Dispose(bool disposing) override {
        Release();
        LodComplexResource::Dispose(disposing);
    }

private:
    void Release() {
        if (_materialDisposed.exchange(true) || _doNotDestroyMaterial) return;
        // The loader made the material and is its only owner: it goes on the main thread.
        if (auto material = Asset()) Dispatcher::Add([material = std::move(material)]() mutable { material.reset(); });
    }

    const bool _doNotDestroyMaterial;
    std::atomic<bool> _materialDisposed{false};
};

}  // namespace Tarq
