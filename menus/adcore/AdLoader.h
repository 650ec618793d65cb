#pragma once
// The three GraphQL operations of the in-house ads: "adUnits" (the ad units of the application's
// trigger points, with the language, time-zone offset, excluded tags and supported ad kinds),
// "adImpressionStart" and "adImpressionFinish" (the ad's "id" and the chosen action, or "back").
// The ad units are requested again whenever the service states change. Main thread; answers
// arrive on the main thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "menus/adcore/AdParser.h"
#include "menus/adcore/IStatesProvider.h"

namespace Tarq::Service::AdCore {

class QueryDetails {
public:
    // The texts exactly as sent (and hashed).
    static const std::string& ChannelDetails();
    static const std::string& AdImpressionStart();
    static const std::string& AdImpressionFinish();
};

class AdLoader {
public:
    AdLoader(std::shared_ptr<IStatesProvider> statesProvider, std::vector<AdType> supportedAdTypes);

    Engine::Signal<const std::optional<AdUnitMap>&>& AdUnitsUpdated() { return _adUnitsUpdated; }
    void FillAdUnits();
    // On success the units are requested again.
    void StartAdImpression(const IAd& ad);
    void FinishAdImpression(const IAd& ad, const AdAction* action);
    // The installed apps' tags followed by the further excluded tags.
    std::vector<std::string> ExcludedTags();
    // The variables of "adUnits".
    Json AdUnitsVariables();
    static void PrintAllAdUnits(const std::optional<AdUnitMap>& units);

private:
    std::string _channelId;
    std::vector<std::string> _adUnitIds;
    AdParser _parser;
    std::shared_ptr<IStatesProvider> _statesProvider;
    std::vector<AdType> _supportedAdTypes;
    Engine::Signal<const std::optional<AdUnitMap>&> _adUnitsUpdated;
    Engine::Connection _statesConnection;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tarq::Service::AdCore
