#pragma once
// The older satellite text search: asks the satellite document-database server's search view for
// the keys that start with the text (upper-cased), from the text to the text with its last
// character moved one code point on. The keys go into the address as JSON strings, percent-encoded
// whole, so no character of the user's text (quotes, "&", "#", "\") can change the request.
#include <string>

#include "engine/core/Routine.h"
#include "framework/BaseConnectionPool.h"

namespace Tarq::Sky::Network {

class SatellitesLoader : public BaseConnectionPool {
public:
    // The server's base address; the setting "SatellitesCouchServerURL" until set.
    static std::string& serverURL();

    // The range of keys that start with findText: its upper-cased form, and that form with the
    // last character one code point on ("iss" gives "ISS" and "IST").
    static std::pair<std::string, std::string> SearchKeys(const std::string& findText);
    // The search address for that text.
    static std::string SearchUrl(const std::string& findText, int limit, int skip);
    // A GET of the search view; the completion receives Received with the answer's members when
    // it is a JSON object, with none otherwise (or Failed). An empty text throws
    // std::invalid_argument.
    static Engine::Routine FindSatellites(const std::string& findText, int limit, int skip, CompleteDelegate complete);
    static void ParseRequest(const std::string& message, const CompleteDelegate& complete);
};

}  // namespace Tarq::Sky::Network
