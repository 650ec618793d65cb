#pragma once
// The small classes whose creation is one start-up step, created in list order by the service
// registry's groups. They live here, beside the services they start (the remote configuration's
// provider, the inert platform facades); the menus and content layers fill the two hooks they
// own (RemoteConfigHost, LocalizationModifierInitializer::Factory) and register the update manager.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "framework/ILocalizationModifier.h"
#include "services/IConfigDataProvider.h"

namespace Tarq {

class AnalyticsFiltersInitializer {
public:
    AnalyticsFiltersInitializer();
};

// The desktop has no rotation sensor: the choices are kept here for the screen to read.
class AutoRotationInitializer {
public:
    AutoRotationInitializer();
    static inline bool autorotateToPortrait = false, autorotateToPortraitUpsideDown = false,
                       autorotateToLandscapeLeft = false, autorotateToLandscapeRight = false;
    static inline std::string orientation;  // "AutoRotation" or "Current" (fixed where it is)
};

class ConfigInitializer {
public:
    ConfigInitializer();
    std::shared_ptr<Service::Configs::IConfigDataProvider> ConfigDataProvider() const { return _provider; }

private:
    std::shared_ptr<Service::Configs::IConfigDataProvider> _provider;
};

class CultureInitializer {
public:
    CultureInitializer();
};

class DeviceDPIUpdater {
public:
    DeviceDPIUpdater();
    void OnFetchComplete();

private:
    Engine::Connection _fetch;
};

class LocalizationModifierInitializer {
public:
    LocalizationModifierInitializer();
    // Set by the content layer: makes the modifier for the archive address.
    static inline std::function<std::shared_ptr<ILocalizationModifier>(const std::string& url)> Factory;
    // The text-experiment archive: the setting "LocalizationsURL" (ending in "/localizations/"),
    // the application id and ".zip"; empty when the setting is.
    static std::string Address();
};

class PathsInitializer {
public:
    PathsInitializer();
};

class ShortcutInitializer {
public:
    ShortcutInitializer();
    void OnShortcutActivated(const std::string& type);
    const std::optional<std::string>& ActiveShortcut() const { return _activeShortcut; }
    void SetActiveShortcut(std::optional<std::string> value);
    void CheckShortcut();
    void ResetShortcut() { _activeShortcut.reset(); }
    Engine::Signal<const std::string&> ShortcutReceived;

private:
    std::optional<std::string> _activeShortcut;
    Engine::Connection _subscription;
};

class AdAttributionInitializer {
public:
    AdAttributionInitializer();
};

class ObbInitializer : public Engine::Component {
public:
    bool IsReady = false;

protected:
    void Awake() override { IsReady = true; }
};

// The social-network SDK is a platform SDK absent here: activation is counted, nothing is sent.
class SocialSdkInitializer : public Engine::Component {
public:
    static inline int activations = 0;

protected:
    void Awake() override { Activate(); }
    void OnApplicationPause(bool paused) override {
        if (!paused) Activate();
    }

private:
    void Activate();
};

class AdConversionInitializer {};
class DebugLogInitializer {};
class VendorServicesInitializer {};

// Registers these classes, the service states and the inert facades with the service registry
// under their full names ("Tarq.ConfigInitializer", ...).
void RegisterStartupInitializers();
// The order of the application's start-up group. It names the menus layer's update manager
// ("Tarq.Service.UpdateManager"), which that layer registers; the service states, the update
// manager and the analytics stand before the configuration initializer, which stands before the
// density updater.
std::vector<std::string> StartupInitializerOrder();

}  // namespace Tarq
