/*
 * Carries URLs from outside to subscribers, and takes links apart as text. The launch setting and
 * deep links both end in OnOpenedByURL, which posts a dispatcher task that stores the URL in
 * lastURL and runs CheckLastURL. Once there is a subscriber, ProcessingNewURL offers the URL to
 * the whole list; one that all refuse moves to _waitingsURLs, from which
 * ProcessingURLsForNewSubscriber serves later arrivals. Subscriber changes go through the same
 * dispatcher. ParseURL and ExtractFromParameter touch none of this state.
 */
#include "services/OpenURLManager.h"

#include <algorithm>

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/platform/CloudServices.h"
#include "engine/platform/DeepLinkService.h"
#include "engine/core/LogText.h"
#include "engine/platform/UrlOpener.h"
#include "framework/CloudServicesInitializer.h"
#include "framework/Dispatcher.h"
#include "services/AppIds.h"

namespace Tarq {

void OpenURLManager::Awake() {
    Engine::Log::Info("OpenURLManager created");
    // Must come before __CheckURL, which may already post a task through Dispatcher::Add.
    Dispatcher::Instance()->Ensure();
    __CheckURL();
}

void OpenURLManager::OnEnable() {
    // The callback captures a raw this, so it checks this token before touching the manager.
    std::weak_ptr<void> alive = AliveToken();
    _cloudServicesReady = CloudServicesInitializer::DependenciesResolved().Subscribe([this, alive] {
        if (!alive.expired()) InitDeepLinks();
    });
    // Covers a manager enabled after the services became ready, which would otherwise wait for an
    // event already past.
    if (CloudServicesInitializer::IsDependenciesResolved()) InitDeepLinks();
}

// Without the readiness connection, a manager disabled early does not run InitDeepLinks when the
// services become ready.
void OpenURLManager::OnDisable() { _cloudServicesReady.reset(); }

void OpenURLManager::InitDeepLinks() {
    try {
        _deepLinks = Engine::DeepLinkService::SubscribeLinkReceived([](const std::string& link) { OnDeepLink(link); });
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("OpenURLManager.InitDeepLinks: ") + e.what());
        // Marking the failure can throw as well; the inner catch keeps that exception from leaving
        // InitDeepLinks.
        try {
            Engine::AnalyticsService::SetUserProperty("dynamic_link_crash", "true");
        } catch (const std::exception& inner) {
            Engine::Log::Error(std::string("OpenURLManager.InitDeepLinks: ") + inner.what());
        }
    }
}

void OpenURLManager::OpenURL(const std::string& url) {
    if (OpenURLInside(url)) return;
    Engine::UrlOpener::OpenURL(url);
}

bool OpenURLManager::CanOpenURL(const std::string& text) {
    try {
        auto at = text.find("://");
        if (at == std::string::npos) return false;
        auto* app = Service::Apps::AppIds::Instance().AppByURLScheme(text.substr(0, at));
        return app && app->IsInstalled();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("OpenURLScript.__CanOpenURL: ") + e.what());
        return false;
    }
}

void OpenURLManager::OpenSettings() {
    // The desktop has no per-application settings page; the request is recorded like a URL.
    Engine::UrlOpener::OpenURL("settings://application-details");
}

// Runs from Awake and again on each resume. The flag is set even when the setting is empty, so a
// value set after the first call is not picked up.
void OpenURLManager::__CheckURL() {
    if (_launchRead) return;
    _launchRead = true;  // the intent's data is cleared after reading: reported once
    std::string data = Engine::Config::Get("LaunchURL");
    if (!data.empty()) OnOpenedByURL(data, std::nullopt);
}

void OpenURLManager::AddOpenedByURL(const std::string& id, OpenedByURLEventHandler handler) {
    Dispatcher::Add(std::function<void()>([this, id, handler] {
        // An id already present keeps its first handler, and the new one is not offered the
        // waiting URLs.
        for (auto& [key, h] : _openedByURLSubscribers)
            if (key == id) return;
        _openedByURLSubscribers.emplace_back(id, handler);
        ProcessingURLsForNewSubscriber(handler);
    }));
}

void OpenURLManager::RemoveOpenedByURL(const std::string& id) {
    Dispatcher::Add(std::function<void()>([this, id] {
        std::erase_if(_openedByURLSubscribers, [&](auto& p) { return p.first == id; });
    }));
}

