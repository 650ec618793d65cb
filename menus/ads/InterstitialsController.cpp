/*
 * Turns the advert rules into one waterfall per ad id and decides when each may show. ReadAdInfos
 * parses the rules into adInfos, RefreshInterstitials rebuilds the waterfalls from them, and
 * RequestAd creates, refreshes and loads a single one. A show passes through CanShowAd, or skips
 * it when forced, and then runs through Show directly, through the ad panel or through ShowTask.
 * The handlers attached in RequestAd close the loop by asking for the next advert after a close or
 * a failed show. Sources live in adUnitToAd and outlast the waterfalls that use them.
 */
#include "menus/ads/InterstitialsController.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "framework/Analytics.h"
#include "framework/Device.h"
#include "menus/ads/AdsAnalyticsFilter.h"
#include "menus/ads/NetworkInterstitialAd.h"
#include "services/ApplicationExtensions.h"

namespace Tarq::Service::Ads {

namespace {
// The quit check is added and removed by this name together with the controller's address, so both
// calls must use the same pair.
constexpr const char* CanQuitName = "InterstitialsController.CanBeDestroyed";

std::string Upper(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
// The word is compared in upper case, so "google" and "Google" both become GOOGLE. An unknown word
// gives no value, and the caller skips that unit.
std::optional<InterstitialsController::AdUnit::Types> ParseType(const std::string& word) {
    using T = InterstitialsController::AdUnit::Types;
    for (T type : {T::GOOGLE, T::UNITY, T::FACEBOOK, T::HUAWEI})
        if (InterstitialsController::AdUnit::TypeName(type) == Upper(word)) return type;
    return std::nullopt;
}
// The exception leaves the whole element loop of ReadAdInfos, so a wrong node type read through
// here costs more than a missing one, which skips a single unit or element.
std::string Text(const Configs::ConfigJson& value, const char* what) {
    if (!value.is_string()) throw std::invalid_argument(std::string(what) + " is not a text");
    return value.get<std::string>();
}
}  // namespace

std::string InterstitialsController::AdUnit::TypeName(Types type) {
    switch (type) {
        case Types::GOOGLE: return "GOOGLE";
        case Types::UNITY: return "UNITY";
        case Types::FACEBOOK: return "FACEBOOK";
        case Types::HUAWEI: return "HUAWEI";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

InterstitialsController::SourceFactory InterstitialsController::CreateSource = &InterstitialsController::DefaultSource;

std::shared_ptr<IInterstitialAd> InterstitialsController::DefaultSource(AdUnit::Types type, const std::string& id) {
    switch (type) {
        case AdUnit::Types::GOOGLE: return std::make_shared<AdServicesInterstitialAd>(id);
        case AdUnit::Types::UNITY: return std::make_shared<EngineAdsInterstitialAd>(id);
        case AdUnit::Types::FACEBOOK: return std::make_shared<SocialSdkInterstitialAd>(id);
        case AdUnit::Types::HUAWEI:
            Engine::Log::Warning("InterstitialsController: the configuration names HUAWEI, whose network is not part of this build");
            // No source means that Source reports the kind to analytics and RequestAd builds the
            // waterfall without this unit.
            return nullptr;
    }
    Engine::Log::Warning("Unsupported ad type: " + AdUnit::TypeName(type));
    return nullptr;
}

InterstitialsController::InterstitialsController(std::optional<Settings> givenSettings)
    : settings(givenSettings.value_or(Settings())) {
    // Settings without an IsSupported function also count as unsupported, so a default-constructed
    // controller stops here. adCenter then stays null, which the later methods test for.
    if (!AdSupported()) return;
    Analytics::Instance()->AddFilter(std::make_shared<AdsAnalyticsFilter>());
    float medium = Engine::SettingsStore::Default().GetFloat(MediumSessionKey, 60);
    adCenter = std::make_unique<AdCenter>(medium);
    // Rules that are already present are read at once; the subscription covers the later changes.
    ReadAdInfos();
    _rulesConnection = adCenter->OnRulesUpdated().Subscribe([this] { ReadAdInfos(); });
    ApplicationExtensions::AddCanQuitCheck(this, CanQuitName, [this] { return CanBeDestroyed(); });
}

InterstitialsController::~InterstitialsController() {
    if (!_destroyed) Destroy();
}

// Parses into a local table and replaces adInfos only when something differs, so unchanged rules
// do not throw away loaded adverts. Rules that are missing or not an array leave the present state
// alone.
void InterstitialsController::ReadAdInfos() {
    if (!adCenter) return;
    const auto& rules = adCenter->Rules();
    if (!rules || !rules->is_array()) return;
    std::map<std::string, AdInfo> table;
    std::string problem;
    const std::optional<int> sdk = Device::GetAndroidSDKInt();
    // An exception ends the parsing but keeps the elements finished before it. With ids x, y, x
    // the third element throws, and x and y are still compared and applied below.
    try {
        for (const auto& element : *rules) {
            if (!element.is_object()) throw std::invalid_argument("an ad element is not an object");
            auto idNode = element.find("adID");
            if (idNode == element.end()) {
                Engine::Log::Error("No Ad ID set");
                continue;
            }
            // An id that is not a text is dumped only to name it in the messages. The number 7
            // becomes "7" here and is refused further down.
            std::string id = idNode->is_string() ? idNode->get<std::string>() : idNode->dump();
            auto unitsNode = element.find("adUnits");
            if (unitsNode == element.end()) {
                Engine::Log::Error("Ad " + id + " has no adUnits tag");
                continue;
            }
            std::vector<AdUnit> units;
            // An adUnits node that is not an array gives an empty unit list, and the ad id itself
            // still enters the table.
            if (unitsNode->is_array()) {
                for (const auto& unitNode : *unitsNode) {
                    if (!unitNode.is_object()) continue;
                    auto type = unitNode.find("type");
                    if (type == unitNode.end()) {
                        Engine::Log::Error(id + ": ad unit has no type");
                        continue;
                    }
                    std::string typeWord = Text(*type, "type");
                    auto kind = ParseType(typeWord);
                    if (!kind) {
                        Engine::Log::Error("Unknown ad type: " + typeWord);
                        continue;
                    }
                    auto value = unitNode.find("value");
                    if (value == unitNode.end() || !value->is_string()) {
                        Engine::Log::Error(id + ": ad unit has no id");
                        continue;
                    }
                    AdUnit unit;
                    unit.Type = *kind;
                    unit.ID = value->get<std::string>();
                    if (auto name = unitNode.find("unitID"); name != unitNode.end()) unit.Name = Text(*name, "unitID");
                    // A value that is not a boolean leaves UsePanel false, whereas a unitID that
                    // is not a text throws.
                    if (auto panel = unitNode.find("usePanel"); panel != unitNode.end() && panel->is_boolean())
                        unit.UsePanel = panel->get<bool>();
                    // From Android SDK 26 on, a unit with this word anywhere in its name, in any
                    // letter case, is left out. Where no SDK number is known, the unit stays.
                    if (sdk && *sdk >= 26 && Lower(unit.Name).find("chartboost") != std::string::npos) {
                        Engine::Log::Warning("ADS: Skipping chartboost adUnit");
                        continue;
                    }
                    units.push_back(std::move(unit));
                }
            }
            // Checked after the units, so their errors are logged for a refused id as well. The
            // loop goes on with the next element.
            if (!idNode->is_string() || id.empty()) {
                problem = "No Ad ID";
                continue;
            }
            if (table.count(id)) throw std::invalid_argument("the ad id " + id + " is repeated");
            table.emplace(id, AdInfo{id, std::move(units)});
        }
    } catch (const std::exception& e) {
        problem = std::string("Exception: ") + e.what();
        Engine::Log::Error(problem);
    }
    if (!problem.empty() || table.empty()) Analytics::LogEvent("Ad", "Error", problem.empty() ? "No infos" : problem, true);
    // Units compare by type and identifier, and their order counts: the same two units swapped are
    // a change. An empty table holds nothing to compare, so unusable rules leave the running
    // waterfalls in place.
    bool changed = false;
    for (const auto& [id, info] : table) {
        auto it = adInfos.find(id);
        if (it == adInfos.end() || !(it->second == info)) changed = true;
    }
    if (!changed) {
        Engine::Log::Info("Ads: Interstital controller [Same AdInfos were found]");
        return;
    }
    // Must come before the refresh, which builds the waterfalls from adInfos.
    adInfos = std::move(table);
    RefreshInterstitials();
}

// The sources in adUnitToAd are destroyed along with their waterfalls but stay in that map, and
// the next waterfall loads the same objects again.
void InterstitialsController::DestroyWaterfalls() {
    for (auto& [id, waterfall] : interstitials) waterfall->Destroy();
    interstitials.clear();
    _waterfallConnections.clear();
}

void InterstitialsController::RefreshInterstitials() {
    DestroyWaterfalls();
    for (const auto& [id, info] : adInfos) RequestAd(id);
}

// The first request for an identifier creates its source, and later ones get the same object
// whatever type they pass. A failed creation is not remembered, so it is tried and reported again
// when a waterfall with that unit is next built.
std::shared_ptr<IInterstitialAd> InterstitialsController::Source(AdUnit::Types type, const std::string& id) {
    if (auto it = adUnitToAd.find(id); it != adUnitToAd.end()) return it->second;
    auto source = CreateSource ? CreateSource(type, id) : nullptr;
    if (!source) {
        Analytics::LogEvent("AdsWaterfall", "Error", "Unsupported ad type: " + AdUnit::TypeName(type), false);
        return nullptr;
    }
    adUnitToAd[id] = source;
    return source;
}

// Creates the waterfall on the first call and reuses it afterwards, so repeated calls are cheap: a
// source that is loaded or still loading is not asked again. Ids absent from adInfos are ignored.
void InterstitialsController::RequestAd(const std::string& adId) {
    auto info = adInfos.find(adId);
    if (info == adInfos.end()) return;
    auto& waterfall = interstitials[adId];
    if (!waterfall) {
        std::vector<std::shared_ptr<IInterstitialAd>> sources;
        for (const auto& unit : info->second.adUnits)
            if (auto source = Source(unit.Type, unit.ID)) sources.push_back(std::move(source));
        waterfall = std::make_shared<InterstitialWaterfall>(std::move(sources));
        auto& connections = _waterfallConnections[adId];
        // The flag changes after the event is raised, so listeners of OnAdOpening still read
        // AdInProgress as false and those of OnAdClosed still read it as true.
        connections.push_back(waterfall->OnAdOpening().Subscribe([this](IInterstitialAd*) {
            _onAdOpening.Raise();
            _adInProgress = true;
        }));
        connections.push_back(waterfall->OnAdClosed().Subscribe([this](IInterstitialAd*) {
            _onAdClosed.Raise();
            _adInProgress = false;
        }));
        // The id is captured by copy because the handler outlives this call and its reference
        // parameter.
        connections.push_back(waterfall->OnShowAd().Subscribe([this, adId](const std::string& unit) { ShowReport(adId, unit); }));
        // Loading starts again after every closed advert (the shown source is rebuilt first).
        connections.push_back(waterfall->OnAdClosed().Subscribe([this, adId](IInterstitialAd*) { RequestAd(adId); }));
        // Only reported; no new load starts from here. The next CanShowAd that finds nothing
        // loaded asks again.
        connections.push_back(waterfall->OnAdFailedToLoad().Subscribe(
            [](IInterstitialAd*, const InterstitialAdFailedToLoadEventArgs&) { Analytics::LogEvent("Ad", "FailedToLoad", true); }));
        connections.push_back(waterfall->OnAdFailedToShow().Subscribe([this, adId](IInterstitialAd*, const std::string&) {
            // Cleared before the event, so listeners may already start something else. The new
            // request rebuilds the source that refused to show.
            _adInProgress = false;
            _onAdShowFailed.Raise();
            RequestAd(adId);
        }));
    }
    // The map entry may be replaced by the handlers above; keep the waterfall alive here.
    auto keep = waterfall;
    // Refresh has to come first, because LoadAd skips marked sources. In the other order the
    // advert just shown would not be loaded again by this call.
    keep->Refresh();
    keep->LoadAd();
}

// Translates the network's identifier into the configured name and reports its position as the
// value. With units p and q, showing q logs q's name with the value 1. An identifier that is not
// among the units is not reported.
void InterstitialsController::ShowReport(const std::string& adId, const std::string& adUnit) {
    auto info = adInfos.find(adId);
    if (info == adInfos.end()) return;
    const auto& units = info->second.adUnits;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i].ID != adUnit) continue;
        Engine::Log::Info("AdsWaterfall " + units[i].Name + " " + std::to_string(i));
        Analytics::LogEventWithValue("AdsWaterfall", "Show", units[i].Name, static_cast<int64_t>(i), true);
        return;
    }
}

// An unsupported or unknown id is refused without a trace. After that a call reports "Try" and at
// most one reason for refusing, with delay tested before ignore. Only the last refusal starts a
// load, and it stays a refusal even if that load succeeds at once.
bool InterstitialsController::CanShowAd(const std::string& adId) {
    if (!AdSupported() || !adCenter || !adInfos.count(adId)) return false;
    Analytics::LogEvent("Ad", "Try", adId, true);
    if (adCenter->ShouldDelayAd(adId)) {
        Analytics::LogEvent("Ad", "Delay", adId, true);
        return false;
    }
    if (adCenter->ShouldIgnoreAd(adId)) {
        Analytics::LogEvent("Ad", "Ignore", adId, true);
        return false;
    }
    auto waterfall = interstitials.find(adId);
    if (waterfall != interstitials.end() && waterfall->second->IsLoaded()) return true;
    Analytics::LogEvent("Ad", "NotLoaded", adId, true);
    RequestAd(adId);
    return false;
}

void InterstitialsController::TryToShowInterstitial(const std::string& adId) {
    // CanShowAd returns true only for an id it found in adInfos, so at() has an entry to return.
    if (CanShowAd(adId)) Show(adInfos.at(adId), std::nullopt, false);
}

// Skips the delay and ignore rules and the loaded check. An unloaded advert therefore ends in
// OnAdShowFailed on the direct route, while an unknown id does nothing.
void InterstitialsController::ShowInterstitialForced(const std::string& adId, const std::optional<std::string>& adUnit,
                                                     bool immediately) {
    auto info = adInfos.find(adId);
    if (info == adInfos.end() || !interstitials.count(adId)) return;
    Show(info->second, adUnit, immediately);
}

void InterstitialsController::Show(const AdInfo& info, const std::optional<std::string>& adUnit, bool immediately) {
    Analytics::LogEvent("Ad", "Show", info.adID, true);
    auto waterfall = interstitials.find(info.adID);
    // A missing unit means any unit will do and counts as known.
    bool knownUnit = !adUnit || std::any_of(info.adUnits.begin(), info.adUnits.end(),
                                            [&](const AdUnit& unit) { return unit.ID == *adUnit; });
    if (waterfall == interstitials.end() || !knownUnit) {
        Engine::Log::Error("InterstitialsController: unknown ad info or ad unit passed!");
        return;
    }
    // The task takes precedence over the panel. With immediately set, both are passed by and the
    // waterfall shows during this call.
    if (settings.Caller && !immediately) {
        settings.Caller->StartTask(ShowTask(info.adID));
        return;
    }
    if (settings.OpenAdPanel && !immediately) {
        // This is the first loaded unit in order, the same one a show without a unit would pick,
        // so its own UsePanel decides. A panel that then calls ShowInterstitialForced with
        // immediately set does not open itself again.
        auto loaded = waterfall->second->AdUnit();
        if (loaded && !loaded->empty()) {
            auto unit = std::find_if(info.adUnits.begin(), info.adUnits.end(),
                                     [&](const AdUnit& u) { return u.ID == *loaded; });
            if (unit != info.adUnits.end() && unit->UsePanel) {
                settings.OpenAdPanel(*this, info.adID, *loaded);
                return;
            }
        }
    }
    // The copy keeps the waterfall alive if a handler running inside Show rebuilds the map.
    auto keep = waterfall->second;
    if (!keep->Show(adUnit)) _onAdShowFailed.Raise();
}

// The id is taken by value because the routine goes on after its caller has returned; a reference
// could dangle after the first wait.
Engine::Routine InterstitialsController::ShowTask(std::string adId) {
    if (settings.OnBeforeAdShow) settings.OnBeforeAdShow();
    co_yield Engine::WaitForSeconds{settings.TimeoutBeforeAd};
    bool ended = false;
    // The handlers refer to the local variable ended, so they must not outlive it. Declared after
    // it, the connections are destroyed first if the routine is dropped during a wait.
    std::vector<Engine::Connection> watching;
    // Looked up after the wait, since the waterfalls may have been rebuilt meanwhile.
    auto waterfall = interstitials.count(adId) ? interstitials.at(adId) : nullptr;
    if (waterfall) {
        watching.push_back(waterfall->OnAdClosed().Subscribe([&ended](IInterstitialAd*) { ended = true; }));
        watching.push_back(
            waterfall->OnAdFailedToShow().Subscribe([&ended](IInterstitialAd*, const std::string&) { ended = true; }));
        // The handlers are attached before this call, so a close or failure raised inside it is
        // not missed. A false result brings no event, so the wait has to be ended here.
        if (!waterfall->Show(std::nullopt)) ended = true;
    } else {
        ended = true;
    }
    co_yield Engine::WaitUntil{[&ended] { return ended; }};
    watching.clear();
    // Runs also when nothing was shown, which lets it undo what OnBeforeAdShow set up.
    if (settings.OnAfterAdShow) settings.OnAfterAdShow();
    co_yield Engine::WaitForSeconds{settings.TimeoutAfterAd};
}

std::optional<std::string> InterstitialsController::LoadedAdUnit(const std::string& adId) const {
    if (adId.empty()) return std::nullopt;
    auto it = interstitials.find(adId);
    if (it == interstitials.end()) return std::nullopt;
    return it->second->AdUnit();
}

// Once the waterfalls are cleared there is nothing left to ask, and quitting is allowed.
bool InterstitialsController::CanBeDestroyed() const {
    for (const auto& [id, waterfall] : interstitials)
        if (waterfall->IsPerforming()) return false;
    return true;
}

void InterstitialsController::SaveSessionLength() {
    auto& store = Engine::SettingsStore::Default();
    float stored = store.GetFloat(MediumSessionKey, 60);
    // The stored mean weighs five parts and the current clock one. With 60 stored and a clock of
    // 120 the result is (300 + 120) / 6 = 70.
    store.SetFloat(MediumSessionKey, static_cast<float>((stored * 5 + AdCenter::Clock()) / 6));
}

void InterstitialsController::Destroy() {
    if (_destroyed) return;
    // Set before the work, so a second call or the destructor does not count the session twice.
    _destroyed = true;
    // Comes before the adCenter test, so a controller without adverts stores its session length
    // too.
    SaveSessionLength();
    Engine::Log::Info("Ads: Destroy controller");
    if (!adCenter) return;
    // Dropped first, so a rules update during the teardown cannot build new waterfalls.
    _rulesConnection.reset();
    adCenter->Destroy();
    DestroyWaterfalls();
    // The check captures this controller, so it has to be gone before the object is.
    ApplicationExtensions::RemoveCanQuitCheck(this, CanQuitName);
}

}  // namespace Tarq::Service::Ads
