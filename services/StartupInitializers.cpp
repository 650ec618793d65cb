/*
 * Holds the small steps that prepare the application at startup, and the tables that name them.
 * Most steps do their work in the constructor, so creating the object is what runs it. Some also
 * subscribe to later events, such as a finished config fetch or an activated shortcut, and stay
 * useful as long as they live. StartupInitializerOrder gives the sequence by name, and
 * RegisterStartupInitializers ties names to classes; the two meet only through these strings.
 */
#include "services/StartupInitializers.h"

#include <locale>
#include <map>

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "framework/Analytics.h"
#include "framework/AppAnalytics.h"
#include "framework/AppIdentifier.h"
#include "framework/BaseConnectionPool.h"
#include "framework/CloudServicesInitializer.h"
#include "framework/Device.h"
#include "framework/Localization.h"
#include "framework/NativeLog.h"
#include "framework/Paths.h"
#include "framework/ServiceInitializer.h"
#include "framework/Utils.h"
#include "framework/UtilsDisplay.h"
#include "framework/Versions.h"
#include "services/ConfigDataProvider.h"
#include "services/ConfigValue.h"
#include "services/ExternalActivity.h"
#include "services/IBaseServiceStates.h"
#include "services/OpenURLManager.h"

namespace Tarq {

AnalyticsFiltersInitializer::AnalyticsFiltersInitializer() {
    if (auto* analytics = Analytics::Instance()) analytics->AddFilter(std::make_shared<Network::AnalyticsFilter>());
}

// Only records the wanted settings in its fields; no screen call is made here.
AutoRotationInitializer::AutoRotationInitializer() {
    autorotateToPortrait = autorotateToPortraitUpsideDown = autorotateToLandscapeLeft = autorotateToLandscapeRight = true;
    orientation = Utils::autorotateActive() ? "AutoRotation" : "Current";
}

// Needs the service states to be registered already. Without them it logs an error and leaves the
// provider null, and the remote config is not initialised from here.
ConfigInitializer::ConfigInitializer() {
    auto* states = ServiceInitializer::Instance<Service::Core::IBaseServiceStates>();
    if (!states) {
        Engine::Log::Error("ConfigInitializer: no service states registered");
        return;
    }
    _provider = std::make_shared<Service::Configs::ConfigDataProvider>(
        *states, std::vector<std::string>{"config", "rateConfig", "apps"});
    // The host's Instance is itself a replaceable function, so both the function and the object it
    // returns are checked.
    if (RemoteConfigHost::Instance) {
        if (auto* remote = RemoteConfigHost::Instance()) remote->Init(_provider);
    }
}

// Fixes the global C++ locale to the classic one, so streams created afterwards format numbers the
// same way on every device, with a point as the decimal sign. Streams that already exist keep
// their locale.
CultureInitializer::CultureInitializer() { std::locale::global(std::locale::classic()); }

DeviceDPIUpdater::DeviceDPIUpdater() {
    if (!RemoteConfigHost::HasInstance || !RemoteConfigHost::HasInstance()) {
        Engine::Log::Error("DeviceDPIUpdater should be initialized after RemoteConfig");
        return;
    }
    // Subscribes first and then runs the handler once by hand, so values that are already there
    // are used without waiting for the next fetch.
    _fetch = RemoteConfigHost::Instance()->OnFetchComplete().Subscribe([this] { OnFetchComplete(); });
    OnFetchComplete();
}

void DeviceDPIUpdater::OnFetchComplete() {
    if (!RemoteConfigHost::Instance) return;
    auto* remote = RemoteConfigHost::Instance();
    if (!remote) return;
    auto value = remote->GetObjectValue("custom_dpi");
    if (!value) return;
    try {
        std::map<std::string, int32_t> dpis;
        // All values are converted before anything is reset. If one of them throws, both resets
        // are skipped and the exception ends as a log line, so a bad remote value cannot stop the
        // startup.
        for (auto& [model, dpi] : value->items()) dpis[model] = Service::Configs::ConvertValue<int32_t>(dpi).value();
        Device::ResetDPI();
        UtilsDisplay::ResetPixelScale();
    } catch (const std::exception& e) {
        Engine::Log::Info(std::string("DeviceDPIUpdater receive custom dpi with exception: ") + e.what());
    }
}

// Joins the parts without adding a separator, so the configured base must end with its own:
// "base/" and "a.b" give "base/a.b.zip". An unset base gives an empty address.
std::string LocalizationModifierInitializer::Address() {
    const std::string base = Engine::Config::Get("LocalizationsURL");
    if (base.empty()) return {};
    return base + AppIdentifier::ApplicationIdentifier() + ".zip";
}

LocalizationModifierInitializer::LocalizationModifierInitializer() {
    if (!Factory) {
        Engine::Log::Info("LocalizationModifierInitializer: no localisation modifier in this build");
        return;
    }
    // The factory is called even when the address is empty, so it has to cope with that case.
    Localization::SetLocalizationModifier(Factory(Address()));
}

PathsInitializer::PathsInitializer() { Paths::InitApplicationPaths(); }

ShortcutInitializer::ShortcutInitializer() {
    if (auto* external = ExternalActivity::Instance())
        _subscription = external->Subscribe(ExternalActivity::Type::Shortcut,
                                            [this](const std::string& type) { OnShortcutActivated(type); });
}

void ShortcutInitializer::OnShortcutActivated(const std::string& type) {
    NativeLog::Log("OnShortcutActivated: " + type);
    // Accepts only types that begin with the bundle id: for "a.b", "a.b.search" passes and "x.a.b"
    // does not. The second test is needed because an empty id would be a prefix of every type.
    if (type.rfind(Versions::BundleId(), 0) == 0 && !Versions::BundleId().empty()) SetActiveShortcut(type);
}

// Stores the value before raising, so a handler that looks at the active shortcut sees the new
// one. An empty optional clears it silently.
void ShortcutInitializer::SetActiveShortcut(std::optional<std::string> value) {
    _activeShortcut = value;
    if (value) ShortcutReceived.Raise(*value);
}

// Repeats the remembered shortcut for listeners that subscribed after it was activated. It is not
// cleared here, so each call raises it again.
void ShortcutInitializer::CheckShortcut() {
    if (_activeShortcut && !_activeShortcut->empty()) ShortcutReceived.Raise(*_activeShortcut);
}

AdAttributionInitializer::AdAttributionInitializer() {
    // Registration is tied to the launch of a new version and is not repeated on ordinary
    // launches.
    if (Versions::IsNewVersionLaunch()) AppTracking::RegisterAppForAdNetworkAttribution();
}

void SocialSdkInitializer::Activate() { ++activations; }

// Positions carry dependencies: the service states come before ConfigInitializer, which looks them
// up, and ConfigInitializer comes before DeviceDPIUpdater, which gives up with an error when there
// is no remote config instance.
std::vector<std::string> StartupInitializerOrder() {
    return {"Tarq.CultureInitializer",
            "Tarq.PathsInitializer",
            "Tarq.Service.Core.BaseServiceStates",
            "Tarq.Service.UpdateManager",
            "Tarq.AppAnalytics",
            "Tarq.AnalyticsFiltersInitializer",
            "Tarq.AutoRotationInitializer",
            "Tarq.CloudServicesInitializer",
            "Tarq.ConfigInitializer",
            "Tarq.DeviceDPIUpdater",
            "Tarq.LocalizationModifierInitializer",
            "Tarq.ShortcutInitializer",
            "Tarq.AdAttributionInitializer",
            "Tarq.SocialSdkInitializer",
            "Tarq.ObbInitializer",
            "Tarq.AdConversionInitializer",
            "Tarq.DebugLogInitializer",
            "Tarq.VendorServicesInitializer"};
}

// Each name must match its spelling in the order list exactly; the compiler does not check this,
// so a rename has to be made in both places. OpenURLManager and ExternalActivity are registered
// here without having a position in that list.
void RegisterStartupInitializers() {
    ServiceInitializer::RegisterClass<CultureInitializer>("Tarq.CultureInitializer");
    ServiceInitializer::RegisterClass<PathsInitializer>("Tarq.PathsInitializer");
    ServiceInitializer::RegisterClass<Service::Core::BaseServiceStates>("Tarq.Service.Core.BaseServiceStates");
    ServiceInitializer::RegisterClass<AppAnalytics>("Tarq.AppAnalytics");
    ServiceInitializer::RegisterClass<AnalyticsFiltersInitializer>("Tarq.AnalyticsFiltersInitializer");
    ServiceInitializer::RegisterClass<AutoRotationInitializer>("Tarq.AutoRotationInitializer");
    ServiceInitializer::RegisterClass<CloudServicesInitializer>("Tarq.CloudServicesInitializer");
    ServiceInitializer::RegisterClass<ConfigInitializer>("Tarq.ConfigInitializer");
    ServiceInitializer::RegisterClass<DeviceDPIUpdater>("Tarq.DeviceDPIUpdater");
    ServiceInitializer::RegisterClass<LocalizationModifierInitializer>("Tarq.LocalizationModifierInitializer");
    ServiceInitializer::RegisterClass<ShortcutInitializer>("Tarq.ShortcutInitializer");
    ServiceInitializer::RegisterClass<AdAttributionInitializer>("Tarq.AdAttributionInitializer");
    ServiceInitializer::RegisterClass<SocialSdkInitializer>("Tarq.SocialSdkInitializer");
    ServiceInitializer::RegisterClass<ObbInitializer>("Tarq.ObbInitializer");
    ServiceInitializer::RegisterClass<AdConversionInitializer>("Tarq.AdConversionInitializer");
    ServiceInitializer::RegisterClass<DebugLogInitializer>("Tarq.DebugLogInitializer");
    ServiceInitializer::RegisterClass<VendorServicesInitializer>("Tarq.VendorServicesInitializer");
    ServiceInitializer::RegisterClass<OpenURLManager>("Tarq.OpenURLManager");
    ServiceInitializer::RegisterClass<ExternalActivity>("Tarq.ExternalActivity");
}

}  // namespace Tarq
