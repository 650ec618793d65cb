#pragma once
// The source of remote configuration blocks by tag, and the two services of the menus layer that
// this layer calls on: the update manager (IUpdateManager.h) and the remote configuration. The
// menus layer implements them and registers its objects (the service registry for IUpdateManager,
// RemoteConfigHost for the configuration); this layer only names what it uses.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "services/IUpdateManager.h"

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

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void Init(std::shared_ptr<Service::Configs::IConfigDataProvider> provider) = 0;
    virtual Engine::Signal<>& OnFetchComplete() = 0;
    // The option read as a map from text to value (a JSON object): none when no configuration is
    // loaded, the option is absent, or it is not an object (logged).
    virtual std::optional<nlohmann::ordered_json> GetObjectValue(const std::string& key) = 0;
    // The option read as text: none when no configuration is loaded or the option is absent; a
    // value that is no text converts as the configuration's text reads do. An implementation
    // without texts answers none.
    virtual std::optional<std::string> GetStringValue(const std::string& key) { return std::nullopt; }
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
