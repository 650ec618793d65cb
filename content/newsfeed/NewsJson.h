#pragma once
// Small readers of the news service's JSON: the text value of a node (a string as it is, a number
// or a boolean in its JSON form), members that may be missing, and strict 32-bit integer parses.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Tarq::Service::NewsFeed {

using Json = nlohmann::ordered_json;

namespace NewsJson {

// The member of an object, or null when the node is no object or lacks it.
const Json* Member(const Json* node, std::string_view name);
// A string's text, a number's or boolean's JSON text; none for null, absent, objects and arrays.
std::optional<std::string> Text(const Json* node);
// The member's string value; none when it is absent or no string.
std::optional<std::string> String(const Json* node, std::string_view name);
// A whole decimal number that fits 32 bits (an optional sign, digits, nothing else).
std::optional<int32_t> ParseInt32(std::string_view text);
// The JSON text when it parses, else none (logged by the caller).
std::optional<Json> ParseText(const std::optional<std::string>& text);

}  // namespace NewsJson
}  // namespace Tarq::Service::NewsFeed