void OpenURLManager::OnOpenedByURL(const std::string& url, const std::optional<std::string>& sourceApplication) {
    Engine::Log::Info("OnOpenedByURL: " + Engine::LogText::Excerpt(url) +
                      " app: " + Engine::LogText::Excerpt(sourceApplication.value_or("")));
    if (url.empty()) return;
    // The task holds its own copy of the URL and looks the manager up when it runs, so the
    // caller's string may be gone by then.
    Dispatcher::Add(std::function<void()>([url] {
        if (auto* manager = Instance()) {
            manager->lastURL = url;
            manager->CheckLastURL();
        }
    }));
}

void OpenURLManager::OnDeepLink(const std::string& link) {
    Engine::Log::Info("Received dynamic link " + Engine::LogText::Excerpt(link));
    OnOpenedByURL(link, std::nullopt);
}

void OpenURLManager::CheckLastURL() {
    if (!lastURL || lastURL->empty()) return;
    Engine::Log::Info("CheckLastURL: " + Engine::LogText::Excerpt(*lastURL));
    // With no subscriber the URL stays in lastURL, not in the waiting set, and Update tries again.
    if (_openedByURLSubscribers.empty()) return;
    ProcessingNewURL();
    // Cleared only after ProcessingNewURL, which reads *lastURL throughout.
    lastURL.reset();
}

void OpenURLManager::ProcessingNewURL() {
    bool handled = false;
    // Looping over a copy keeps the iteration valid if the list changes while a handler runs.
    auto subscribers = _openedByURLSubscribers;
    // A handler that answers true does not stop the loop: the remaining subscribers still see the
    // URL.
    for (auto& [id, handler] : subscribers)
        if (handler(*lastURL)) handled = true;
    if (!handled) _waitingsURLs.insert(*lastURL);
}

void OpenURLManager::ProcessingURLsForNewSubscriber(const OpenedByURLEventHandler& handler) {
    // Erasing from the set being walked would invalidate the loop's iterator, hence the copy. URLs
    // come in the set's sorted order, not in order of arrival, and refused ones stay for the next
    // subscriber.
    auto waiting = _waitingsURLs;
    for (auto& url : waiting)
        if (handler(url)) _waitingsURLs.erase(url);
}

namespace {

// The link patterns are read by hand: std::regex matches a repeat by recursion, one level per
// character, so a very long link from another application would overflow the stack.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsWordChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Gives the index just past the accepted run, or `from` itself when the first character is
// refused, which callers use as the test for an empty run.
size_t RunOf(const std::string& text, size_t from, bool (*accept)(char)) {
    size_t end = from;
    while (end < text.size() && accept(text[end])) ++end;
    return end;
}

// scheme ":" and no blank anywhere: ^[A-Za-z][A-Za-z0-9+.-]*:[^\s]*$
bool IsAbsolute(const std::string& url) {
    if (url.empty() || !IsLetter(url[0])) return false;
    size_t end = RunOf(url, 1, [](char c) { return (IsWordChar(c) && c != '_') || c == '+' || c == '.' || c == '-'; });
    if (end >= url.size() || url[end] != ':') return false;
    return std::none_of(url.begin(), url.end(), IsBlank);
}

// For "select/25544" letters is "select", tail "/25544" and rest "25544"; for a bare "select" both
// tail and rest are empty.
struct Command {
    std::string whole, letters, tail, rest;  // tail = "" or "/" + rest
};

// letters, then the end or "/" and the rest: ([a-zA-Z]+)($|/([\s\S]*)) at `from`
std::optional<Command> CommandAt(const std::string& text, size_t from) {
    size_t end = RunOf(text, from, IsLetter);
    // Letters must run right up to the end or a slash: "sel3/x" stops at '3' and gives no command.
    if (end == from || (end < text.size() && text[end] != '/')) return std::nullopt;
    Command c;
    c.letters = text.substr(from, end - from);
    c.tail = text.substr(end);
    // When the letters reach the end, substr(end + 1) would start past the string and throw
    // std::out_of_range.
    c.rest = end < text.size() ? text.substr(end + 1) : std::string();
    return c;
}

}  // namespace

