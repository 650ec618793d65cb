#pragma once
// The handle through which a loaded resource reaches its user: the asset, the logical name it was
// asked for (no LOD suffix; none for a load by full path only) and the level of detail it stands
// for. The user owns the handle and disposes it when done; a handle destroyed without Dispose
// releases exactly as Dispose would (each level of the class tree releases once, however often
// Dispose is called). Dispose may be called on any thread: what it releases (cache counts, bundle
// and packaged assets, texture references, materials) is posted to the main thread through the
// Dispatcher, and the handle touches only its own fields in place.
//
// Handles are shared through std::shared_ptr: the loader's cache, the wrappers it hands out and
// the load works hold the same handle objects.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Engine {
class Mesh;
class Material;
}  // namespace Engine

namespace Tarq {

// The root of everything a load work can deliver (handles and the mesh-and-material pair), so
// that a work can be handed any of them and keep what is of its own type.
class LodLoadResult {
public:
    virtual ~LodLoadResult() = default;
};

// The untyped face of every handle.
class LodResourceBase : public LodLoadResult {
public:
    LodResourceBase(const LodResourceBase&) = delete;
    LodResourceBase& operator=(const LodResourceBase&) = delete;

    const std::optional<std::string>& Name() const { return _name; }
    std::optional<int32_t> Lod() const { return _lod; }
    bool IsDisposed() const { return _disposed.load(); }

    // Runs Dispose(true); later calls do nothing.
    void Dispose() { Dispose(true); }

protected:
    LodResourceBase(std::optional<std::string> name, std::optional<int32_t> lod)
        : _name(std::move(name)), _lod(lod) {}
    // Each level releases its own part once, then calls its base. `disposing` is false for a
    // handle being destroyed without Dispose: then the children of a complex resource are left to
    // their own destruction.
    virtual void Dispose(bool disposing) { _disposed.store(true); }

private:
    const std::optional<std::string> _name;
    const std::optional<int32_t> _lod;
    std::atomic<bool> _disposed{false};
};

template <typename T>
class LodResource : public LodResourceBase {
public:
    using AssetType = T;
    using LodResourceBase::Dispose;

    // None once the handle is disposed.
    std::shared_ptr<T> Asset() const {
        std::lock_guard lock(_assetMutex);
        return _asset;
    }

protected:
    LodResource(std::shared_ptr<T> asset, std::optional<std::string> name, std::optional<int32_t> lod)
        : LodResourceBase(std::move(name), lod), _asset(std::move(asset)) {}

    void Dispose(bool disposing) override {
        if (IsDisposed()) return;
        {
            std::lock_guard lock(_assetMutex);
            _asset.reset();
        }
        LodResourceBase::Dispose(disposing);
    }

private:
    mutable std::mutex _assetMutex;  // Asset is read on the main thread while any thread disposes
    std::shared_ptr<T> _asset;
};

// What a combined mesh-and-material load delivers: both handles, or no record at all.
class LodMeshAndMaterial : public LodLoadResult {
public:
    LodMeshAndMaterial(std::shared_ptr<LodResource<Engine::Mesh>> lodMesh,
                       std::shared_ptr<LodResource<Engine::Material>> lodMaterial)
        : LodMesh(std::move(lodMesh)), LodMaterial(std::move(lodMaterial)) {}
    std::shared_ptr<LodResource<Engine::Mesh>> LodMesh;
    std::shared_ptr<LodResource<Engine::Material>> LodMaterial;
};

// Names the resource kind of a combined load (the loader's work type for it is a work of
// LodMeshAndMaterial); never made.
struct MeshAndMaterial {
    std::shared_ptr<Engine::Mesh> Mesh;
    std::shared_ptr<Engine::Material> Material;
};

}  // namespace Tarq
