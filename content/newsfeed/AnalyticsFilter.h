#pragma once
// The news analytics filter: the link events of the category "NewsFeed" reach the event-analytics
// service and the debug log as parameter events under "NewsFeed - OpenExternalURL" (or
// "- OpenInternalURL", "- OpenMarket") with the link's source and address, and "OpenNews" with
// the entry id. Nothing is skipped.
#include "framework/IAnalyticsComponent.h"

namespace Tarq::Service::NewsFeed {

class AnalyticsFilter final : public IAnalyticsFilter {
public:
    bool ShouldSkipEvent(AnalyticsComponentType, const std::string&, const std::string&) override { return false; }
    std::optional<AnalyticsParameters> TuneParameters(AnalyticsComponentType componentType,
                                                      const std::string& eventCategory, const std::string& eventAction,
                                                      const std::optional<std::string>& eventLabel,
                                                      std::string& newEventCategory) override;
    void Destroy() override {}
};

}  // namespace Tarq::Service::NewsFeed
