#pragma once
// The process-wide cache of loaded resources: reference counts per (name, LOD, resource type),
// each key holding the first handle registered under it, and persistent entries that keep a
// handle reachable whatever the counts do. Nothing here releases an asset: the loader's wrappers
// dispose the stored handle when their decrement takes its key away (LodResourceHandles.h).
// Misuse is answered with -2147483648 (nothing to count), 0 (refused, logged by the counter),
// false or none, never thrown. Main thread only: disposals on other threads post their work here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "resources/loader/LodResource.h"

namespace Tarq {

class LodResourceCache {
public:
    static constexpr int32_t NothingToCount = INT32_MIN;

    // The key. Type is the resource type the cache operation is made for.
    struct CacheId {
        std::optional<std::string> Name;
        std::optional<int32_t> Lod;
        std::optional<std::type_index> Type;
        bool operator==(const CacheId&) const = default;
        // "[CacheId: Name={0}, Lod={1}, Type={2}]", the LOD empty when none.
        std::string ToString() const;
        bool IsEmpty() const { return !Name && !Lod && !Type; }
    };

    template <typename T>
    static bool HasResource(const std::optional<std::string>& name, std::optional<int32_t> lod) {
        return name && HasKey(Key<T>(name, lod));
    }
    template <typename T>
    static std::shared_ptr<LodResource<T>> GetResource(const std::optional<std::string>& name,
                                                       std::optional<int32_t> lod) {
        if (!name) return nullptr;
        return std::dynamic_pointer_cast<LodResource<T>>(Find(Key<T>(name, lod)));
    }
    template <typename T>
    static int32_t IncrementRefCount(const std::shared_ptr<LodResource<T>>& resource) {
        if (!resource || !resource->Name()) return NothingToCount;
        return Increment(Key<T>(resource->Name(), resource->Lod()), resource);
    }
    template <typename T>
    static int32_t DecrementRefCount(const std::shared_ptr<LodResource<T>>& resource) {
        if (!resource) return NothingToCount;
        return DecrementRefCount<T>(resource->Name(), resource->Lod());
    }
    template <typename T>
    static int32_t DecrementRefCount(const std::optional<std::string>& name, std::optional<int32_t> lod) {
        if (!name) return NothingToCount;
        return Decrement(Key<T>(name, lod));
    }
    template <typename T>
    static bool AddPersistentResource(const std::shared_ptr<LodResource<T>>& resource) {
        if (!resource) return false;
        return AddPersistent(Key<T>(resource->Name(), resource->Lod()), resource);
    }
    template <typename T>
    static bool RemovePersistentResource(const std::shared_ptr<LodResource<T>>& resource) {
        if (!resource) return false;
        return RemovePersistentResource<T>(resource->Name(), resource->Lod());
    }
    template <typename T>
    static bool RemovePersistentResource(const std::optional<std::string>& name, std::optional<int32_t> lod) {
        if (!name) return false;
        return RemovePersistent(Key<T>(name, lod));
    }
    // Empties the persistent entries first, then disposes every handle they held.
    static void RemoveAndDisposeUnusedPersistentResources();

    // Tests: forgets every count and persistent entry.
    static void ResetForTesting();

private:
    template <typename T>
    static CacheId Key(const std::optional<std::string>& name, std::optional<int32_t> lod) {
        return CacheId{name, lod, std::type_index(typeid(T))};
    }
    static bool HasKey(const CacheId& key);
    static std::shared_ptr<LodResourceBase> Find(const CacheId& key);
    static int32_t Increment(const CacheId& key, std::shared_ptr<LodResourceBase> resource);
    static int32_t Decrement(const CacheId& key);
    static bool AddPersistent(const CacheId& key, std::shared_ptr<LodResourceBase> resource);
    static bool RemovePersistent(const CacheId& key);
};

}  // namespace Tarq
