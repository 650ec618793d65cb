#pragma once
// The frequency rules of the interstitial adverts, one block per ad id of the remote option
// "ads_config_json" (a list of objects). At each chance to show, ShouldDelayAd says whether the
// advert must still wait (seconds since start, or a share of the medium session length) and
// ShouldIgnoreAd whether the chance is skipped: in simple mode by one draw against
// "adProbability", in quota mode ("coef" present) so that every window of 10 chances ignores
// exactly round(10 × (1 − adProbability)) of them, "coef" weighting where in the window they fall.
// The rules are read again after every fetch of the remote configuration. Main thread.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "services/ConfigValue.h"

namespace Tarq::Service::Ads {

class AdCenter {
public:
    struct AdBlock {
        std::string adId;
        float adDelayInSeconds = -1;
        float adDelayInPercents = -1;
        float adProbability = 1;
        bool simpleIgnore = true;
        int tries = 0;   // chances counted in the current quota window
        int blocks = 0;  // chances ignored in the current quota window
        float coef = 1;
    };

    explicit AdCenter(float mediumSessionLength);
    ~AdCenter();
    AdCenter(const AdCenter&) = delete;
    AdCenter& operator=(const AdCenter&) = delete;

    const std::optional<Configs::ConfigJson>& Rules() const { return _rules; }
    // A value that is not none raises OnRulesUpdated.
    void SetRules(std::optional<Configs::ConfigJson> rules);
    Engine::Signal<>& OnRulesUpdated() { return _onRulesUpdated; }

    void LoadRules();
    bool ShouldDelayAd(const std::string& adId) const;
    // Also advances the quota window of the id.
    bool ShouldIgnoreAd(const std::string& adId);
    // Stops following the remote configuration.
    void Destroy();
    static void PrintError(const std::string& name, const std::string& message);

    // Real seconds since the application started; tests replace it.
    static std::function<double()> Clock;

    int length = 10;
    std::map<std::string, AdBlock> ads;
    float mediumSessionLength;

private:
    std::optional<Configs::ConfigJson> _rules;
    Engine::Signal<> _onRulesUpdated;
    Engine::Connection _fetchConnection;
    bool _following = false;
};

}  // namespace Tarq::Service::Ads
