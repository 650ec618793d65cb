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

#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "framework/Dispatcher.h"
#include "resources/loader/LodResource.h"
#include "resources/loader/LodResourceCache.h"
#include "resources/loader/ResourceSourceType.h"

namespace Tarq {

namespace Detail {
// Gives a source's asset back to the service it came from (on the main thread).
void ReleaseToSource(ResourceSourceType sourceType, std::shared_ptr<Engine::Object> asset);
// One texture-manager reference less (on the main thread).
void ReleaseTextureReference(const std::string& nameForTextureManager, int32_t desiredSize);
}  // namespace Detail

template <typename P>
class LodSimpleResource : public LodResource<P> {
public:
    LodSimpleResource(std::shared_ptr<P> asset, std::optional<std::string> name, std::optional<int32_t> lod,
                      ResourceSourceType sourceTypeArg)
        : LodResource<P>(std::move(asset), std::move(name), lod), sourceType(sourceTypeArg) {}
    ~LodSimpleResource() override { Release(); }
    using LodResourceBase::Dispose;

    const ResourceSourceType sourceType;

protected:
    void Dispose(bool disposing) override {
        Release();
        LodResource<P>::Dispose(disposing);
    }

private:
    void Release() {
        if (_simpleDisposed.exchange(true)) return;
        // The three file sources give nothing back at this level (LodTexture does).
        switch (sourceType) {
            case ResourceSourceType::EngineResource:
            case ResourceSourceType::StreamingAssetsAssetBundle:
            case ResourceSourceType::DownloadableAssetBundle:
            case ResourceSourceType::LocalAssetBundle:
                if (auto asset = this->Asset())
                    Dispatcher::Add([source = sourceType, asset = std::move(asset)]() mutable {
                        Detail::ReleaseToSource(source, std::move(asset));
                    });
                break;
            default:
                break;
        }
    }
    std::atomic<bool> _simpleDisposed{false};
};

using LodMesh = LodSimpleResource<Engine::Mesh>;
using LodGameObject = LodSimpleResource<Engine::ObjectTemplate>;

class LodTexture : public LodSimpleResource<Engine::Texture> {
public:
    // A texture from a bundle or the packaged resources: no texture-manager reference.
    LodTexture(std::shared_ptr<Engine::Texture> texture, std::optional<std::string> name, std::optional<int32_t> lod,
               ResourceSourceType sourceTypeArg)
        : LodSimpleResource(std::move(texture), std::move(name), lod, sourceTypeArg) {}
    // A texture file's: takes one reference in the texture manager under its key and size.
    LodTexture(std::shared_ptr<Engine::Texture> texture, std::optional<std::string> name, std::optional<int32_t> lod,
               ResourceSourceType sourceTypeArg, std::string nameForTextureManagerArg, int32_t desiredSizeArg);
    ~LodTexture() override { Release(); }
    using LodResourceBase::Dispose;

    const std::optional<std::string> nameForTextureManager;
    const int32_t desiredSize = 0;

protected:
    void Dispose(bool disposing) override {
        Release();
        LodSimpleResource::Dispose(disposing);
    }

private:
    void Release() {
        if (_textureDisposed.exchange(true) || !nameForTextureManager) return;
        Dispatcher::Add([key = *nameForTextureManager, size = desiredSize] { Detail::ReleaseTextureReference(key, size); });
    }
    std::atomic<bool> _textureDisposed{false};
};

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

template <typename T>
class RefCountedLodResource : public LodResource<T> {
public:
    // Holds one cache reference on `original`; the wrapper stands for customLod.
    RefCountedLodResource(std::shared_ptr<LodResource<T>> original, std::optional<int32_t> customLod)
        : LodResource<T>(original->Asset(), original->Name(), customLod), _original(std::move(original)) {
        LodResourceCache::IncrementRefCount<T>(_original);
    }
    explicit RefCountedLodResource(std::shared_ptr<LodResource<T>> original)
        : RefCountedLodResource(original, original->Lod()) {}
    ~RefCountedLodResource() override { Release(); }
    using LodResourceBase::Dispose;

    std::shared_ptr<LodResource<T>> Original() const {
        std::lock_guard lock(_originalMutex);
        return _original;
    }

protected:
    void Dispose(bool disposing) override {
        Release();
        LodResource<T>::Dispose(disposing);
    }

private:
    void Release() {
        if (_refDisposed.exchange(true)) return;
        std::shared_ptr<LodResource<T>> original;
        {
            std::lock_guard lock(_originalMutex);
            original = std::move(_original);
        }
        if (!original) return;
        // The count goes on the main thread; the wrapped handle goes with its key.
        Dispatcher::Add([original = std::move(original)] {
            LodResourceCache::DecrementRefCount<T>(original->Name(), original->Lod());
            if (!LodResourceCache::HasResource<T>(original->Name(), original->Lod())) original->Dispose();
        });
    }

    mutable std::mutex _originalMutex;
    std::shared_ptr<LodResource<T>> _original;
    std::atomic<bool> _refDisposed{false};
};

}  // namespace Tarq
