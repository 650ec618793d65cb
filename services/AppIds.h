#pragma once
// The maker's apps (from the remote "apps" block, else the packaged "reserve_apps.json") and a
// few apps of other makers (the packaged "third_party_apps.json"): lookups, installed apps, link
// analysis, icons and the shuffled list of apps the user does not have. Main thread.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "services/IConfigDataProvider.h"
#include "services/TextureLoader.h"

namespace Tarq::Service::Apps {

using Json = nlohmann::ordered_json;

struct AppIcon {
    std::string Identifier;
    std::optional<std::string> Name, ContentType, SourceUrl;
    std::vector<std::string> Sizes;
};

class AppInfo {
public:
    enum class PlatformType : int32_t { iOS = 0, Android = 1, WSA = 2, Editor = 3, Huawei = 4 };
    static constexpr const char* CurrentPlatform = "android";

    // Throws std::invalid_argument ("Bundle identifier is empty", "Name is empty", "Platform is
    // empty", "Platform is wrong").
    explicit AppInfo(const Json& node, bool isThirdPartyApp = false);

    std::string Name;
    std::optional<std::string> Title, Identifier;
    PlatformType Platform = PlatformType::Android;
    std::string BundleIdentifier;
    std::optional<std::string> Scheme, BaseScheme, MarketIdentifier;
    std::optional<std::string> IconName, AdCoreIdentifier;
    int32_t FeatureRate = 0;
    std::optional<std::string> MarketURL;
    bool IsThirdPartyApp = false;
    AppIcon Icon;

    bool IsCurrentPlatform() const { return Platform == PlatformType::Android; }
    std::optional<std::string> FormattedScheme() const;
    bool IsInstalled() const;
    static bool IsAppInstalledByIDFast(const std::string& appid, bool isThirdPartyApp);
    // The installed package names; the desktop has none of the maker's packages unless the
    // setting "InstalledPackages" lists them (comma-separated).
    static void PrepareInstalledItems();
    static void ResetForTesting();
    AppIcon ParseIcon(const Json* node);
};

class AppIds {
public:
    static AppIds& Instance();
    void Init(std::shared_ptr<Service::Configs::IConfigDataProvider> provider);
    void LoadOurApps(const std::string& tag);
    void LoadSocialNetworkApps();
    bool LoadAppsInfo(const Json& json, bool isThirdPartyApp);

    const AppInfo* AppById(const std::string& id) const;
    const AppInfo* AppByName(const std::string& appName) const;
    const AppInfo* AppByTitle(const std::string& appTitle) const;
    const AppInfo* AppByBundleIdentifier(const std::string& bundleIdentifier) const;
    const AppInfo* AppByURLScheme(const std::string& scheme) const;
    const AppInfo* AppByMarketIdentifier(const std::string& marketIdentifier) const;
    std::vector<std::string> SupportedSchemes() const;
    std::vector<const AppInfo*> InstalledApps() const;
    std::vector<const AppInfo*> CanBeInstalledApps() const;
    const AppInfo* SelfApp() const;
    std::optional<std::string> SelfScheme() const;
    std::string ReplaceSelfScheme(const std::string& url) const;
    static bool IsMarketURL(const std::string& url);
    const AppInfo* AnalyzeURL(const std::string& url, std::string& updatedURL, bool& isMarketLink) const;

    Engine::Signal<>& AppListUpdated() { return _appListUpdated; }
    const std::vector<AppInfo>& OurApps() const { return _ourApps; }
    const std::vector<AppInfo>& ThirdPartyApps() const { return _thirdPartyApps; }
    static void ResetForTesting();

private:
    template <typename F>
    const AppInfo* Find(F matches) const;
    std::shared_ptr<Service::Configs::IConfigDataProvider> _provider;
    std::vector<AppInfo> _ourApps, _thirdPartyApps;
    bool isInit = false;
    Engine::Signal<> _appListUpdated;
    Engine::Connection _fetch;
};

class ThirdPartyAppsProvider {
public:
    static std::string AppsFilePath();
    static std::optional<Json> AppsData();
};

class AppIconsLoader {
public:
    using Completion = std::function<void(const AppInfo& info, std::shared_ptr<TextureLoader::Texture> texture)>;
    // The icon file name is made from the server's app id, which must be a plain name (no folder,
    // no "..", no control character); anything else is refused and logged.
    static std::optional<std::string> IconsPath(const AppInfo& info, double desireSize);
    static std::optional<std::string> GenerateURL(const AppInfo& info, double desireSize);
    static void Load(const AppInfo& info, double desireSize, Completion complete);
    static void Load(const std::vector<AppInfo>& infos, double desireSize, Completion complete);
    static void LoadLocal(const AppInfo& info, double desireSize, Completion complete);
    static bool IsPlainName(const std::string& name);
};

class OurApps {
public:
    static const AppInfo* GetAppInfo(size_t index);
    static void ResetForTesting();
};

}  // namespace Tarq::Service::Apps
