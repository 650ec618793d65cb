#pragma once
// Loads one named asset out of an asset bundle (Engine::AssetBundle, ".engine3d") and shares the
// bundle and the asset among all holders. A bundle is opened once per location and stays open
// while any asset taken from it is held; an asset is loaded once per bundle path and name
// ("<path>:<name>", its asset id) and handed to every requester, each delivery holding one
// reference. Requests that arrive while the same bundle or asset is loading join the load in
// flight. Asset results come on the main thread, never inside the call that asked for them.
//
// Reference balance: each asset load that finds its asset holds one reference on its bundle,
// given back when the asset's last reference is; a load that finds nothing gives its bundle
// reference back at once. A bundle therefore stays open exactly while one of its assets is held.
//
// Failures answer none: a plain path to a missing file (the bundle callback at once, the asset
// callbacks at the next dispatch), a location that cannot be read or is no bundle (logged), an
// asset the bundle lacks, or of another type, and a request without an asset name (on a later
// frame, the bundle reference given back). A callback that throws is logged and the others still
// run. Everything runs on the main thread through the dispatcher (Dispatcher::Add); work posted
// while there is no dispatcher is dropped, and its callbacks are never called.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"

namespace Tarq {

class AssetBundleLoader {
public:
    using AssetCompletion = std::function<void(std::shared_ptr<Engine::Object>)>;
    using BundleCompletion = std::function<void(std::shared_ptr<Engine::AssetBundle>)>;

    // The asset `name` of type T from the bundle file at `path` (a path, or a "file:" or
    // "jar:file:" address); `complete` (may be empty) gets it, or none.
    template <typename T>
    static void LoadAsset(const std::string& path, const std::string& name,
                          std::function<void(std::shared_ptr<T>)> complete) {
        LoadAsset(path, name, Engine::AssetTypeOf<T>(),
                  complete ? AssetCompletion([complete = std::move(complete)](std::shared_ptr<Engine::Object> asset) {
                      complete(std::dynamic_pointer_cast<T>(std::move(asset)));
                  })
                           : AssetCompletion());
    }
    // The same for an asset type named at run time (none: the first asset of that name).
    static void LoadAsset(const std::string& path, const std::string& name, std::optional<Engine::AssetType> type,
                          AssetCompletion complete);
    // One reference back; the last one gives the asset's bundle one reference back. An asset
    // this loader never delivered, or none, changes nothing.
    static void UnloadAsset(const std::shared_ptr<Engine::Object>& asset);

    // "{path}:{name}".
    static std::string CombineAssetId(const std::string& path, const std::string& name);
    // The references counted on an asset id (0 when none is held).
    static int32_t AssetRefCount(const std::string& path, const std::string& name);

    class BundleLoader {
    public:
        // The bundle at `path`; `complete` gets the open bundle (one reference) or none.
        static void LoadBundle(const std::string& path, BundleCompletion complete);
        // One reference back; the last one closes the bundle with every asset taken from it.
        static void UnloadBundle(const std::shared_ptr<Engine::AssetBundle>& bundle);
        // The references counted on the bundle at `path` (0 when it is not open).
        static int32_t BundleRefCount(const std::string& path);
    };

    static void Log(const std::string& message);
    static void LogError(const std::string& message);

    // Tests: forgets every bundle, asset and waiting callback.
    static void ResetForTesting();
};

}  // namespace Tarq
