#pragma once
// The single entry point for URLs: opening one with the desktop (through the engine's recording
// opener), and the URLs that launched the application or arrived as deep links, handed to the
// subscribers of OpenedByURL; a URL that nobody handles waits and is offered to each later
// subscriber. Deep links come from the deep-link service once the cloud services are ready.
// ParseURL and ExtractFromParameter parse the common link forms.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Log.h"
#include "framework/Singleton.h"

namespace Tarq {

class OpenURLManager : public Singleton<OpenURLManager> {
public:
    // A subscriber answers true when it handled the URL. Handlers are compared by identity (the
    // same id added twice is one subscriber).
    using OpenedByURLEventHandler = std::function<bool(const std::string& url)>;

    static void OpenURL(const std::string& url);
    static bool OpenURLInside(const std::string& url) { return false; }
    static bool CanOpenURL(const std::string& text);
    static bool CanOpenSettings() { return true; }
    static void OpenSettings();

    void AddOpenedByURL(const std::string& id, OpenedByURLEventHandler handler);
    void RemoveOpenedByURL(const std::string& id);
    // Any thread.
    static void OnOpenedByURL(const std::string& url, const std::optional<std::string>& sourceApplication);
    void CheckLastURL();
    // The link is logged bounded and escaped (it comes from outside); handed on whole.
    static void OnDeepLink(const std::string& link);
    // Subscribes OnDeepLink to the deep-link service's link-received event; when that fails the
    // error is logged and the analytics user property "dynamic_link_crash" set to "true". Runs
    // once the cloud services are ready (their readiness event, or at once when they are).
    void InitDeepLinks();

    // (command, argument), both none when nothing matches.
    static std::pair<std::optional<std::string>, std::optional<std::string>> ParseURL(const std::string& url);
    static std::pair<std::string, std::optional<std::string>> ExtractFromParameter(const std::string& url);

    // The launch intent's data on the desktop: the setting "LaunchURL", read once by the manager
    // (there is one a run).
    void __CheckURL();

    std::optional<std::string> lastURL;
    size_t WaitingCount() const { return _waitingsURLs.size(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { CheckLastURL(); }
    void OnApplicationPause(bool paused) override {
        if (!paused) __CheckURL();
    }

private:
    void ProcessingNewURL();
    void ProcessingURLsForNewSubscriber(const OpenedByURLEventHandler& handler);
    std::vector<std::pair<std::string, OpenedByURLEventHandler>> _openedByURLSubscribers;
    std::set<std::string> _waitingsURLs;
    Engine::Connection _cloudServicesReady;
    Engine::Connection _deepLinks;
    bool _launchRead = false;
};

}  // namespace Tarq
