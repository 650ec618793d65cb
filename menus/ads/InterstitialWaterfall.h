#pragma once
// The sources of one ad id, in configuration order, as one source: LoadAd starts every idle source
// at once, Show shows the first loaded one in order, and a source that failed to load or was shown
// is marked to be rebuilt by the next Refresh before it loads again. When every source has failed
// since the last Refresh the waterfall raises OnAdFailedToLoad once. The sources are shared with
// other waterfalls; Destroy destroys them and stops listening to them. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "menus/ads/IInterstitialAd.h"

namespace Tarq::Service::Ads {

class InterstitialWaterfall : public IInterstitialAd {
public:
    explicit InterstitialWaterfall(std::vector<std::shared_ptr<IInterstitialAd>> sources);
    ~InterstitialWaterfall() override = default;

    void Refresh() override;
    void LoadAd() override;
    bool IsLoaded() const override;
    bool IsRequested() const override { return true; }
    bool IsPerforming() const override;
    std::optional<std::string> AdUnit() const override;
    void Show() override { Show(std::nullopt); }
    // An empty or missing unit shows the first loaded source, else the first loaded source of that
    // unit. False when none qualified (nothing happens then).
    bool Show(const std::optional<std::string>& unit);
    void Destroy() override;

    // After a source was told to show, with its unit.
    Engine::Signal<const std::string&>& OnShowAd() { return _onShowAd; }
    const std::vector<std::shared_ptr<IInterstitialAd>>& ads() const { return _ads; }
    // True: the source must be rebuilt before it loads again.
    bool Failed(const IInterstitialAd* source) const;

private:
    void SourceFailed(IInterstitialAd* source, const InterstitialAdFailedToLoadEventArgs& args);

    std::vector<std::shared_ptr<IInterstitialAd>> _ads;
    std::map<const IInterstitialAd*, bool> _fails;
    std::set<const IInterstitialAd*> _failedSinceRefresh;
    bool _failureReported = false;
    std::vector<Engine::Connection> _connections;
    Engine::Signal<const std::string&> _onShowAd;
};

}  // namespace Tarq::Service::Ads
