#pragma once
// The source of remote configuration blocks by tag, and the two services of the menus layer that
// this layer calls on: the update manager's day event and the remote configuration. The menus
// layer implements them and registers its objects (the service registry for IUpdateManager,
// RemoteConfigHost for the configuration); this layer only names what it uses.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Signal.h"

namespace Tarq::Service::Configs {

using Json = nlohmann::ordered_json;

class IConfigDataProvider {
public:
    virtual ~IConfigDataProvider() = default;
    virtual std::optional<Json> Data(const std::string& tag) = 0;
    virtual Engine::Signal<const std::string&>& DataFetchCompleted() = 0;
};

}  // namespace Tarq::Service::Configs

namespace Tarq {

// Raised on the main thread after the frame's updates, once each time local midnight passes.
class IUpdateManager {
public:
    virtual ~IUpdateManager() = default;
    virtual Engine::Signal<>& DayPassed() = 0;
};

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void Init(std::shared_ptr<Service::Configs::IConfigDataProvider> provider) = 0;
    virtual Engine::Signal<>& OnFetchComplete() = 0;
    // The option under the key (none when absent or no configuration is loaded).
    virtual std::optional<nlohmann::ordered_json> GetValue(const std::string& key) = 0;
};

// Where the menus layer's RemoteConfig singleton is reached from below.
class RemoteConfigHost {
public:
    // Instance creates the singleton on first use; HasInstance tells whether it exists.
    static std::function<IRemoteConfig*()> Instance;
    static std::function<bool()> HasInstance;
    static void ResetForTesting();
};

}  // namespace Tarq
