#pragma once
// Decides whether an interstitial of an ad id may be shown now and shows it. The ad units of each
// ad id come from "ads_config_json" (read again whenever AdCenter's rules change); each ad id gets
// a waterfall of shared network sources (one per ad-unit identifier), kept loading: at once, after
// every closed advert and after every refused decision for an unloaded id. Every step is reported
// to analytics (category "Ad"). While a waterfall loads, a quit is refused. Adverts off at
// construction leave the controller inert. "MediumSession" (settings store, seconds, default 60)
// is the running mean session length the delay rule uses, stored again by Destroy.
//
// The show task (with Settings::Caller) waits for the advert's close, and also ends when nothing
// could be shown or the shown source reports a show failure. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "menus/ads/AdCenter.h"
#include "menus/ads/InterstitialWaterfall.h"

namespace Tarq::Service::Ads {

class InterstitialsController {
public:
    struct AdUnit {
        // The configuration words "google", "unity", "facebook", "huawei"; names in upper case.
        enum class Types { GOOGLE, UNITY, FACEBOOK, HUAWEI };
        Types Type = Types::GOOGLE;
        std::string ID;    // the network's ad-unit identifier ("value")
        std::string Name;  // "unitID"
        bool UsePanel = false;
        bool operator==(const AdUnit& other) const { return Type == other.Type && ID == other.ID; }
        static std::string TypeName(Types type);
    };
    struct AdInfo {
        std::string adID;
        std::vector<AdUnit> adUnits;
        bool operator==(const AdInfo& other) const = default;
    };
    struct Settings {
        Settings() = default;
        explicit Settings(std::function<bool()> isSupported) : IsSupported(std::move(isSupported)) {}
        std::function<bool()> IsSupported;
        std::function<void()> OnBeforeAdShow, OnAfterAdShow;
        float TimeoutBeforeAd = 1, TimeoutAfterAd = 0;
        Engine::Component* Caller = nullptr;
        std::function<void(InterstitialsController&, const std::string& adId, const std::string& adUnit)> OpenAdPanel;
    };
    // The source of a kind and identifier, or none (then the unit is left out). Tests replace it.
    using SourceFactory = std::function<std::shared_ptr<IInterstitialAd>(AdUnit::Types, const std::string&)>;
    static SourceFactory CreateSource;
    static std::shared_ptr<IInterstitialAd> DefaultSource(AdUnit::Types type, const std::string& id);

    explicit InterstitialsController(std::optional<Settings> settings = std::nullopt);
    explicit InterstitialsController(std::function<bool()> isSupported) : InterstitialsController(Settings(std::move(isSupported))) {}
    ~InterstitialsController();
    InterstitialsController(const InterstitialsController&) = delete;
    InterstitialsController& operator=(const InterstitialsController&) = delete;

    bool AdSupported() const { return settings.IsSupported && settings.IsSupported(); }
    bool CanShowAd(const std::string& adId);
    void TryToShowInterstitial(const std::string& adId);
    void ShowInterstitialForced(const std::string& adId, const std::optional<std::string>& adUnit, bool immediately);
    std::optional<std::string> LoadedAdUnit(const std::string& adId) const;
    Engine::Signal<>& OnAdOpening() { return _onAdOpening; }
    Engine::Signal<>& OnAdClosed() { return _onAdClosed; }
    // A show that ended without the advert being closed: nothing loaded, or the network refused.
    Engine::Signal<>& OnAdShowFailed() { return _onAdShowFailed; }
    bool AdInProgress() const { return _adInProgress; }
    bool CanBeDestroyed() const;
    void RefreshInterstitials();
    void SaveSessionLength();
    void Destroy();

    Settings settings;
    std::unique_ptr<AdCenter> adCenter;
    std::map<std::string, AdInfo> adInfos;
    std::map<std::string, std::shared_ptr<InterstitialWaterfall>> interstitials;
    std::map<std::string, std::shared_ptr<IInterstitialAd>> adUnitToAd;

    static constexpr const char* MediumSessionKey = "MediumSession";

private:
    void ReadAdInfos();
    void RequestAd(const std::string& adId);
    void Show(const AdInfo& info, const std::optional<std::string>& adUnit, bool immediately);
    void ShowReport(const std::string& adId, const std::string& adUnit);
    std::shared_ptr<IInterstitialAd> Source(AdUnit::Types type, const std::string& id);
    Engine::Routine ShowTask(std::string adId);
    void DestroyWaterfalls();

    std::map<std::string, std::vector<Engine::Connection>> _waterfallConnections;
    Engine::Connection _rulesConnection;
    Engine::Signal<> _onAdOpening, _onAdClosed, _onAdShowFailed;
    bool _adInProgress = false;
    bool _destroyed = false;
};

}  // namespace Tarq::Service::Ads
