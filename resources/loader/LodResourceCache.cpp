/*
 * Keeps loaded handles under a CacheId in two separate tables of one process-wide state: a counted
 * one, whose entries go when their count reaches 0, and a persistent one, whose entries stay until
 * removed. Lookups ask the counted table first, then the persistent one. Dispose is called only by
 * the bulk clearing of the persistent table; elsewhere the caller acts on the returned count or
 * flag.
 */
#include "resources/loader/LodResourceCache.h"

#include <functional>
#include <unordered_map>
#include <vector>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include "resources/loader/IdentifiedRefCounting.h"

namespace Tarq {
namespace {

struct CacheIdHash {
    size_t operator()(const LodResourceCache::CacheId& id) const {
        size_t h = id.Name ? std::hash<std::string>()(*id.Name) : 0x9e3779b9u;
        // The + 1 keeps LOD 0 apart from no LOD: where an integer hashes to itself, LOD 0 adds 1
        // and a missing LOD adds 0.
        h = h * 31 + (id.Lod ? std::hash<int32_t>()(*id.Lod) + 1 : 0);
        h = h * 31 + (id.Type ? id.Type->hash_code() : 0);
        return h;
    }
};

struct State {
    IdentifiedRefCounting<LodResourceCache::CacheId, std::shared_ptr<LodResourceBase>, CacheIdHash> refCounting;
    std::unordered_map<LodResourceCache::CacheId, std::shared_ptr<LodResourceBase>, CacheIdHash> persistentResources;
};

State& Cache() {
    static State state;
    return state;
}

// The class name without its namespace ("Engine::Mesh" gives "Mesh").
std::string ShortTypeName(const std::type_index& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it must be released with std::free; if it
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? std::string(name.get()) : std::string(type.name());
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace

// Gives the text used in the counting errors, for example "[CacheId: Name=Earth, Lod=2,
// Type=Mesh]"; a missing part is left blank.
std::string LodResourceCache::CacheId::ToString() const {
    const std::string type = Type ? ShortTypeName(*Type) : std::string();
    return "[CacheId: Name=" + Name.value_or("") + ", Lod=" + (Lod ? std::to_string(*Lod) : std::string()) +
           ", Type=" + type + "]";
}

bool LodResourceCache::HasKey(const CacheId& key) {
    auto& cache = Cache();
    return cache.refCounting.GetCachedObj(key) != nullptr || cache.persistentResources.count(key) > 0;
}

std::shared_ptr<LodResourceBase> LodResourceCache::Find(const CacheId& key) {
    auto& cache = Cache();
    if (auto found = cache.refCounting.GetCachedObj(key)) return found;
    auto it = cache.persistentResources.find(key);
    return it == cache.persistentResources.end() ? nullptr : it->second;
}

int32_t LodResourceCache::Increment(const CacheId& key, std::shared_ptr<LodResourceBase> resource) {
    return Cache().refCounting.IncrementRefCount(key, resource);
}

int32_t LodResourceCache::Decrement(const CacheId& key) { return Cache().refCounting.DecrementRefCount(key); }

bool LodResourceCache::AddPersistent(const CacheId& key, std::shared_ptr<LodResourceBase> resource) {
    // emplace does not replace: for a key already present the earlier handle stays and the result
    // is false.
    return Cache().persistentResources.emplace(key, std::move(resource)).second;
}

bool LodResourceCache::RemovePersistent(const CacheId& key) { return Cache().persistentResources.erase(key) > 0; }

void LodResourceCache::RemoveAndDisposeUnusedPersistentResources() {
    // The handles are moved out and the table is cleared before the first Dispose, so code run by
    // a Dispose can use the cache without disturbing the loop. Counted entries are not touched.
    std::vector<std::shared_ptr<LodResourceBase>> held;
    for (auto& [key, resource] : Cache().persistentResources) held.push_back(std::move(resource));
    Cache().persistentResources.clear();
    for (auto& resource : held)
        if (resource) resource->Dispose();
}

void LodResourceCache::ResetForTesting() { Cache() = State(); }

}  // namespace Tarq
