/*
 * Loads assets out of bundles in two stages and keeps a reference count for each stage. LoadAsset
 * files the callback under the asset id, then either posts a delivery of the asset already held or
 * asks BundleLoader for the bundle; the bundle's arrival posts LoadAssetCoroutine, which ends in
 * Deliver. UnloadAsset runs the way back: the last asset reference releases the bundle reference
 * that the load took. All of it shares one static State, which is used without locks.
 */
#include "resources/loader/AssetBundleLoader.h"

#include <exception>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "framework/Dispatcher.h"
#include "framework/TracedException.h"
#include "framework/Utils.h"
#include "resources/loader/CompletionMap.h"
#include "resources/loader/IdentifiedRefCounting.h"

namespace Tarq {

using Engine::AssetBundle;
using Engine::Object;

namespace {

struct State {
    IdentifiedRefCounting<std::string, std::shared_ptr<Object>> assetRefCounting;
    CompletionMap<std::string, AssetBundleLoader::AssetCompletion> completionMap;
    // Which bundle to release when an asset's last reference goes; an entry stands for one bundle
    // reference, however many holders the asset has.
    std::unordered_map<std::shared_ptr<Object>, std::shared_ptr<AssetBundle>> assetToBundle;
    // Keyed, like bundleCompletionMap, by the location with its prefix, while the two asset maps
    // use the id made from the path as it was given.
    IdentifiedRefCounting<std::string, std::shared_ptr<AssetBundle>> bundleRefCounting;
    CompletionMap<std::string, AssetBundleLoader::BundleCompletion> bundleCompletionMap;
};

State& S() {
    static State state;
    return state;
}

// No type accepts any asset; a null asset fails whatever the type.
bool OfType(const std::shared_ptr<Object>& asset, std::optional<Engine::AssetType> type) {
    return asset && (!type || Engine::IsAssetOfType(*asset, *type));
}

// Hands the asset (or none) to every callback waiting for the id; each delivered asset counts one
// reference, and remembers the bundle it came from when one is given.
void Deliver(const std::string& id, const std::shared_ptr<Object>& asset, const std::shared_ptr<AssetBundle>& bundle) {
    auto list = S().completionMap.GetAndClearCompletions(id);
    if (!list) {
        // Nobody waits any more: the bundle reference this load took goes back.
        if (asset && bundle) AssetBundleLoader::BundleLoader::UnloadBundle(bundle);
        return;
    }
    for (auto& callback : *list) {
        if (asset) {
            // Count and bundle are recorded before the callback runs, because an UnloadAsset made
            // from inside it relies on both.
            S().assetRefCounting.IncrementRefCount(id, asset);
            if (bundle) S().assetToBundle[asset] = bundle;
        }
        callback(asset);
    }
}

// The parameters are taken by value because the routine goes on after the call that started it has
// returned. The caller passes in one bundle reference, which either stays with the asset or is
// given back here.
Engine::Routine LoadAssetCoroutine(std::string id, std::string name, std::optional<Engine::AssetType> type,
                                   std::shared_ptr<AssetBundle> bundle) {
    std::shared_ptr<Object> asset;
    // Without a name there is nothing to ask for: the answer is none, on this later frame.
    if (!name.empty()) {
        auto request = bundle->LoadAssetAsync(name, type, 1);
        // A plain pointer in the condition: GCC 12 destroys a shared_ptr captured by a yielded
        // temporary twice; the local keeps the request alive.
        const auto* pending = request.get();
        co_yield Engine::WaitUntil{[pending] { return pending->isDone(); }};
        asset = request->asset();
    }
    if (!OfType(asset, type)) asset.reset();
    if (!asset) AssetBundleLoader::BundleLoader::UnloadBundle(bundle);
    // The bundle is passed on only with an asset; on failure its reference has just been released,
    // and Deliver must not release it again.
    Deliver(id, asset, asset ? bundle : nullptr);
}

Engine::Routine LoadBundleCoroutine(std::string location, AssetBundleLoader::BundleCompletion complete) {
    auto& s = S();
    // Asked before the callback is added, since afterwards the answer would be yes for every call.
    const bool waiting = s.bundleCompletionMap.HasCompletions(location);
    s.bundleCompletionMap.AddCompletion(location, [complete](std::shared_ptr<AssetBundle> bundle) {
        if (complete) complete(std::move(bundle));
    });
    // A bundle that is already open skips the loading and goes straight to the callbacks below.
    std::shared_ptr<AssetBundle> bundle = s.bundleRefCounting.GetCachedObj(location);
    if (!bundle) {
        if (waiting) co_return;  // the load in flight serves this callback too
        std::string error;
        if (Utils::IsFilePath(location)) {
            bundle = AssetBundle::LoadFromFile(location, &error);
        } else {
            auto request = std::make_shared<Engine::WebRequest>(location);
            request->SendAsync();
            // A plain pointer in the condition: GCC 12 destroys a shared_ptr captured by a yielded
        // temporary twice; the local keeps the request alive.
        const auto* pending = request.get();
        co_yield Engine::WaitUntil{[pending] { return pending->isDone(); }};
            // Any status but 200 is a failure. A request without an error text of its own is
            // reported by its status, such as "HTTP 404".
            if (request->isNetworkError() || request->responseCode() != 200)
                error = request->error().empty() ? "HTTP " + std::to_string(request->responseCode()) : request->error();
            else
                bundle = AssetBundle::LoadFromMemory(request->body(), &error);
        }
        // Logged once per load, however many callbacks wait; they still run below and receive
        // null.
        if (!bundle) AssetBundleLoader::LogError("BundleLoader.LoadBundleCoroutine: " + location + " ERROR: " + error);
    }
    auto list = S().bundleCompletionMap.GetAndClearCompletions(location);
    if (!list) co_return;
    for (auto& callback : *list) {
        // One reference per callback: two assets and one direct request that share a load leave
        // the count at 3.
        if (bundle) S().bundleRefCounting.IncrementRefCount(location, bundle);
        callback(bundle);
    }
}

}  // namespace

std::string AssetBundleLoader::CombineAssetId(const std::string& path, const std::string& name) {
    return path + ":" + name;
}

int32_t AssetBundleLoader::AssetRefCount(const std::string& path, const std::string& name) {
    return S().assetRefCounting.RefCount(CombineAssetId(path, name));
}

// Three ways lead on from here: an asset already held is delivered at the next dispatch, a load in
// flight is joined, and otherwise the bundle is requested. The callback is filed first, so that
// whichever delivery comes next finds it.
void AssetBundleLoader::LoadAsset(const std::string& path, const std::string& name,
                                  std::optional<Engine::AssetType> type, AssetCompletion complete) {
    auto& s = S();
    const std::string id = CombineAssetId(path, name);
    const bool waiting = s.completionMap.HasCompletions(id);
    s.completionMap.AddCompletion(id, [path, type, complete](std::shared_ptr<Object> asset) {
        if (!complete) return;
        // Checked again for each requester, because one that joined may want another type than the
        // load was started with.
        if (!OfType(asset, type)) asset.reset();
        // Caught inside the wrapper so that the loop in Deliver goes on to the next callback.
        try {
            complete(std::move(asset));
        } catch (const std::exception& e) {
            const auto* traced = dynamic_cast<const TracedException*>(&e);
            LogError("AssetBundleLoader.LoadAssetCoroutine: " + path + " Exception: " + e.what() +
                     "\nStackTrace: " + (traced ? traced->StackTrace() : std::string()));
        }
    });
    if (auto stored = s.assetRefCounting.GetCachedObj(id); OfType(stored, type)) {
        // No bundle goes along, as this path took no bundle reference. If two requests post a
        // delivery each, the first serves both callbacks and the second finds nobody waiting.
        Dispatcher::Add([id, stored] { Deliver(id, stored, nullptr); });
        return;
    }
    if (waiting) return;  // the load in flight serves the new callback too
    BundleLoader::LoadBundle(path, [id, name, type](std::shared_ptr<AssetBundle> bundle) {
        if (!bundle) {
            // LoadBundle answers a missing file inside the call, so the result is posted to keep
            // the asset callback out of LoadAsset.
            Dispatcher::Add([id] { Deliver(id, nullptr, nullptr); });
            return;
        }
        Dispatcher::Add(std::function<Engine::Routine()>(
            [id, name, type, bundle] { return LoadAssetCoroutine(id, name, type, bundle); }));
    });
}

void AssetBundleLoader::UnloadAsset(const std::shared_ptr<Object>& asset) {
    if (!asset) return;
    auto& s = S();
    if (s.assetRefCounting.DecrementRefCount(asset) != 0) return;
    auto it = s.assetToBundle.find(asset);
    if (it == s.assetToBundle.end()) return;
    // A copy, because erasing the entry destroys the pointer that the iterator refers to.
    const std::shared_ptr<AssetBundle> bundle = it->second;
    s.assetToBundle.erase(it);
    BundleLoader::UnloadBundle(bundle);
}

void AssetBundleLoader::BundleLoader::LoadBundle(const std::string& path, BundleCompletion complete) {
    // A plain path to no file is answered at once; addresses are left to the request.
    if (Utils::IsFileExists(path, nullptr) == false) {
        if (complete) complete(nullptr);
        return;
    }
    const std::string location = Utils::AddAssetBundlePrefix(path);
    Dispatcher::Add(std::function<Engine::Routine()>(
        [location, complete] { return LoadBundleCoroutine(location, complete); }));
}

void AssetBundleLoader::BundleLoader::UnloadBundle(const std::shared_ptr<AssetBundle>& bundle) {
    if (!bundle) return;
    if (S().bundleRefCounting.DecrementRefCount(bundle) == 0) bundle->Unload(true);
}

int32_t AssetBundleLoader::BundleLoader::BundleRefCount(const std::string& path) {
    // Needs the same prefix as LoadBundle, which files its counts under the prefixed location.
    return S().bundleRefCounting.RefCount(Utils::AddAssetBundlePrefix(path));
}

void AssetBundleLoader::Log(const std::string& message) { Engine::Log::Info(message); }

void AssetBundleLoader::LogError(const std::string& message) { Engine::Log::Error(message); }

// Assigns over the static object, so references obtained from S() still point at it; no bundle is
// told to unload.
void AssetBundleLoader::ResetForTesting() { S() = State(); }

}  // namespace Tarq
