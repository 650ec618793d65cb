#include "services/OpenURLManager.h"

#include <regex>

#include "engine/Config.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "framework/Dispatcher.h"
#include "services/AppIds.h"

namespace Tarq {

namespace {
bool& LaunchRead() {
    static bool read = false;
    return read;
}
}  // namespace

void OpenURLManager::Awake() {
    Engine::Log::Info("OpenURLManager created");
    Dispatcher::Instance()->Ensure();
    __CheckURL();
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

void OpenURLManager::__CheckURL() {
    if (LaunchRead()) return;
    LaunchRead() = true;  // the intent's data is cleared after reading: reported once
    std::string data = Engine::Config::Get("LaunchURL");
    if (!data.empty()) OnOpenedByURL(data, std::nullopt);
}

void OpenURLManager::AddOpenedByURL(const std::string& id, OpenedByURLEventHandler handler) {
    Dispatcher::Add(std::function<void()>([this, id, handler] {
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
    Engine::Log::Info("OnOpenedByURL: " + url + " app: " + sourceApplication.value_or(""));
    if (url.empty()) return;
    Dispatcher::Add(std::function<void()>([url] {
        if (auto* manager = Instance()) {
            manager->lastURL = url;
            manager->CheckLastURL();
        }
    }));
}

void OpenURLManager::CheckLastURL() {
    if (!lastURL || lastURL->empty()) return;
    Engine::Log::Info("CheckLastURL: " + *lastURL);
    if (_openedByURLSubscribers.empty()) return;
    ProcessingNewURL();
    lastURL.reset();
}

void OpenURLManager::ProcessingNewURL() {
    bool handled = false;
    auto subscribers = _openedByURLSubscribers;
    for (auto& [id, handler] : subscribers)
        if (handler(*lastURL)) handled = true;
    if (!handled) _waitingsURLs.insert(*lastURL);
}

void OpenURLManager::ProcessingURLsForNewSubscriber(const OpenedByURLEventHandler& handler) {
    auto waiting = _waitingsURLs;
    for (auto& url : waiting)
        if (handler(url)) _waitingsURLs.erase(url);
}

std::pair<std::optional<std::string>, std::optional<std::string>> OpenURLManager::ParseURL(const std::string& url) {
    try {
        static const std::regex absolute(R"(^[A-Za-z][A-Za-z0-9+.-]*:[^\s]*$)");
        if (!std::regex_match(url, absolute)) throw std::invalid_argument("Invalid URI: The format of the URI could not be determined.");
        // Path and query: after the authority when there is one.
        std::string pathAndQuery;
        auto colon = url.find(':');
        std::string rest = url.substr(colon + 1);
        if (rest.rfind("//", 0) == 0) {
            auto slash = rest.find_first_of("/?#", 2);
            pathAndQuery = slash == std::string::npos ? "/" : rest.substr(slash);
        } else {
            pathAndQuery = rest;
        }
        if (auto hash = pathAndQuery.find('#'); hash != std::string::npos) pathAndQuery.resize(hash);
        std::smatch m;
        static const std::regex app(R"(app/([a-zA-Z]+)($|/([\s\S]*)))");
        if (std::regex_search(pathAndQuery, m, app)) {
            for (size_t i = 0; i < m.size(); ++i) Engine::Log::Info("url.match " + std::to_string(i) + " " + m[i].str());
            return {m[1].str(), m[3].str()};
        }
        static const std::regex scheme(R"(^([\w.-]+)://([a-zA-Z]+)($|/([\s\S]*)))");
        if (std::regex_search(url, m, scheme)) return {m[2].str(), m[4].str()};
        static const std::regex news(R"(/news/([\w-]+))");
        if (std::regex_search(url, m, news)) return {std::string("news"), m[1].str()};
        return {std::nullopt, std::nullopt};
    } catch (const std::exception& e) {
        Engine::Log::Error("ParseURL: can't parse url. URL : " + url + "; exception: " + e.what());
        return {std::nullopt, std::nullopt};
    }
}

std::pair<std::string, std::optional<std::string>> OpenURLManager::ExtractFromParameter(const std::string& url) {
    if (url.empty()) return {url, std::nullopt};
    static const std::regex from(R"((\?|&)from=([^&]+)($|&))");
    std::smatch m;
    if (!std::regex_search(url, m, from)) return {url, std::nullopt};
    std::string value = m[2].str();
    std::string remove = m[0].str();
    if (!remove.empty() && remove.back() == '&') remove.erase(0, 1);
    std::string result = url;
    for (size_t at = 0; (at = result.find(remove, at)) != std::string::npos;) result.erase(at, remove.size());
    return {result, value};
}

}  // namespace Tarq
