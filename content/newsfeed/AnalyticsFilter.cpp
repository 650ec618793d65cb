/*
 * Turns link and entry events of the news into a parameter map, choosing a new category for links
 * by the start of the action name.
 */
#include "content/newsfeed/AnalyticsFilter.h"

#include "framework/StringExtensions.h"

namespace Tarq::Service::NewsFeed {

std::optional<AnalyticsParameters> AnalyticsFilter::Parameters(const std::string& eventCategory,
                                                               const std::string& eventAction,
                                                               const std::optional<std::string>& eventLabel,
                                                               std::string& newEventCategory) {
    if (eventCategory != "NewsFeed") return std::nullopt;
    std::string source;
    bool tuned = false;
    for (const char* word : {"OpenExternalURL", "OpenInternalURL", "OpenMarket"}) {
        // True only for a match at position 0. "OpenMarketBanner" gives the category "NewsFeed -
        // OpenMarket" and the source "Banner"; a bare "OpenMarket" gives no source.
        if (eventAction.rfind(word, 0) == 0) {
            newEventCategory = eventCategory + " - " + word;
            source = StringExtensions::ReplaceAll(eventAction, word, "");
            tuned = true;
            break;
        }
    }
    // Entry events keep their category: newEventCategory stays untouched here.
    if (!tuned && eventAction.rfind("OpenNews", 0) == 0) tuned = true;
    if (!tuned) return std::nullopt;
    AnalyticsParameters parameters;
    if (!source.empty()) parameters["Source"] = source;
    if (eventLabel && !eventLabel->empty()) parameters[eventAction == "OpenNews" ? "ID" : "URL"] = *eventLabel;
    return parameters;
}

}  // namespace Tarq::Service::NewsFeed
