#pragma once
// The news analytics filter: the link events of the category "NewsFeed" reach the event-analytics
// service and the debug log as parameter events under "NewsFeed - OpenExternalURL" (or
// "- OpenInternalURL", "- OpenMarket") with the link's source and address, and "OpenNews" with
// the entry id. Nothing is skipped.
#include "framework/ParameterAnalyticsFilter.h"

namespace Tarq::Service::NewsFeed {

class AnalyticsFilter final : public ParameterAnalyticsFilter {
protected:
    std::optional<AnalyticsParameters> Parameters(const std::string& eventCategory, const std::string& eventAction,
                                                  const std::optional<std::string>& eventLabel,
                                                  std::string& newEventCategory) override;
};

}  // namespace Tarq::Service::NewsFeed
