/*
 * Reads lists of apps from JSON, looks them up, resolves links to them and loads their icons. Init
 * fills two lists, the own apps from a config provider and the third-party apps from a packaged
 * file; a completed fetch replaces the own list. Lookups return pointers into these lists, so they
 * hold only until the next load. Installed checks use a separate cached list of package names, and
 * OurApps keeps its own shuffled copy of the apps worth offering.
 */
#include "services/AppIds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "framework/Dispatcher.h"
#include "framework/DownloadFile.h"
#include "framework/Paths.h"
#include "framework/Utils.h"
#include "framework/Versions.h"
#include "math/ListExtension.h"

namespace Tarq::Service::Apps {

namespace {

// A value of another type counts as missing: "id": 7 gives no text, just as an absent "id" does.
std::optional<std::string> Text(const Json& node, const char* name) {
    if (!node.is_object()) return std::nullopt;
    auto it = node.find(name);
    if (it == node.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

struct Installed {
    // Tells a list that was read and found empty from one that was not read yet.
    bool prepared = false;
    std::vector<std::string> ours, thirdParty;
};
Installed& InstalledItems() {
    static Installed installed;
    return installed;
}

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string SizeText(double size) {
    // Whole sizes are printed without a fraction, so 64 gives "64" and matches entries such as
    // "x64". The 1e15 bound keeps the cast to long long within range.
    if (size == std::floor(size) && std::fabs(size) < 1e15) return std::to_string(static_cast<long long>(size));
    std::ostringstream out;
    // The classic locale keeps a dot as the decimal sign and adds no digit grouping, so 64.5 is
    // "64.5" whatever the user's locale.
    out.imbue(std::locale::classic());
    out.precision(17);
    out << size;
    return out.str();
}

std::unique_ptr<AppIds>& Stored() {
    static std::unique_ptr<AppIds> instance;
    return instance;
}

// No value means the selection has not been made; an empty vector means it was made and there is
// nothing to offer.
std::optional<std::vector<AppInfo>>& Prepared() {
    static std::optional<std::vector<AppInfo>> list;
    return list;
}

}  // namespace

// Bundle id, name and platform are required, and a lack of one throws, which makes LoadAppsInfo
// skip the entry. An element that is not an object fails at the bundle id, so the direct contains
// and find calls further down meet only objects.
AppInfo::AppInfo(const Json& node, bool isThirdPartyApp) : IsThirdPartyApp(isThirdPartyApp) {
    BundleIdentifier = Text(node, "bundleId").value_or("");
    if (BundleIdentifier.empty()) throw std::invalid_argument("Bundle identifier is empty");
    Name = Text(node, "name").value_or("");
    if (Name.empty()) throw std::invalid_argument("Name is empty");
    // Third-party entries need no "platform" field: they are taken as Android apps.
    std::string platform = isThirdPartyApp ? "android" : Text(node, "platform").value_or("");
    if (platform.empty()) throw std::invalid_argument("Platform is empty");
    if (platform == "ios") Platform = PlatformType::iOS;
    else if (platform == "android") Platform = PlatformType::Android;
    else if (platform == "huawei") Platform = PlatformType::Huawei;
    else if (platform == "wsa") Platform = PlatformType::WSA;
    else if (platform == "editor") Platform = PlatformType::Editor;
    else throw std::invalid_argument("Platform is wrong");
    Title = Text(node, "title");
    Identifier = Text(node, "id");
    Scheme = Text(node, "scheme");
    BaseScheme = Text(node, "baseScheme");
    // After this, BaseScheme is absent only when Scheme is too; AnalyzeURL and OurApps compare
    // apps by it.
    if (!BaseScheme) BaseScheme = Scheme;
    MarketIdentifier = Text(node, "marketId");
    AdCoreIdentifier = Text(node, "adcoreId");
    if (node.contains("featureRate") && node["featureRate"].is_number()) FeatureRate = node["featureRate"].get<int32_t>();
    MarketURL = Text(node, "marketUrl");
    auto icon = node.find("icon");
    Icon = ParseIcon(icon == node.end() ? nullptr : &*icon);
    IconName = Icon.Name;
}

// A broken icon does not cost the app its entry: the exception ends here and an empty icon is
// returned. One size that is not a string discards the whole icon. Name must be set before the
// call, as the log line uses it.
AppIcon AppInfo::ParseIcon(const Json* node) {
    try {
        if (!node || !node->is_object()) throw std::invalid_argument("no icon");
        AppIcon icon;
        icon.Identifier = Text(*node, "id").value_or("");
        if (icon.Identifier.empty()) throw std::invalid_argument("Identifier is empty");
        icon.Name = Text(*node, "name");
        icon.ContentType = Text(*node, "contentType");
        icon.SourceUrl = Text(*node, "sourceUrl");
        if (node->contains("sizes") && (*node)["sizes"].is_array())
            for (auto& s : (*node)["sizes"]) icon.Sizes.push_back(s.get<std::string>());
        return icon;
    } catch (const std::exception&) {
        Engine::Log::Error("Can't parse icon: app name: " + Name);
        return AppIcon{};
    }
}

std::optional<std::string> AppInfo::FormattedScheme() const {
    if (!Scheme || Scheme->empty()) return std::nullopt;
    return *Scheme + "://";
}

// An app without a market identifier is reported as not installed, even when its package is on the
// list.
bool AppInfo::IsInstalled() const { return MarketIdentifier && IsAppInstalledByIDFast(BundleIdentifier, IsThirdPartyApp); }

void AppInfo::PrepareInstalledItems() {
    auto& items = InstalledItems();
    // Starts from empty lists, so a repeated call rescans instead of adding to the earlier result.
    items = Installed{};
    items.prepared = true;
    std::stringstream list(Engine::Config::Get("InstalledPackages"));
    for (std::string name; std::getline(list, name, ',');) {
        // Skips the gaps that doubled or leading commas leave. The prefix test looks at the name
        // as written, and only the stored copy is lower-cased: "com.tarq.a,org.Foo" gives
        // "com.tarq.a" among ours and "org.foo" among the others.
        if (name.empty()) continue;
        (name.rfind("com.tarq", 0) == 0 ? items.ours : items.thirdParty).push_back(Lower(name));
    }
}

bool AppInfo::IsAppInstalledByIDFast(const std::string& appid, bool isThirdPartyApp) {
    // The package list is read once, on the first question; later installations show only after
    // PrepareInstalledItems runs again.
    if (!InstalledItems().prepared) PrepareInstalledItems();
    auto& list = isThirdPartyApp ? InstalledItems().thirdParty : InstalledItems().ours;
    return std::find(list.begin(), list.end(), Lower(appid)) != list.end();
}

void AppInfo::ResetForTesting() { InstalledItems() = Installed{}; }

AppIds& AppIds::Instance() {
    if (!Stored()) Stored() = std::make_unique<AppIds>();
    return *Stored();
}

void AppIds::ResetForTesting() { Stored().reset(); }

void AppIds::Init(std::shared_ptr<Service::Configs::IConfigDataProvider> provider) {
    // Only the first call counts; a provider passed later is ignored.
    if (isInit) return;
    isInit = true;
    _ourApps.clear();
    _thirdPartyApps.clear();
    _provider = std::move(provider);
    // Subscribed before the first load, so a fetch that completes afterwards reloads the list. The
    // empty tag below is a placeholder, since LoadOurApps does not look at it.
    if (_provider) _fetch = _provider->DataFetchCompleted().Subscribe([this](const std::string& tag) { LoadOurApps(tag); });
    LoadOurApps("");
    LoadSocialNetworkApps();
}

void AppIds::LoadOurApps(const std::string&) {
    if (!_provider) return;
    auto json = _provider->Data("apps");
    // Raised after the new list is in place, so handlers can query it at once. Data that is not an
    // array raises nothing and leaves the old list standing.
    if (json && LoadAppsInfo(*json, false)) _appListUpdated.Raise();
}

void AppIds::LoadSocialNetworkApps() {
    if (auto json = ThirdPartyAppsProvider::AppsData()) LoadAppsInfo(*json, true);
}

bool AppIds::LoadAppsInfo(const Json& json, bool isThirdPartyApp) {
    if (!json.is_array()) return false;
    try {
        // Built aside and moved in at the end, so a failure midway keeps the previous list. Faulty
        // elements are skipped one by one: three entries with one bad give two apps, and an array
        // with only bad entries still installs an empty list and returns true.
        std::vector<AppInfo> apps;
        for (auto& element : json) {
            try {
                apps.emplace_back(element, isThirdPartyApp);
            } catch (const std::exception& e) {
                Engine::Log::Info(std::string("AppIds.LoadAppsInfo: can't parse app: ") + e.what());
            }
        }
        (isThirdPartyApp ? _thirdPartyApps : _ourApps) = std::move(apps);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Info(std::string("AppIds.LoadAppsInfo: can't load json: ") + e.what());
        return false;
    }
}

// Searches the own apps before the third-party ones and returns the first match, so an own app
// wins when both lists have the key. Entries for other platforms are passed over.
template <typename F>
const AppInfo* AppIds::Find(F matches) const {
    for (auto* list : {&_ourApps, &_thirdPartyApps})
        for (auto& app : *list)
            if (app.Platform == AppInfo::PlatformType::Android && matches(app)) return &app;
    return nullptr;
}

// Identifier is optional, and an absent one equals no string, so searching for "" does not find
// apps without an id.
const AppInfo* AppIds::AppById(const std::string& id) const { return Find([&](auto& a) { return a.Identifier == id; }); }
const AppInfo* AppIds::AppByName(const std::string& n) const { return Find([&](auto& a) { return a.Name == n; }); }
const AppInfo* AppIds::AppByTitle(const std::string& t) const { return Find([&](auto& a) { return a.Title == t; }); }
const AppInfo* AppIds::AppByBundleIdentifier(const std::string& b) const {
    return Find([&](auto& a) { return a.BundleIdentifier == b; });
}
const AppInfo* AppIds::AppByURLScheme(const std::string& s) const { return Find([&](auto& a) { return a.Scheme == s; }); }
const AppInfo* AppIds::AppByMarketIdentifier(const std::string& m) const {
    return Find([&](auto& a) { return a.MarketIdentifier == m; });
}

// Keeps the order of the app list and lists a scheme shared by several apps once.
std::vector<std::string> AppIds::SupportedSchemes() const {
    std::vector<std::string> out;
    for (auto& a : _ourApps)
        if (a.IsCurrentPlatform() && a.Scheme && !a.Scheme->empty() &&
            std::find(out.begin(), out.end(), *a.Scheme) == out.end())
            out.push_back(*a.Scheme);
    return out;
}

std::vector<const AppInfo*> AppIds::InstalledApps() const {
    std::vector<const AppInfo*> out;
    for (auto& a : _ourApps)
        if (a.IsCurrentPlatform() && a.IsInstalled()) out.push_back(&a);
    return out;
}

// The market identifier is tested on its own because IsInstalled is also false without one, which
// would let apps with no store entry through.
std::vector<const AppInfo*> AppIds::CanBeInstalledApps() const {
    std::vector<const AppInfo*> out;
    for (auto& a : _ourApps)
        if (a.IsCurrentPlatform() && a.MarketIdentifier && a.Scheme && !a.Scheme->empty() && !a.IsInstalled())
            out.push_back(&a);
    return out;
}

const AppInfo* AppIds::SelfApp() const { return AppByBundleIdentifier(Versions::BundleId()); }

std::optional<std::string> AppIds::SelfScheme() const {
    auto* self = SelfApp();
    return self ? self->Scheme : std::nullopt;
}

std::string AppIds::ReplaceSelfScheme(const std::string& url) const {
    auto* self = SelfApp();
    if (url.rfind("self://", 0) == 0 && self && self->FormattedScheme()) return *self->FormattedScheme() + url.substr(7);
    return url;
}

bool AppIds::IsMarketURL(const std::string& url) {
    for (auto host : {"play.google.com", "apps.apple.com", "itunes.apple.com"})
        if (url.find(host) != std::string::npos) return true;
    return false;
}

// Tries the store links first, then the own "self" scheme, then the schemes of the own apps. Both
// outputs are set before any return: on null, updatedURL is the input and isMarketLink is false.
const AppInfo* AppIds::AnalyzeURL(const std::string& url, std::string& updatedURL, bool& isMarketLink) const {
    isMarketLink = false;
    updatedURL = url;
    if (url.empty()) return nullptr;
    if (IsMarketURL(url)) {
        // The longest identifier found in the URL wins, since one may be the beginning of another:
        // a link with "com.a.skymap" contains "com.a.sky" too, and must lead to the first. Apps of
        // other platforms take part here.
        const AppInfo* best = nullptr;
        for (auto& a : _ourApps)
            if (a.MarketIdentifier && url.find(*a.MarketIdentifier) != std::string::npos &&
                (!best || a.MarketIdentifier->size() > best->MarketIdentifier->size()))
                best = &a;
        if (best) {
            isMarketLink = true;
            return best;
        }
    }
    // A store link that names none of the own apps goes on from here and is judged by its scheme
    // like any other URL.
    auto colon = url.find(':');
    if (colon == std::string::npos) return nullptr;
    const std::string urlScheme = url.substr(0, colon);
    auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
        // An empty search text would match at every position, so the text is returned as it is.
        // Moving on by the length of the replacement keeps inserted text from being searched
        // again.
        if (from.empty()) return text;
        for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
        return text;
    };
    if (urlScheme == "self") {
        if (auto* self = SelfApp()) {
            updatedURL = replaceAll(url, "self", self->Scheme.value_or(""));
            return self;
        }
    }
    // Some own app must have exactly this scheme; a match on BaseScheme alone is not enough to go
    // on.
    if (std::none_of(_ourApps.begin(), _ourApps.end(), [&](auto& a) { return a.Scheme == urlScheme; })) return nullptr;
    const AppInfo* info = nullptr;
    for (auto& a : _ourApps)
        if (a.Scheme == urlScheme || a.BaseScheme == urlScheme) {
            info = &a;
            break;
        }
    if (!info) return nullptr;
    if (info->IsInstalled()) {
        updatedURL = replaceAll(url, urlScheme, info->Scheme.value_or(""));
    } else {
        // For an app that is not installed, the link is replaced by its store page, or by an empty
        // string when it has none.
        updatedURL = info->MarketURL.value_or("");
        isMarketLink = true;
    }
    return info;
}

std::string ThirdPartyAppsProvider::AppsFilePath() {
    std::string packaged = Paths::StreamingAssetsPath.empty() ? Engine::Application::streamingAssetsPath() : Paths::StreamingAssetsPath;
    return (std::filesystem::path(packaged) / "third_party_apps.json").string();
}

std::optional<Json> ThirdPartyAppsProvider::AppsData() {
    auto text = Utils::LoadTextFromStreamingAssets(AppsFilePath());
    if (!text || text->empty()) {
        Engine::Log::Info("ThirdPartyAppsProvider.GetData(): Can't load third_party_apps.json!");
        return std::nullopt;
    }
    auto json = Engine::JsonText::TryParse<Json>(*text);
    // TryParse reports bad JSON as a discarded value, which has to be checked before the result is
    // used.
    if (json.is_discarded()) {
        Engine::Log::Error("ThirdPartyAppsProvider.GetData(): Can't parse third_party_apps.json!");
        return std::nullopt;
    }
    return json;
}

// The id comes from JSON and becomes part of a file name. Separators, colons and control
// characters are refused, so "a/b" cannot name a path in another folder.
bool AppIconsLoader::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

std::optional<std::string> AppIconsLoader::IconsPath(const AppInfo& info, double desireSize) {
    const std::string id = info.Identifier.value_or("");
    if (!IsPlainName(id)) {
        Engine::Log::Error("AppIconsLoader.IconsPath: refused app id as a file name: " + id);
        return std::nullopt;
    }
    std::string cache = Paths::TemporaryCachePath.empty() ? Engine::Application::temporaryCachePath() : Paths::TemporaryCachePath;
    // Id "7" at size 64 gives "Icons/icon_7_x64" below the cache folder; each size has a file of
    // its own.
    return (std::filesystem::path(cache) / ("Icons/icon_" + id + "_x" + SizeText(desireSize))).string();
}

// Takes the exact size when listed, otherwise the smallest one above the request, otherwise the
// largest there is. With x32, x64 and x128, a wish for 50 gives x64 and one for 200 gives x128.
std::optional<std::string> AppIconsLoader::GenerateURL(const AppInfo& info, double desireSize) {
    if (!info.Icon.SourceUrl) return std::nullopt;
    const std::string& source = *info.Icon.SourceUrl;
    const std::string exact = "x" + SizeText(desireSize);
    if (std::find(info.Icon.Sizes.begin(), info.Icon.Sizes.end(), exact) != info.Icon.Sizes.end())
        return source + "x" + SizeText(desireSize);
    try {
        std::optional<std::pair<double, std::string>> best, largest;
        for (auto& size : info.Icon.Sizes) {
            size_t used = 0;
            // Drops the leading "x" so that the rest must be a number in full. "x64px" leaves two
            // characters unread and throws; an empty entry throws in substr. Either way one bad
            // entry means no URL, unless the exact size was found above.
            std::string digits = size.substr(1);
            double number = std::stod(digits, &used);
            if (used != digits.size()) throw std::invalid_argument("bad size " + size);
            if (number >= desireSize && (!best || number < best->first)) best = {{number, size}};
            if (!largest || number > largest->first) largest = {{number, size}};
        }
        if (best) return source + best->second;
        if (largest) return source + largest->second;
        return std::nullopt;
    } catch (const std::exception& e) {
        Engine::Log::Info(std::string("AppIconsLoader.GenerateURL: can't parse icon size: ") + e.what());
        return std::nullopt;
    }
}

void AppIconsLoader::LoadLocal(const AppInfo& info, double desireSize, Completion complete) {
    auto path = IconsPath(info, desireSize);
    if (!path) return;
    // The app and the callback are captured by value, because the texture may arrive after the
    // caller's objects are gone.
    TextureLoader::LoadTextureDirect("file://" + *path, [info, complete](std::shared_ptr<TextureLoader::Texture> t) {
        if (complete) complete(info, t);
    });
}

// An icon file already in the cache is shown without asking the server. The callback is not a
// promise of an answer: a refused id, no usable URL or a failed download ends without calling it.
void AppIconsLoader::Load(const AppInfo& info, double desireSize, Completion complete) {
    auto path = IconsPath(info, desireSize);
    if (!path) return;
    if (Utils::IsFileExists(*path)) {
        LoadLocal(info, desireSize, complete);
        return;
    }
    auto url = GenerateURL(info, desireSize);
    if (!url) return;
    DownloadFile::LoadWithEtag(*url, *path, [info, desireSize, complete](DownloadFile::DownloadStatus status) {
        if (status == DownloadFile::DownloadStatus::Complete || status == DownloadFile::DownloadStatus::NotModified)
            LoadLocal(info, desireSize, complete);
    });
}

void AppIconsLoader::Load(const std::vector<AppInfo>& infos, double desireSize, Completion complete) {
    for (auto& info : infos) Load(info, desireSize, complete);
}

const AppInfo* OurApps::GetAppInfo(size_t index) {
    auto& list = Prepared();
    // Chosen and shuffled once, so an index means the same app from call to call; apps installed
    // later do not change the list.
    if (!list) {
        auto& ids = AppIds::Instance();
        // Base schemes of installed apps rule out their relatives: with one app of base "abc"
        // installed, another with the same base is not offered.
        std::set<std::string> installedSchemes;
        for (auto* app : ids.InstalledApps()) installedSchemes.insert(app->BaseScheme.value_or(""));
        std::vector<AppInfo> candidates;
        std::vector<int32_t> weights;
        for (auto* app : ids.CanBeInstalledApps())
            if (app->Icon.SourceUrl && !app->Icon.SourceUrl->empty() && !installedSchemes.count(app->BaseScheme.value_or(""))) {
                // Stored as copies, so the pointers handed out stay good when AppIds reloads its
                // lists.
                candidates.push_back(*app);
                // Weights run parallel to the candidates; the added 1 gives an app with a feature
                // rate of 0 a weight of 1, so it still takes part in the shuffle.
                weights.push_back(app->FeatureRate + 1);
            }
        Tarq::MathLib::ListExtension::WeightedShuffle(candidates, weights);
        list = std::move(candidates);
    }
    // Null past the end lets a caller count up from 0 until nothing is returned.
    return index < list->size() ? &(*list)[index] : nullptr;
}

void OurApps::ResetForTesting() { Prepared().reset(); }

}  // namespace Tarq::Service::Apps
