#pragma once
// The news links' scheme table: links into the maker's sibling apps (each with free and
// education editions under their own schemes), links into this application written with the
// placeholder scheme "self://", and web links. Classifies links, rewrites an internal link to a
// scheme the device can open, and formats item texts and dates for the screens.
#include <functional>
#include <optional>
#include <string>

#include "content/gallery/MediaLink.h"
#include "content/newsfeed/NewsFeedItem.h"

namespace Tarq::Interface::NewsFeed {

enum class LinkType : int32_t { Pellion2 = 0, Mirosa2 = 1, Store = 2, Copyright = 3, External = 4 };

}  // namespace Tarq::Interface::NewsFeed

namespace Tarq::Service::NewsFeed {

class NewsFeedFormatter {
public:
    static constexpr const char* pellion2Scheme = "pellion2://";
    static constexpr const char* pellion2freeScheme = "pellion2free://";
    static constexpr const char* mirosa2Scheme = "mirosa2://";
    static constexpr const char* mirosa2freeScheme = "mirosa2free://";
    static constexpr const char* mirosa2eduScheme = "mirosa2edu://";
    static constexpr const char* selfSchemeTemplate = "self://";
    // The running application's own scheme + "://"; empty until the news provider sets it.
    static std::string selfScheme;
    // Link captions by address for the detail screen; unset in this application.
    static std::function<std::optional<std::string>(const std::string& url)> GetObjectNameByURL;

    static std::string FormatName(const NewsFeedItem& item) { return item.Name; }
    static std::optional<std::string> FormatOriginalName(const NewsFeedItem& item);
    static std::string FormatDescription(const NewsFeedItem& item) { return item.Description; }
    static std::optional<std::string> FormatOriginalDescription(const NewsFeedItem& item);
    static bool IsTranslated(const NewsFeedItem& item);
    static bool IsAutoTranslated(const NewsFeedItem&) { return false; }
    static std::string FormatDate(const NewsFeedItem& item);

    static bool IsPellion2Scheme(const std::string& url);
    static bool IsMirosa2Scheme(const std::string& url);
    static bool IsSelfScheme(const std::string& url, const std::string& scheme);
    static bool IsInternalUrl(const std::string& url);
    static bool IsAllowedInternalUrl(const std::string& url);
    static std::optional<std::string> FormatInternalUrl(const std::string& url);
    static std::string FormatUrl(const Gallery::MediaLink& link);
    static std::optional<std::string> FormatInternalStoreParam(const std::string& url);
    static std::optional<std::string> FormatIcon(const Gallery::MediaLink& link);
    static std::string FormatLinkTitle(const Gallery::MediaLink& link);
    static std::string FormatLinkTitleSimple(const Gallery::MediaLink& link);
};

}  // namespace Tarq::Service::NewsFeed
