#pragma once
// The one check for links that come from server content (notification buttons, news links, the
// targets of in-house ads) before they reach the system's URL opener: only web pages (http,
// https), store links ("market:") and the URL schemes of the apps in the maker's app directory
// (this application's own included) are opened; a directory scheme counts only when it is a plain
// app scheme, none of the system's own ("file", "content", "intent", "tel", "mailto"...). Anything else, "file:", "javascript:", "intent:"
// or a link with control characters or blanks, is refused with a log line, so that a server
// cannot make the device open local files or run scripts.
#include <string>

namespace Tarq::Service {

class ExternalLink {
public:
    // Whether the link may be handed to the system's URL opener.
    static bool IsAllowed(const std::string& url);
    // Opens an allowed link with OpenURLManager::OpenURL; refuses (and logs, naming the caller)
    // any other. True when the link was opened.
    static bool Open(const std::string& url, const std::string& caller);
};

}  // namespace Tarq::Service
