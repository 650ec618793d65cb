#pragma once
// One interstitial source: an ad network's full-screen advert for one ad-unit identifier. Events
// pass the raising source. A source that was told to show and could not raises
// OnAdFailedToShow, so whoever waits for OnAdClosed stops waiting. Main thread.
#include <optional>
#include <string>

#include "engine/core/Signal.h"

namespace Tarq::Service::Ads {

struct InterstitialAdFailedToLoadEventArgs {
    InterstitialAdFailedToLoadEventArgs() = default;
    explicit InterstitialAdFailedToLoadEventArgs(std::string message) : Message(std::move(message)) {}
    std::string Message;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;

    Engine::Signal<IInterstitialAd*>& OnAdLoaded() { return _onAdLoaded; }
    Engine::Signal<IInterstitialAd*, const InterstitialAdFailedToLoadEventArgs&>& OnAdFailedToLoad() {
        return _onAdFailedToLoad;
    }
    Engine::Signal<IInterstitialAd*>& OnAdOpening() { return _onAdOpening; }
    Engine::Signal<IInterstitialAd*>& OnAdClosed() { return _onAdClosed; }
    Engine::Signal<IInterstitialAd*>& OnAdLeavingApplication() { return _onAdLeavingApplication; }
    // The message is the network's.
    Engine::Signal<IInterstitialAd*, const std::string&>& OnAdFailedToShow() { return _onAdFailedToShow; }

    // Rebuilds the source so that it can load again.
    virtual void Refresh() = 0;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsRequested() const = 0;
    virtual bool IsPerforming() const = 0;
    virtual std::optional<std::string> AdUnit() const = 0;
    virtual void Show() = 0;
    // Releases the network's objects; a later LoadAd loads again.
    virtual void Destroy() = 0;

protected:
    Engine::Signal<IInterstitialAd*> _onAdLoaded;
    Engine::Signal<IInterstitialAd*, const InterstitialAdFailedToLoadEventArgs&> _onAdFailedToLoad;
    Engine::Signal<IInterstitialAd*> _onAdOpening;
    Engine::Signal<IInterstitialAd*> _onAdClosed;
    Engine::Signal<IInterstitialAd*> _onAdLeavingApplication;
    Engine::Signal<IInterstitialAd*, const std::string&> _onAdFailedToShow;
};

}  // namespace Tarq::Service::Ads