std::pair<std::optional<std::string>, std::optional<std::string>> OpenURLManager::ParseURL(const std::string& url) {
    try {
        if (!IsAbsolute(url)) throw std::invalid_argument("Invalid URI: The format of the URI could not be determined.");
        // Path and query: after the authority when there is one.
        std::string pathAndQuery;
        auto colon = url.find(':');
        std::string rest = url.substr(colon + 1);
        if (rest.rfind("//", 0) == 0) {
            // Starts at 2 to step over the leading slashes: in "//site.example/app/select" it
            // finds index 14, and the path becomes "/app/select".
            auto slash = rest.find_first_of("/?#", 2);
            pathAndQuery = slash == std::string::npos ? "/" : rest.substr(slash);
        } else {
            pathAndQuery = rest;
        }
        // Dropping the fragment keeps an "app/" after '#' from counting as a command.
        if (auto hash = pathAndQuery.find('#'); hash != std::string::npos) pathAndQuery.resize(hash);
        // "app/" and a command anywhere in the path
        for (size_t at = pathAndQuery.find("app/"); at != std::string::npos; at = pathAndQuery.find("app/", at + 1)) {
            if (auto c = CommandAt(pathAndQuery, at + 4)) {
                const std::string groups[] = {"app/" + c->letters + c->tail, c->letters, c->tail, c->rest};
                for (size_t i = 0; i < 4; ++i)
                    Engine::Log::Info("url.match " + std::to_string(i) + " " + Engine::LogText::Excerpt(groups[i]));
                return {c->letters, c->rest};
            }
        }
        // ^([\w.-]+)://([a-zA-Z]+)($|/([\s\S]*))
        size_t schemeEnd = RunOf(url, 0, [](char c) { return IsWordChar(c) || c == '.' || c == '-'; });
        if (schemeEnd > 0 && url.compare(schemeEnd, 3, "://") == 0)
            if (auto c = CommandAt(url, schemeEnd + 3)) return {c->letters, c->rest};
        // /news/([\w-]+)
        for (size_t at = url.find("/news/"); at != std::string::npos; at = url.find("/news/", at + 1)) {
            size_t end = RunOf(url, at + 6, [](char c) { return IsWordChar(c) || c == '-'; });
            // An empty name moves on to the next "/news/", so "/news//news/a_b-1?x" gives "a_b-1".
            if (end > at + 6) return {std::string("news"), url.substr(at + 6, end - at - 6)};
        }
        return {std::nullopt, std::nullopt};
    } catch (const std::exception& e) {
        Engine::Log::Error("ParseURL: can't parse url. URL : " + Engine::LogText::Excerpt(url) + "; exception: " + e.what());
        return {std::nullopt, std::nullopt};
    }
}

std::pair<std::string, std::optional<std::string>> OpenURLManager::ExtractFromParameter(const std::string& url) {
    if (url.empty()) return {url, std::nullopt};
    // (\?|&)from=([^&]+)($|&): the first such parameter with a value
    for (size_t at = url.find("from="); at != std::string::npos; at = url.find("from=", at + 1)) {
        // Demanding a separator in front keeps "xfrom=a" from passing as "from".
        if (at == 0 || (url[at - 1] != '?' && url[at - 1] != '&')) continue;
        size_t valueStart = at + 5;
        size_t valueEnd = std::min(url.find('&', valueStart), url.size());
        if (valueEnd == valueStart) continue;
        std::string value = url.substr(valueStart, valueEnd - valueStart);
        // One separator must survive between the neighbours. "?from=mail&lang=en" removes
        // "from=mail&" and keeps the '?', while a final "&from=mail" goes together with its
        // leading '&'.
        std::string remove = url.substr(at - 1, valueEnd - (at - 1)) + (valueEnd < url.size() ? "&" : "");
        if (!remove.empty() && remove.back() == '&') remove.erase(0, 1);
        // Every occurrence goes, in one pass: erasing them one by one in place would move the
        // rest of a long address once per occurrence.
        std::string result;
        result.reserve(url.size());
        size_t copied = 0;
        // Matches are plain text, not whole parameters: once "from=m&" is chosen, "c=from=m&"
        // shrinks to "c=" too.
        for (size_t r = url.find(remove); r != std::string::npos; r = url.find(remove, copied)) {
            result.append(url, copied, r - copied);
            copied = r + remove.size();
        }
        result.append(url, copied);
        return {result, value};
    }
    return {url, std::nullopt};
}

}  // namespace Tarq
