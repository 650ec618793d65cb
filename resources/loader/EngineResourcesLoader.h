#pragma once
// Loads assets by name from the packaged resources folder (Engine::Resources) and counts their
// holders by name, so that an asset is unloaded when its last holder gives it back (templates
// stay: the folder does not unload them one by one). Loads are not merged: two loads of a name
// that both miss ask the folder twice (which answers the same asset) and each counts its own
// reference. A missing resource is logged and answered with none, and nothing is stored. Main
// thread; LoadAsync's work goes through the dispatcher and is dropped while there is none.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Asset.h"

namespace Tarq {

class EngineResourcesLoader {
public:
    using Callback = std::function<void(std::shared_ptr<Engine::Object>)>;

    // At once; none (logged) when the folder has no such resource (of that type, when given).
    // A returned asset holds one reference.
    static std::shared_ptr<Engine::Object> Load(const std::string& name,
                                                std::optional<Engine::AssetType> type = std::nullopt);
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return std::dynamic_pointer_cast<T>(Load(name, Engine::AssetTypeOf<T>()));
    }
    // On a later frame, on the main thread: `callback` (may be empty) gets the asset (holding one
    // reference) or none.
    static void LoadAsync(const std::string& name, Callback callback,
                          std::optional<Engine::AssetType> type = std::nullopt);
    // One reference back; the last one unloads the asset (not a template). An asset this loader
    // never delivered, or none, changes nothing.
    static void Unload(const std::shared_ptr<Engine::Object>& asset);

    // The references counted under a name (0 when none).
    static int32_t RefCount(const std::string& name);
    // Tests: forgets every count.
    static void ResetForTesting();
};

}  // namespace Tarq
