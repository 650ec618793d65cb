#pragma once
// URL utilities: the query of a URL as a multi-map, and a URL kept exactly as written.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tarq {

// Names compared without regard to (ASCII) case.
struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

using QueryMultiMap = std::map<std::string, std::vector<std::string>, CaseInsensitiveLess>;

// A URL's text forms as the helper keeps them.
struct Uri {
    std::string OriginalString;
    std::string AbsolutePath;  // the text after the host up to the first "?"
    std::string Query;         // from the "?" up to the first "#", or empty
};

struct UriHelper {
    // When `s` contains "?", only the text after the first "?" is read. Parts are split at "&",
    // each at "="; the value is the second piece when there are exactly two, else empty. No
    // decoding. An empty text gives one entry with an empty name and an empty value.
    static QueryMultiMap ParseQueryString(std::string_view s);
    // Keeps the path and the query exactly as written in `text`.
    static Uri ForceCanonicalPathAndQuery(std::string_view text);
};

}  // namespace Tarq
