/*
 * Cuts URLs apart by plain text search, without decoding or checking them. One routine gathers
 * query values under names that ignore case, the other marks off path and query by position.
 */
#include "framework/UriHelper.h"

#include <algorithm>
#include <cctype>

namespace Tarq {
namespace {

// The result has at least one piece, and empty pieces are kept: "a&&b" gives "a", "" and "b". The
// pieces are views into `s` and last only as long as its text.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

// The bytes are taken as unsigned char because std::tolower is undefined for negative values,
// which bytes above 127 would be as signed char.
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

QueryMultiMap UriHelper::ParseQueryString(std::string_view s) {
    if (auto q = s.find('?'); q != std::string_view::npos) s = s.substr(q + 1);
    QueryMultiMap result;
    for (auto part : Split(s, '&')) {
        auto pieces = Split(part, '=');
        std::string value = pieces.size() == 2 ? std::string(pieces[1]) : std::string();
        // Repeated names collect in order under the first spelling: "a=1&A=2" gives "a" with "1"
        // and "2". "a=1=2" has three pieces, so its value is empty.
        result[std::string(pieces[0])].push_back(std::move(value));
    }
    return result;
}

Uri UriHelper::ForceCanonicalPathAndQuery(std::string_view text) {
    Uri uri;
    uri.OriginalString = std::string(text);
    // The path begins after "scheme://host" (or at the start for a text without a host).
    size_t pathStart = 0;
    if (auto scheme = text.find("://"); scheme != std::string_view::npos) {
        pathStart = text.find('/', scheme + 3);
        if (pathStart == std::string_view::npos) pathStart = std::min(text.find('?', scheme + 3), text.size());
    }
    size_t question = text.find('?');
    size_t pathEnd = question == std::string_view::npos ? text.size() : question;
    if (pathStart > pathEnd) pathStart = pathEnd;
    uri.AbsolutePath = std::string(text.substr(pathStart, pathEnd - pathStart));
    if (question != std::string_view::npos && question >= 2) {
        size_t hash = text.find('#', question);
        uri.Query = std::string(text.substr(question, hash == std::string_view::npos ? std::string_view::npos : hash - question));
    }
    return uri;
}

}  // namespace Tarq
