/*
 * Joins several interstitial sources into one by subscribing to their events and keeping a mark
 * per source in _fails. Load failures are counted in SourceFailed, while the other events pass
 * straight on with the source as sender. LoadAd skips marked sources and Refresh rebuilds and
 * unmarks them, so a caller runs Refresh before LoadAd to bring a failed or shown source back.
 */
#include "menus/ads/InterstitialWaterfall.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "framework/TypeName.h"

namespace Tarq::Service::Ads {

InterstitialWaterfall::InterstitialWaterfall(std::vector<std::shared_ptr<IInterstitialAd>> sources)
    : _ads(std::move(sources)) {
    // LoadAd leaves out a source that has no entry here, so each one starts with a false mark. The
    // pointers are dereferenced below and must not be null.
    for (auto& ad : _ads) _fails[ad.get()] = false;
    for (auto& ad : _ads) {
        _connections.push_back(ad->OnAdLoaded().Subscribe([this](IInterstitialAd* s) { _onAdLoaded.Raise(s); }));
        _connections.push_back(ad->OnAdFailedToLoad().Subscribe(
            [this](IInterstitialAd* s, const InterstitialAdFailedToLoadEventArgs& a) { SourceFailed(s, a); }));
        _connections.push_back(ad->OnAdOpening().Subscribe([this](IInterstitialAd* s) { _onAdOpening.Raise(s); }));
        _connections.push_back(ad->OnAdClosed().Subscribe([this](IInterstitialAd* s) { _onAdClosed.Raise(s); }));
        _connections.push_back(
            ad->OnAdLeavingApplication().Subscribe([this](IInterstitialAd* s) { _onAdLeavingApplication.Raise(s); }));
        _connections.push_back(ad->OnAdFailedToShow().Subscribe(
            [this](IInterstitialAd* s, const std::string& m) { _onAdFailedToShow.Raise(s, m); }));
    }
}

// The set counts a source once however often it fails. With two sources, the first failing twice
// gives size 1 and no report; the second failing then gives size 2 and raises the event with the
// second one's args.
void InterstitialWaterfall::SourceFailed(IInterstitialAd* source, const InterstitialAdFailedToLoadEventArgs& args) {
    auto it = _fails.find(source);
    if (it == _fails.end()) return;
    it->second = true;
    _failedSinceRefresh.insert(source);
    if (!_failureReported && _failedSinceRefresh.size() == _ads.size()) {
        _failureReported = true;
        _onAdFailedToLoad.Raise(this, args);
    }
}

void InterstitialWaterfall::LoadAd() {
    // The selection is complete before the first load starts, so an event raised inside a source's
    // LoadAd cannot change it.
    std::vector<IInterstitialAd*> selected;
    for (auto& ad : _ads) {
        auto it = _fails.find(ad.get());
        if (it != _fails.end() && !it->second && !ad->IsLoaded() && !ad->IsRequested()) selected.push_back(ad.get());
    }
    Engine::Log::Info("ADS: loading " + std::to_string(selected.size()) + " ads");
    for (auto* ad : selected) ad->LoadAd();
}

void InterstitialWaterfall::Refresh() {
    for (auto& ad : _ads) {
        auto& mark = _fails[ad.get()];
        if (!mark) continue;
        ad->Refresh();
        mark = false;
    }
    _failedSinceRefresh.clear();
    _failureReported = false;
}

bool InterstitialWaterfall::IsLoaded() const {
    for (auto& ad : _ads)
        if (ad->IsLoaded()) return true;
    return false;
}

bool InterstitialWaterfall::IsPerforming() const {
    for (auto& ad : _ads)
        if (ad->IsPerforming()) return true;
    return false;
}

std::optional<std::string> InterstitialWaterfall::AdUnit() const {
    for (auto& ad : _ads)
        if (ad->IsLoaded()) return ad->AdUnit();
    return std::nullopt;
}

bool InterstitialWaterfall::Show(const std::optional<std::string>& unit) {
    IInterstitialAd* picked = nullptr;
    for (auto& ad : _ads) {
        if (!ad->IsLoaded()) continue;
        // A source that has no unit never equals a requested one and is passed over.
        if (unit && !unit->empty() && ad->AdUnit() != *unit) continue;
        picked = ad.get();
        break;
    }
    if (!picked) return false;
    std::string adUnit = picked->AdUnit().value_or("");
    Engine::Log::Info("ADS: Ad " + DemangledName(typeid(*picked)) + " " + adUnit + " showing.");
    picked->Show();
    _fails[picked] = true;
    _onShowAd.Raise(adUnit);
    return true;
}

void InterstitialWaterfall::Destroy() {
    // Dropped first, so nothing a source raises while it is being destroyed is forwarded.
    _connections.clear();
    for (auto& ad : _ads) ad->Destroy();
}

bool InterstitialWaterfall::Failed(const IInterstitialAd* source) const {
    auto it = _fails.find(source);
    return it != _fails.end() && it->second;
}

}  // namespace Tarq::Service::Ads
