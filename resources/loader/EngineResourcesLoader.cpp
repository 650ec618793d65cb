/*
 * Both ways of loading take the same path: use the object already counted under the name if it has
 * the wanted type, else ask Engine::Resources, then add one reference on success. The table behind
 * Counts is shared by the whole process and links names, objects and counts. Unload goes the other
 * way, from the object to its name, and acts only on a count of exactly 0.
 */
#include "resources/loader/EngineResourcesLoader.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "framework/Dispatcher.h"
#include "resources/loader/IdentifiedRefCounting.h"

namespace Tarq {

namespace {

IdentifiedRefCounting<std::string, std::shared_ptr<Engine::Object>>& Counts() {
    static IdentifiedRefCounting<std::string, std::shared_ptr<Engine::Object>> refCounting;
    return refCounting;
}

// A stored object of another type is treated as not found, so the caller goes on to ask the folder
// with the type.
std::shared_ptr<Engine::Object> Stored(const std::string& name, std::optional<Engine::AssetType> type) {
    auto stored = Counts().GetCachedObj(name);
    return stored && (!type || Engine::IsAssetOfType(*stored, *type)) ? stored : nullptr;
}

// The parameters are taken by value because the coroutine lives on across its yield, when
// references to the caller's arguments could dangle.
Engine::Routine LoadCoroutine(std::string name, std::optional<Engine::AssetType> type,
                              EngineResourcesLoader::Callback callback) {
    std::shared_ptr<Engine::Object> asset = Stored(name, type);
    if (!asset) {
        auto request = Engine::Resources::LoadAsync(name, type, 1);
        // A plain pointer in the condition: GCC 12 destroys a shared_ptr captured by a yielded
        // temporary twice; the local keeps the request alive.
        const auto* pending = request.get();
        co_yield Engine::WaitUntil{[pending] { return pending->isDone(); }};
        asset = request->asset();
    }
    // The reference is counted before the callback runs, so the callback may already hand the
    // asset back with Unload.
    if (asset)
        Counts().IncrementRefCount(name, asset);
    else
        Engine::Log::Error("EngineResourcesLoader.LoadCoroutine: Engine resource is not loaded for " + name);
    if (callback) callback(asset);
}

}  // namespace

std::shared_ptr<Engine::Object> EngineResourcesLoader::Load(const std::string& name,
                                                            std::optional<Engine::AssetType> type) {
    std::shared_ptr<Engine::Object> asset = Stored(name, type);
    if (!asset) asset = type ? Engine::Resources::Load(name, *type) : Engine::Resources::Load(name);
    if (!asset) {
        Engine::Log::Error("EngineResourcesLoader.Load: Engine resource is not loaded for " + name);
        return nullptr;
    }
    Counts().IncrementRefCount(name, asset);
    return asset;
}

void EngineResourcesLoader::LoadAsync(const std::string& name, Callback callback,
                                      std::optional<Engine::AssetType> type) {
    Dispatcher::Add(std::function<Engine::Routine()>(
        [name, type, callback] { return LoadCoroutine(name, type, callback); }));
}

void EngineResourcesLoader::Unload(const std::shared_ptr<Engine::Object>& asset) {
    // With two holders the first call gets 1 and stops here, the second gets 0 and goes on; a null
    // asset gives Nothing, which is not 0 either.
    if (Counts().DecrementRefCount(asset) != 0) return;  // still held, or never delivered here
    if (dynamic_cast<const Engine::ObjectTemplate*>(asset.get())) return;  // templates stay
    Engine::Resources::UnloadAsset(asset.get());
}

int32_t EngineResourcesLoader::RefCount(const std::string& name) { return Counts().RefCount(name); }

void EngineResourcesLoader::ResetForTesting() { Counts() = {}; }

}  // namespace Tarq
