#pragma once
// The interstitial sources of the three ad networks behind IInterstitialAd, over the networks'
// SDKs (AdNetwork.h). One source serves one ad-unit identifier. Refresh and Destroy both forget
// the advert and the requested and failed states (answers of a load that was running then are
// dropped), so a destroyed source handed to a new waterfall loads again and never stays
// requested without a load. A show the network refuses raises OnAdFailedToShow.
//   AdServicesInterstitialAd ("google"): loads only once the ad-services SDK has started
//     (AdServicesInitializer in the service registry); a load asked before waits for the start.
//     A failed load stays requested; it performs while requested, not failed and not loaded.
//   EngineAdsInterstitialAd ("unity"): a failed load clears requested; it never performs (never
//     holds back a quit); Refresh loads again at once; failures read "Error: <code>, message: <text>".
//   SocialSdkInterstitialAd ("facebook"): the opening event is the user's click on the advert.
// Main thread.
#include <memory>
#include <string>

#include "menus/ads/AdNetwork.h"
#include "menus/ads/IInterstitialAd.h"

namespace Tarq::Service::Ads {

class NetworkInterstitialAd : public IInterstitialAd {
public:
    NetworkInterstitialAd(AdNetworkKind kind, std::string adUnit);

    void Refresh() override;
    void LoadAd() override;
    bool IsLoaded() const override { return _loaded; }
    bool IsRequested() const override { return _requested; }
    bool IsPerforming() const override { return _requested && !_failed && !_loaded; }
    std::optional<std::string> AdUnit() const override { return _adUnit; }
    const std::string& AdUnitId() const { return _adUnit; }
    void Show() override;
    void Destroy() override;

protected:
    // The start of the load on the network.
    void StartLoad();
    void Forget();
    virtual void Loaded();
    virtual void FailedToLoad(const std::string& error);
    virtual void Opened() { _onAdOpening.Raise(this); }
    virtual void Clicked() {}
    virtual std::string Name() const = 0;

    std::shared_ptr<IAdNetwork> _network;
    std::string _adUnit;
    bool _loaded = false, _requested = false, _failed = false;
    int _generation = 0;  // bumped by Forget: answers of older loads and shows are dropped
};

class AdServicesInitializer;

class AdServicesInterstitialAd : public NetworkInterstitialAd {
public:
    explicit AdServicesInterstitialAd(std::string adUnit);
    void LoadAd() override;
    void Destroy() override;

protected:
    std::string Name() const override { return "AdServicesInterstitialAd"; }

private:
    void OnInitialized();
    AdServicesInitializer* _initializer = nullptr;
    bool _loadLater = false;
    Engine::Connection _initializedConnection;
};

class EngineAdsInterstitialAd : public NetworkInterstitialAd {
public:
    explicit EngineAdsInterstitialAd(std::string adUnit) : NetworkInterstitialAd(AdNetworkKind::EngineAds, std::move(adUnit)) {}
    void Refresh() override { LoadAd(); }
    bool IsPerforming() const override { return false; }

protected:
    void FailedToLoad(const std::string& error) override;
    std::string Name() const override { return "EngineAdsInterstitialAd"; }
};

class SocialSdkInterstitialAd : public NetworkInterstitialAd {
public:
    explicit SocialSdkInterstitialAd(std::string adUnit) : NetworkInterstitialAd(AdNetworkKind::SocialSdk, std::move(adUnit)) {}

protected:
    void Opened() override {}
    void Clicked() override { _onAdOpening.Raise(this); }
    std::string Name() const override { return "SocialSdkInterstitialAd"; }
};

}  // namespace Tarq::Service::Ads
