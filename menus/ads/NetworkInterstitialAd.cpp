/*
 * Turns a network's callbacks into the events and state flags of an interstitial source. LoadAd
 * starts a request and Show hands over the callbacks of one advert; both remember the current
 * generation. Forget moves the generation on, which cuts off whatever is still under way. The
 * ad-services source also holds back its load until its SDK has started.
 */
#include "menus/ads/NetworkInterstitialAd.h"

#include "engine/core/Log.h"
#include "framework/ServiceInitializer.h"
#include "menus/ads/AdServicesInitializer.h"

namespace Tarq::Service::Ads {

NetworkInterstitialAd::NetworkInterstitialAd(AdNetworkKind kind, std::string adUnit)
    : _network(AdNetworks::Network(kind)), _adUnit(std::move(adUnit)) {}

void NetworkInterstitialAd::Forget() {
    ++_generation;
    // Only a finished load has an advert to release; one still running is cut off by the
    // generation alone.
    if (_loaded) _network->Release(_adUnit);
    _loaded = _requested = _failed = false;
}

void NetworkInterstitialAd::Refresh() { Forget(); }

void NetworkInterstitialAd::Destroy() { Forget(); }

void NetworkInterstitialAd::LoadAd() { StartLoad(); }

void NetworkInterstitialAd::StartLoad() {
    _loaded = false;
    _requested = true;
    _failed = false;
    // A load started at generation 0 carries 0; after one Forget the field is 1, so the late
    // answer no longer matches.
    int generation = _generation;
    _network->Load(_adUnit, [this, generation](bool loaded, const std::string& error) {
        if (generation != _generation) return;
        if (loaded)
            Loaded();
        else
            FailedToLoad(error);
    });
}

void NetworkInterstitialAd::Loaded() {
    _loaded = true;
    _onAdLoaded.Raise(this);
}

void NetworkInterstitialAd::FailedToLoad(const std::string& error) {
    Engine::Log::Error(Name() + ": interstitial ad failed to load an " + _adUnit + " with error : " + error);
    // Set before the event, so listeners already see that the source is no longer performing.
    _failed = true;
    _onAdFailedToLoad.Raise(this, InterstitialAdFailedToLoadEventArgs(error));
}

void NetworkInterstitialAd::Show() {
    // Without an advert nothing is raised, so a caller waiting for a close must check IsLoaded
    // first.
    if (!_loaded) return;
    int generation = _generation;
    auto alive = [this, generation] { return generation == _generation; };
    IAdNetwork::ShowCallbacks callbacks;
    callbacks.opened = [this, alive] {
        if (alive()) Opened();
    };
    callbacks.clicked = [this, alive] {
        if (alive()) Clicked();
    };
    callbacks.closed = [this, alive] {
        if (alive()) _onAdClosed.Raise(this);
    };
    callbacks.failed = [this, alive](const std::string& message) {
        if (!alive()) return;
        Engine::Log::Error(Name() + ": interstitial ad " + _adUnit + " failed to show: " + message);
        _onAdFailedToShow.Raise(this, message);
    };
    _network->Show(_adUnit, std::move(callbacks));
}

AdServicesInterstitialAd::AdServicesInterstitialAd(std::string adUnit)
    : NetworkInterstitialAd(AdNetworkKind::AdServices, std::move(adUnit)) {
    _initializer = ServiceInitializer::Instance<AdServicesInitializer>();
    if (!_initializer) {
        Engine::Log::Error("AdServicesInterstitialAd: AdServicesInitializer is not registered");
        return;
    }
    if (!_initializer->IsInitialized())
        _initializedConnection = _initializer->Initialized().Subscribe([this](const std::string&) { OnInitialized(); });
}

void AdServicesInterstitialAd::OnInitialized() {
    // Forget comes first: it would cut off the load started below if it ran after it.
    Forget();
    if (_loadLater) {
        _loadLater = false;
        StartLoad();
    }
}

void AdServicesInterstitialAd::LoadAd() {
    if (_initializer && _initializer->IsInitialized())
        StartLoad();
    else
        _loadLater = true;
}

void AdServicesInterstitialAd::Destroy() {
    Forget();
    // Without this a later SDK start would load for a destroyed source. Refresh leaves the flag
    // set, so a waiting load survives it.
    _loadLater = false;
}

void EngineAdsInterstitialAd::FailedToLoad(const std::string& error) {
    // Cleared before the event, so listeners can already request again.
    _requested = false;
    _onAdFailedToLoad.Raise(this, InterstitialAdFailedToLoadEventArgs("Error: " + error));
    Engine::Log::Error("EngineAdsInterstitialAd: placement " + _adUnit + " failed to load: " + error);
}

}  // namespace Tarq::Service::Ads
