/*
 * Keeps the latest set of ad units and turns a trigger into a shown ad. The loader raises each
 * parsed answer into OnAdUnitsUpdated, which replaces the set and prepares its ads; TryToShowAd
 * then reads that set, applies the delays and hands the ad to the interface provider. The
 * provider's completion leads to FinishAd, which reports the outcome and opens the chosen address.
 * Trigger counts live apart from the units, so a new answer does not reset them.
 */
#include "menus/adcore/AdCoreCenter.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/Analytics.h"
#include "framework/AppAnalytics.h"
#include "framework/ServiceInitializer.h"
#include "services/AppIds.h"
#include "services/ExternalLink.h"

namespace Tarq::Service::AdCore {

AdCoreCenter::AdCoreCenter(std::shared_ptr<IStatesProvider> statesProvider,
                           std::shared_ptr<IInterfaceProvider> interfaceProvider)
    : _interfaceProvider(std::move(interfaceProvider)) {
    // The pointer may be null: the time then comes from the engine and the launch count is 0,
    // which holds back ads that ask for a positive number of launches.
    auto* analytics = ServiceInitializer::Instance<AppAnalytics>();
    TimeSinceStartup = [analytics] {
        return analytics ? analytics->TimeSinceStartup() : static_cast<float>(Engine::Application::realtimeSinceStartup());
    };
    LaunchesAfterInstall = [analytics] { return analytics ? analytics->LaunchesAfterInstall() : 0; };
    _loader = std::make_unique<AdLoader>(std::move(statesProvider),
                                         _interfaceProvider ? _interfaceProvider->SupportedAdTypes() : std::vector<AdType>{});
    // Subscribed before the FillAdUnits call below, so that the first answer finds its listener.
    _unitsConnection = _loader->AdUnitsUpdated().Subscribe([this](const auto& units) { OnAdUnitsUpdated(units); });
    Analytics::Instance()->AddFilter(std::make_shared<AdCoreAnalyticsFilter>());
    _loader->FillAdUnits();
}

// An empty optional drops the held units too, after which Ad() gives null and HasExpiredAds()
// false.
void AdCoreCenter::OnAdUnitsUpdated(const std::optional<AdUnitMap>& units) {
    _adUnits = units;
    if (!_adUnits) return;
    for (auto& [id, unit] : *_adUnits)
        if (unit.Ad) unit.Ad->Prepare(_interfaceProvider.get());
    // The textures of replaced image ads are released with their ads (shared ownership).
}

std::shared_ptr<IAd> AdCoreCenter::Ad(const std::string& adUnitId) const {
    if (!_adUnits) return nullptr;
    auto it = _adUnits->find(adUnitId);
    return it == _adUnits->end() ? nullptr : it->second.Ad;
}

bool AdCoreCenter::HasExpiredAds() const {
    if (!_adUnits) return false;
    for (const auto& [id, unit] : *_adUnits)
        if (unit.Ad && unit.Ad->IsExpired()) return true;
    return false;
}

// The order matters: a trigger stopped by the time or launch check returns before the count is
// touched. With a TriggerCountDelay of 2, the count goes 0 to 1 and 1 to 2 on two held-back
// triggers, and the third passes.
bool AdCoreCenter::NeedToDelay(const std::string& adUnitId, const IAd& ad) {
    if (TimeSinceStartup() < static_cast<float>(ad.SessionStartDelay())) return true;
    if (LaunchesAfterInstall() < ad.InitialSessionsCountDelay()) return true;
    int& count = _triggeredIdentifiers[adUnitId];
    if (count >= ad.TriggerCountDelay()) return false;
    ++count;
    return true;
}

bool AdCoreCenter::TryToShowAd(const std::string& adUnitId) {
    // One expired ad in the set stops the trigger for whichever unit was asked, and the trigger is
    // not counted.
    if (HasExpiredAds()) {
        _loader->FillAdUnits();
        return false;
    }
    auto ad = Ad(adUnitId);
    if (!ad) return false;
    // NeedToDelay runs first, so a trigger is counted even while the ad is not ready or there is
    // no provider.
    if (NeedToDelay(adUnitId, *ad) || !ad->IsReady() || !_interfaceProvider) return false;
    // The completion may run after this object is gone; the weak pointer then fails to lock and
    // the captured this stays unused.
    std::weak_ptr<bool> alive = _alive;
    bool shown = _interfaceProvider->ShowAd(ad, [this, alive, adUnitId](const IAd& shownAd, const AdAction* action) {
        if (alive.lock()) FinishAd(adUnitId, shownAd, action);
    });
    // A refusal by the provider reports no impression, but the trigger count already reached is
    // kept.
    if (!shown) return false;
    StartAd(adUnitId, *ad);
    return true;
}

void AdCoreCenter::StartAd(const std::string& adUnitId, const IAd& ad) {
    _loader->StartAdImpression(ad);
    // The filter below splits this "campaign:ad" text again, so the separator must stay the same
    // in both places.
    Analytics::LogEvent("AdCoreStartImpression", ad.CampaignId() + ":" + ad.AdId(), adUnitId, true);
}

// A null action means the ad was left without a choice; it is reported as "back", giving a label
// such as "launch:back", and no address is opened.
void AdCoreCenter::FinishAd(const std::string& adUnitId, const IAd& ad, const AdAction* action) {
    _loader->FinishAdImpression(ad, action);
    Analytics::LogEvent("AdCoreFinishImpression", ad.CampaignId() + ":" + ad.AdId(),
                        adUnitId + ":" + (action ? action->Id : std::string("back")), true);
    if (action && action->TargetURL && !action->TargetURL->empty())
        ExternalLink::Open(Apps::AppIds::Instance().ReplaceSelfScheme(*action->TargetURL), "AdCoreCenter");
}

void AdCoreCenter::OnApplicationPause(bool pause) {
    if (pause) {
        _pauseTime = AppAnalytics::Now();
        return;
    }
    // Strictly more than 10, so a pause of exactly 10 minutes requests nothing. Without a recorded
    // pause a resume does nothing.
    if (_pauseTime && (AppAnalytics::Now() - *_pauseTime).TotalMinutes() > 10) _loader->FillAdUnits();
}

std::optional<AnalyticsParameters> AdCoreAnalyticsFilter::Parameters(const std::string& eventCategory,
                                                                     const std::string& eventAction,
                                                                     const std::optional<std::string>& eventLabel,
                                                                     std::string&) {
    bool start = eventCategory == "AdCoreStartImpression";
    if (!start && eventCategory != "AdCoreFinishImpression") return std::nullopt;
    try {
        // Cuts "camp:ad-txt" into "camp" and "ad-txt"; further colons stay in the second half.
        // Text without a colon throws, and the catch below logs it and returns no parameters.
        auto split = [](const std::string& text) {
            auto colon = text.find(':');
            if (colon == std::string::npos) throw std::invalid_argument("no ':' in " + text);
            return std::make_pair(text.substr(0, colon), text.substr(colon + 1));
        };
        AnalyticsParameters parameters;
        auto [campaign, ad] = split(eventAction);
        parameters["Campaign"] = campaign;
        parameters["Ad"] = ad;
        if (start) {
            parameters["UnitId"] = eventLabel.value_or("");
        } else {
            auto [unit, action] = split(eventLabel.value_or(""));
            parameters["UnitId"] = unit;
            parameters["Action"] = action;
        }
        return parameters;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Error in AnalyticsFilter: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace Tarq::Service::AdCore
