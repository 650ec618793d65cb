/*
 * Builds the range query for a text search, sends it as a request and turns the answer into a map
 * of member names to text. SearchKeys makes the two bounds, SearchUrl quotes and encodes them, and
 * FindSatellites hands the address to SendRequest with ParseRequest as the parser.
 */
#include "satellites/catalogue/SatellitesLoader.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/JsonText.h"
#include "framework/Paths.h"
#include "services/Query.h"

namespace Tarq::Sky::Network {

namespace {

using Json = nlohmann::json;

// Invalid UTF-8 in the text becomes the replacement character; the default handler would throw.
std::string JsonString(const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// The setting is read once, at the first call; assigning through the reference changes the address
// for later searches.
std::string& SatellitesLoader::serverURL() {
    static std::string url = Paths::SatellitesCouchServerURL();
    return url;
}

// Needs at least one character. The root locale keeps the keys independent of the user's language,
// and stepping by code point keeps a surrogate pair whole.
std::pair<std::string, std::string> SatellitesLoader::SearchKeys(const std::string& findText) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(findText);
    text.toUpper(icu::Locale::getRoot());
    std::string start;
    text.toUTF8String(start);
    const int32_t lastStart = text.moveIndex32(text.length(), -1);
    UChar32 last = text.char32At(lastStart);
    // The next code point that is a character (past the surrogates; the last one stays).
    if (last < 0x10FFFF) last = last == 0xD7FF ? 0xE000 : last + 1;
    icu::UnicodeString endText(text, 0, lastStart);
    endText.append(last);
    std::string end;
    endText.toUTF8String(end);
    return {start, end};
}

std::string SatellitesLoader::SearchUrl(const std::string& findText, int limit, int skip) {
    using Service::Core::GraphQL::Query;
    auto [start, end] = SearchKeys(findText);
    return serverURL() + "/-/search?start_key=" + Query::EscapeDataString(JsonString(start)) +
           "&end_key=" + Query::EscapeDataString(JsonString(end)) + "&include_docs=true&limit=" +
           std::to_string(limit) + "&skip=" + std::to_string(skip);
}

Engine::Routine SatellitesLoader::FindSatellites(const std::string& findText, int limit, int skip,
                                                 CompleteDelegate complete) {
    // Thrown by the call itself, before a routine exists.
    if (findText.empty()) throw std::invalid_argument("SatellitesLoader.FindSatellites: the search text is empty");
    return SendRequest(SearchUrl(findText, limit, skip), std::string(), std::move(complete), ParseRequest);
}

void SatellitesLoader::ParseRequest(const std::string& message, const CompleteDelegate& complete) {
    Details details;
    try {
        const Json answer = Engine::JsonText::Parse<Json>(message);
        if (answer.is_object()) {
            std::map<std::string, std::string> members;
            // Strings lose their quotes, other values stay JSON text: 1 gives "1".
            for (const auto& [name, value] : answer.items())
                members[name] = value.is_string() ? value.get<std::string>() : value.dump();
            details = std::move(members);
        }
    } catch (const std::exception&) {
        details.reset();
    }
    // Outside the try block, so an exception from the callback is not taken for a parse failure.
    if (complete) complete(RequestStatus::Received, details);
}

}  // namespace Tarq::Sky::Network
