#include "content/newsfeed/NewsFeedFormatter.h"

#include "framework/DateTimeFormatter.h"
#include "framework/Localization.h"
#include "services/OpenURLManager.h"

namespace Tarq::Service::NewsFeed {
namespace {

// rfind from position 0 can match only at the start, so a long address is not searched through.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // searched text is not matched again and the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The caller must have checked the prefix: the text is cut by length alone, and substr throws when
// the text is shorter than the prefix.
std::string ReplacePrefix(const std::string& text, const std::string& prefix, const std::string& by) {
    return by + text.substr(prefix.size());
}

std::optional<std::string> EnEntry(const std::optional<std::map<std::string, std::string>>& values) {
    if (!values) return std::nullopt;
    auto it = values->find("en");
    if (it == values->end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::string NewsFeedFormatter::selfScheme;
std::function<std::optional<std::string>(const std::string&)> NewsFeedFormatter::GetObjectNameByURL;

std::optional<std::string> NewsFeedFormatter::FormatOriginalName(const NewsFeedItem& item) { return EnEntry(item.Names); }

std::optional<std::string> NewsFeedFormatter::FormatOriginalDescription(const NewsFeedItem& item) {
    return EnEntry(item.Descriptions);
}

bool NewsFeedFormatter::IsTranslated(const NewsFeedItem& item) {
    const std::string language = Localization::activeLanguage();
    // English counts as the original, so it is never a translation; an item without a Names map
    // gives false too.
    return language != "en" && item.Names && item.Names->count(language) > 0;
}

std::string NewsFeedFormatter::FormatDate(const NewsFeedItem& item) {
    return DateTimeFormatter::FormatDate(item.Date.ToLocalTime(), DateTimeFormatterStyle::Medium);
}

bool NewsFeedFormatter::IsPellion2Scheme(const std::string& url) {
    if (StartsWith(url, pellion2Scheme) || StartsWith(url, pellion2freeScheme)) return true;
    return StartsWith(url, selfSchemeTemplate) && (selfScheme == pellion2Scheme || selfScheme == pellion2freeScheme);
}

bool NewsFeedFormatter::IsMirosa2Scheme(const std::string& url) {
    if (StartsWith(url, mirosa2Scheme) || StartsWith(url, mirosa2freeScheme) || StartsWith(url, mirosa2eduScheme))
        return true;
    return StartsWith(url, selfSchemeTemplate) &&
           (selfScheme == mirosa2Scheme || selfScheme == mirosa2freeScheme || selfScheme == mirosa2eduScheme);
}

bool NewsFeedFormatter::IsSelfScheme(const std::string& url, const std::string& scheme) {
    return StartsWith(url, selfSchemeTemplate) && selfScheme == scheme;
}

bool NewsFeedFormatter::IsInternalUrl(const std::string& url) {
    for (const char* scheme : {pellion2Scheme, pellion2freeScheme, mirosa2Scheme, mirosa2freeScheme, mirosa2eduScheme})
        if (StartsWith(url, scheme)) return true;
    return StartsWith(url, selfSchemeTemplate) && !selfScheme.empty();
}

bool NewsFeedFormatter::IsAllowedInternalUrl(const std::string& url) {
    return StartsWith(url, pellion2Scheme) || StartsWith(url, mirosa2Scheme) ||
           (StartsWith(url, selfSchemeTemplate) && !selfScheme.empty());
}

std::optional<std::string> NewsFeedFormatter::FormatInternalUrl(const std::string& link) {
    std::string url = link;
    if (!selfScheme.empty() && !StartsWith(url, selfSchemeTemplate)) {
        if (selfScheme == pellion2freeScheme) url = ReplaceAll(url, pellion2Scheme, pellion2freeScheme);
        if (selfScheme == mirosa2freeScheme) url = ReplaceAll(url, mirosa2Scheme, mirosa2freeScheme);
        if (selfScheme == mirosa2eduScheme) url = ReplaceAll(url, mirosa2Scheme, mirosa2eduScheme);
    }
    if (OpenURLManager::CanOpenURL(url)) return url;
    if (StartsWith(url, selfSchemeTemplate) && !selfScheme.empty()) {
        std::string own = ReplacePrefix(url, selfSchemeTemplate, selfScheme);
        if (OpenURLManager::CanOpenURL(own)) return own;
    }
    // Other editions of the target app, free before education. A link already rewritten above no
    // longer starts with the full edition's scheme, so it gets none of these and ends as nullopt
    // if it can't be opened.
    std::optional<std::string> candidate;
    if (StartsWith(url, pellion2Scheme)) candidate = ReplacePrefix(url, pellion2Scheme, pellion2freeScheme);
    else if (StartsWith(url, mirosa2Scheme)) candidate = ReplacePrefix(url, mirosa2Scheme, mirosa2freeScheme);
    if (candidate && OpenURLManager::CanOpenURL(*candidate)) return candidate;
    if (StartsWith(url, mirosa2Scheme)) {
        std::string edu = ReplacePrefix(url, mirosa2Scheme, mirosa2eduScheme);
        if (OpenURLManager::CanOpenURL(edu)) return edu;
    }
    return std::nullopt;
}

std::string NewsFeedFormatter::FormatUrl(const Gallery::MediaLink& link) {
    const std::string url = link.Url.value_or("");
    if (IsInternalUrl(url))
        if (auto internal = FormatInternalUrl(url)) return *internal;
    return url;
}

std::optional<std::string> NewsFeedFormatter::FormatInternalStoreParam(const std::string& url) {
    if (StartsWith(url, pellion2Scheme)) return std::string("Pellion2Free");
    if (StartsWith(url, mirosa2Scheme)) return std::string("Mirosa2Free");
    return std::nullopt;
}

std::optional<std::string> NewsFeedFormatter::FormatIcon(const Gallery::MediaLink& link) {
    const std::string url = link.Url.value_or("");
    if (IsPellion2Scheme(url)) return std::string("Pellion2");
    if (IsMirosa2Scheme(url)) return std::string("Mirosa2");
    return std::nullopt;
}

std::string NewsFeedFormatter::FormatLinkTitle(const Gallery::MediaLink& link) {
    if (link.Title && !link.Title->empty()) return *link.Title;
    return FormatLinkTitleSimple(link);
}

std::string NewsFeedFormatter::FormatLinkTitleSimple(const Gallery::MediaLink& link) {
    const std::string url = link.Url.value_or("");
    // At most one test can hold, since the prefixes differ and selfScheme names one app; web links
    // and a missing address end at the external caption.
    const char* tag = IsPellion2Scheme(url)  ? "NewsFeedOpenPellion2"
                      : IsMirosa2Scheme(url) ? "NewsFeedOpenMirosa2"
                                             : "NewsFeedOpenExternal";
    return Localization::Localize(tag, "newsfeed");
}

}  // namespace Tarq::Service::NewsFeed
