/*
 * Validates e-mail addresses with small string-view helpers and posts newsletter sign-ups through
 * the query pool. The check trims the text, splits it at an at sign and hands the two sides to the
 * local-part and domain tests. Sending is separate from checking: Subscribe refuses an empty
 * address but does not run the check, so callers do that first. The busy flag is set before the
 * request is posted and cleared after the answer has been raised.
 */
#include "menus/services/EmailSubscriptionProvider.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/QueryPool.h"
#include "services/QueryRequest.h"

namespace Tarq::Service {

namespace {

using Core::GraphQL::QueryPool;
using Core::GraphQL::QueryRequest;
using Json = nlohmann::ordered_json;

// A fixed list in place of std::isspace, which depends on the locale and is undefined for negative
// char values such as UTF-8 bytes.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text, so that text must outlive it. Text made up of
// blanks comes back empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Empty parts are kept: "a..b" gives "a", "" and "b", and an empty text gives one empty part. The
// callers rely on this to notice leading, trailing and doubled dots.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = s.find(separator); at != std::string_view::npos; at = s.find(separator, start)) {
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(s.substr(start));
    return parts;
}

}  // namespace

// _self is the only strong reference to the pointer cell; it ends with the provider, which is what
// makes the weak copy in Subscribe expire.
EmailSubscriptionProvider::EmailSubscriptionProvider(std::shared_ptr<Core::IServiceStates> states)
    : _states(std::move(states)), _self(std::make_shared<EmailSubscriptionProvider*>(this)) {}

EmailSubscriptionProvider::~EmailSubscriptionProvider() = default;

bool EmailSubscriptionProvider::IsLocalPart(std::string_view s) {
    if (s.size() >= 3 && s.front() == '"' && s.back() == '"') return true;  // a quoted string
    // A pair of quotes with nothing between them is too short for the test above and fails below,
    // as the quote is an excluded character.
    if (s.empty()) return false;
    static constexpr std::string_view Excluded = "<>()[]\\.,;:@\"";
    for (std::string_view run : Split(s, '.')) {
        if (run.empty()) return false;  // a leading, trailing or doubled dot
        for (char c : run)
            if (IsBlank(c) || Excluded.find(c) != std::string_view::npos) return false;
    }
    return true;
}

bool EmailSubscriptionProvider::IsDomain(std::string_view s) {
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') {
        const auto groups = Split(s.substr(1, s.size() - 2), '.');
        if (groups.size() != 4) return false;
        return std::all_of(groups.begin(), groups.end(), [](std::string_view g) {
            return !g.empty() && g.size() <= 3 && std::all_of(g.begin(), g.end(), IsDigit);
        });
    }
    const auto labels = Split(s, '.');
    // A single label such as "example" has no dot before a top-level part and is refused.
    if (labels.size() < 2) return false;
    const std::string_view top = labels.back();
    if (top.size() < 2 || !std::all_of(top.begin(), top.end(), IsAsciiLetter)) return false;
    // Stops before the last label, which was already held to the stricter letters-only rule.
    for (size_t i = 0; i + 1 < labels.size(); ++i) {
        const std::string_view label = labels[i];
        if (label.empty()) return false;
        for (char c : label)
            if (!IsAsciiLetter(c) && !IsDigit(c) && c != '-') return false;
    }
    return true;
}

bool EmailSubscriptionProvider::IsEmailCorrect(const std::optional<std::string>& address) {
    if (!address) return false;
    const std::string_view s = Trim(*address);
    if (s.empty()) return false;
    // A quoted local part may hold at signs: any at sign right after a closing quote may end it.
    if (s.front() == '"')
        for (size_t at = s.find('@'); at != std::string_view::npos; at = s.find('@', at + 1))
            if (at >= 3 && s[at - 1] == '"' && IsDomain(s.substr(at + 1))) return true;
    const size_t at = s.find('@');
    if (at == std::string_view::npos) return false;
    return IsLocalPart(s.substr(0, at)) && IsDomain(s.substr(at + 1));
}

void EmailSubscriptionProvider::Subscribe(const std::string& email, const std::string& firstName,
                                          const std::string& lastName) {
    if (_isBusy || email.empty() || !_states) return;
    _isBusy = true;
    // The nested pairs become JSON objects. The offset is sent as text, so -150 goes out as
    // "-150".
    const Json variables = {{"input",
                             {{"email", email},
                              {"firstName", firstName},
                              {"lastName", lastName},
                              {"langCode", _states->Language()},
                              {"tzOffset", std::to_string(_states->TimeZoneOffset())}}}};
    std::weak_ptr<EmailSubscriptionProvider*> self = _self;
    auto request = std::make_shared<QueryRequest>(
        OperationName, SubscribeToNewsletterDetails, [self](const std::string&, QueryRequest::Status status, const Json* node) {
            auto alive = self.lock();
            if (!alive) return;
            EmailSubscriptionProvider& p = **alive;
            // The pointer is tested before is_null reads through it. All these failures are
            // reported as Error without a message.
            if (status != QueryRequest::Status::Complete || !node || node->is_null()) {
                Engine::Log::Warning(std::string("EmailSubscriptionProvider.Subscribe: ") + Core::GraphQL::ToString(status));
                p.ResponseReceived.Raise(Status::Error, std::nullopt);
            } else {
                std::optional<std::string> message;
                if (auto m = node->find("message"); m != node->end() && m->is_string()) message = m->get<std::string>();
                const auto s = node->find("success");
                // The type is tested before get<bool>, which throws on another type; the text
                // "true" therefore counts as no success.
                const bool success = s != node->end() && s->is_boolean() && s->get<bool>();
                p.ResponseReceived.Raise(success ? Status::Confirmed : Status::Error, message);
            }
            // Cleared after the event, so handlers still see the provider as busy and a Subscribe
            // call from inside one is ignored.
            p._isBusy = false;
        });
    request->Tags = {OperationName};  // the one result block, named after the operation
    QueryPool::Post(request, variables, *_states, false);
}

}  // namespace Tarq::Service
