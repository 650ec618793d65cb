/*
 * Sorts a link into one kind by testing its address and then its relations in a fixed order, where
 * the first match also picks the icon and the title key.
 */
#include "content/newsfeed/LinkVisibilityInfo.h"

#include <algorithm>

#include "framework/Localization.h"

namespace Tarq::Interface::NewsFeed {

using Service::NewsFeed::NewsFeedFormatter;

LinkVisibilityInfo::LinkVisibilityInfo(const Service::Gallery::MediaLink& link) {
    const std::string url = link.Url.value_or("");
    // Kept apart from the Google host because it also decides visibility below: a related Apple
    // link gets the Store kind and icon but stays hidden.
    const bool apple = url.find(AppStoreHosts[0]) != std::string::npos || url.find(AppStoreHosts[1]) != std::string::npos;
    const char* key = "COMMON_URL";
    if (NewsFeedFormatter::IsPellion2Scheme(url)) {
        type = LinkType::Pellion2;
        iconName = "Pellion2";
        key = "COMMON_IN_SKY";
    } else if (NewsFeedFormatter::IsMirosa2Scheme(url)) {
        type = LinkType::Mirosa2;
        iconName = "Mirosa2";
        key = "COMMON_IN_SPACE";
    } else if (apple || url.find(GooglePlayHost) != std::string::npos) {
        type = LinkType::Store;
        iconName = "GooglePlay";
        // Relations count only when no address test matched, so a sibling app's link marked
        // "author" keeps the app's kind.
        key = "COMMON_INSTALL";
    } else if (std::find(link.Relations.begin(), link.Relations.end(), "author") != link.Relations.end()) {
        type = LinkType::Copyright;
        iconName = "Web";
        key = "COMMON_SOURCE";
    } else {
        type = LinkType::External;
        iconName = "Web";
    }
    localizedTitle = Localization::Localize(key, "common");
    secondaryTitle = link.Title.value_or("");
    // The lookup is optional; when it is unset, or gives no name or an empty one, the link's own
    // title stays.
    if ((type == LinkType::Pellion2 || type == LinkType::Mirosa2) && NewsFeedFormatter::GetObjectNameByURL)
        if (auto name = NewsFeedFormatter::GetObjectNameByURL(url); name && !name->empty()) secondaryTitle = *name;
    visible = link.IsRelated() && !apple;
}

}  // namespace Tarq::Interface::NewsFeed
