/*
 * Readers that answer a missing or wrongly typed node with null or none instead of an exception;
 * Member accepts a null node, so lookups can be nested and the result handed straight to Text.
 */
#include "content/newsfeed/NewsJson.h"

#include <charconv>

#include "engine/core/JsonText.h"

namespace Tarq::Service::NewsFeed::NewsJson {

const Json* Member(const Json* node, std::string_view name) {
    if (!node || !node->is_object()) return nullptr;
    auto it = node->find(name);
    return it == node->end() ? nullptr : &*it;
}

std::optional<std::string> Text(const Json* node) {
    if (!node || node->is_null() || node->is_object() || node->is_array()) return std::nullopt;
    if (node->is_string()) return node->get<std::string>();
    return node->dump();
}

std::optional<std::string> String(const Json* node, std::string_view name) {
    auto member = Member(node, name);
    if (!member || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

// from_chars takes a minus sign but no plus, so a leading plus is dropped first: "+7" gives 7.
// "12a" fails because the parse stops before the end, and "3000000000" because it does not fit
// int32_t.
std::optional<int32_t> ParseInt32(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Json> ParseText(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    auto parsed = Engine::JsonText::TryParse<Json>(*text);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace Tarq::Service::NewsFeed::NewsJson
