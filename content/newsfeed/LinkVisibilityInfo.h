#pragma once
// How a news link would be offered as a button: its kind, icon, titles and whether it is shown.
// The sibling apps' links open in those apps, store links install, author links are the source,
// anything else is a web address. Links into the Apple store are never shown. Main thread.
#include <string>

#include "content/gallery/MediaLink.h"
#include "content/newsfeed/NewsFeedFormatter.h"

namespace Tarq::Interface::NewsFeed {

class LinkVisibilityInfo {
public:
    // The web hosts of the app stores.
    static constexpr const char* GooglePlayHost = "play.google.com";
    static constexpr const char* AppStoreHosts[2] = {"apps.apple.com", "itunes.apple.com"};

    explicit LinkVisibilityInfo(const Service::Gallery::MediaLink& link);

    std::string localizedTitle;
    std::string secondaryTitle;
    std::string iconName;
    LinkType type = LinkType::External;
    bool visible = false;
    bool useSecondaryTitle = false;

    const std::string& Title() const {
        return useSecondaryTitle && !secondaryTitle.empty() ? secondaryTitle : localizedTitle;
    }
};

}  // namespace Tarq::Interface::NewsFeed
