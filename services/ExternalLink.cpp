#include "services/ExternalLink.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "services/AppIds.h"
#include "services/OpenURLManager.h"

namespace Tarq::Service {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The scheme as RFC 3986 (section 3.1) writes it, lower-cased; empty when the link has none.
std::string SchemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return Lower(url.substr(0, colon));
}

// The app directory comes from the server, so a scheme of it widens the check only when it is a
// plain app scheme: a letter, then letters, digits and "+-.", and none of the schemes the system
// itself opens (local files and content, scripts, intents, calls, messages, mail, file transfer).
bool PlainAppScheme(const std::string& scheme) {
    static const char* const system[] = {
        "file",  "content", "data", "javascript", "vbscript", "intent", "android-app", "about", "blob",
        "filesystem", "jar", "res", "resource", "view-source", "chrome", "chrome-extension", "tel", "sms",
        "smsto", "mms", "mmsto", "mailto", "ftp", "ftps", "sftp", "ws", "wss", "geo", "http", "https", "market"};
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    for (unsigned char c : scheme)
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    return std::none_of(std::begin(system), std::end(system), [&](const char* s) { return scheme == s; });
}

bool KnownAppScheme(const std::string& scheme) {
    if (!PlainAppScheme(scheme)) return false;
    auto& ids = Apps::AppIds::Instance();
    auto matches = [&](const std::vector<Apps::AppInfo>& apps) {
        return std::any_of(apps.begin(), apps.end(), [&](const Apps::AppInfo& app) {
            return (app.Scheme && !app.Scheme->empty() && Lower(*app.Scheme) == scheme) ||
                   (app.BaseScheme && !app.BaseScheme->empty() && Lower(*app.BaseScheme) == scheme);
        });
    };
    return matches(ids.OurApps()) || matches(ids.ThirdPartyApps());
}

}  // namespace

bool ExternalLink::IsAllowed(const std::string& url) {
    // Blanks and control characters have no place in a link and may hide its real target.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const std::string scheme = SchemeOf(url);
    if (scheme.empty()) return false;
    if (scheme == "http" || scheme == "https") return url.compare(scheme.size(), 3, "://") == 0 && url.size() > scheme.size() + 3;
    if (scheme == "market") return true;
    return KnownAppScheme(scheme);
}

bool ExternalLink::Open(const std::string& url, const std::string& caller) {
    if (!IsAllowed(url)) {
        Engine::Log::Error("ExternalLink.Open: refused a link from " + caller + ": " + Engine::LogText::Excerpt(url));
        return false;
    }
    OpenURLManager::OpenURL(url);
    return true;
}

}  // namespace Tarq::Service
