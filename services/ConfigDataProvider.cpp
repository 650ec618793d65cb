/*
 * Fetches the remote configuration with one query and hands out its blocks by tag. The constructor
 * sends the first request, and later ones follow when the analytics ask for a refresh or a day has
 * passed. A completed answer replaces the stored one and raises the signal for the tags it
 * brought, while a failed one leaves the earlier data in place. Until a remote app list arrives,
 * Data serves the packaged reserve file instead.
 */
#include "services/ConfigDataProvider.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/JsonText.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/AppAnalytics.h"
#include "framework/Paths.h"
#include "framework/ServiceInitializer.h"
#include "framework/Utils.h"
#include "services/QueryPool.h"

namespace Tarq {
// Both hooks start empty, and calling an empty std::function throws std::bad_function_call, so
// test them before the call.
std::function<IRemoteConfig*()> RemoteConfigHost::Instance;
std::function<bool()> RemoteConfigHost::HasInstance;
void RemoteConfigHost::ResetForTesting() {
    Instance = nullptr;
    HasInstance = nullptr;
}
}  // namespace Tarq

namespace Tarq::Service::Apps {
// The $filter variable is filled by RequestData, which sends {"platforms": ["android"]}.
const std::string QueryDetails::AppsConfigDetail =
    "\n\t\t\tapps(filter: $filter) {"
    "\n\t\t\t\tid\n\t\t\t\ttitle\n\t\t\t\tname\n\t\t\t\tfeatureRate\n\t\t\t\tadcoreId\n\t\t\t\tbundleId"
    "\n\t\t\t\ticon {\n\t\t\t\t\tid\n\t\t\t\t\tname\n\t\t\t\t\tcontentType\n\t\t\t\t\tsourceUrl\n\t\t\t\t\tsizes\n\t\t\t\t}"
    "\n\t\t\t\tmarketId\n\t\t\t\tmarketUrl(schema: native)\n\t\t\t\tplatform\n\t\t\t\tscheme\n\t\t\t\tbaseScheme"
    "\n\t\t\t}";
}  // namespace Tarq::Service::Apps

namespace Tarq::Service::Configs {

using namespace Tarq::Service::Core::GraphQL;

namespace {
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not expanded again: "a" to "aa" turns "aba" into "aabaa". The pattern must not be empty,
    // since an empty one matches at every position.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
}
}  // namespace

ConfigDataProvider::ConfigDataProvider(Core::IBaseServiceStates& states, std::vector<std::string> tags)
    : _tags(std::move(tags)) {
    RequestData(states, _tags, false);
    // The subscriptions keep this plain pointer, so the states object must live as long as they
    // do.
    Core::IBaseServiceStates* s = &states;
    // The services are looked up only here, so one registered after construction never triggers a
    // refresh.
    if (auto* analytics = ServiceInitializer::Instance<AppAnalytics>())
        _refresh = analytics->NeedToRefreshData().Subscribe([this, s] { RequestData(*s, _tags, false); });
    if (auto* updates = ServiceInitializer::Instance<Service::IUpdateManager>())
        _day = updates->DayPassed().Subscribe([this, s] { RequestData(*s, _tags, false); });
}

std::string ConfigDataProvider::OperationText(const std::vector<std::string>& tags) {
    // The app list tag is not sent as a plain tag but switches on the apps block and its filter.
    // With the tags "a", "b" and the app list tag, the tag text becomes "a b " and the block is
    // inserted; without the app list tag both markers vanish.
    const bool withApps = std::find(tags.begin(), tags.end(), ConfigQueryDetails::AppListTag) != tags.end();
    std::string text = ConfigQueryDetails::ConfigDetails;
    std::string tagText;
    for (auto& tag : tags)
        if (tag != ConfigQueryDetails::AppListTag) tagText += tag + " ";
    ReplaceAll(text, "%apps%", withApps ? Apps::QueryDetails::AppsConfigDetail : "");
    ReplaceAll(text, "%filter%", withApps ? Apps::QueryDetails::Filter : "");
    ReplaceAll(text, "%tags%", tagText);
    return text;
}

void ConfigDataProvider::RequestData(Core::IBaseServiceStates& states, const std::vector<std::string>& tags, bool editor) {
    // No signal is raised on this path, so callers must be able to read Data without waiting for
    // one.
    if (states.ServerUrl().empty()) {
        // A build or run without a server: nothing to ask, and nothing failed.
        Engine::Log::Info("ConfigDataProvider.RequestData(): no server configured; the stored configuration is used");
        return;
    }
    // The answer may arrive after this provider is gone. The callback therefore tests the weak
    // pointer before it touches any member through the captured this.
    std::weak_ptr<bool> alive = _alive;
    auto request = std::make_shared<QueryRequest>(
        ConfigQueryDetails::RequestTag, OperationText(tags),
        [this, alive, editor](const std::string& tag, QueryRequest::Status status, const Json* json) {
            if (alive.expired()) return;
            if (status != QueryRequest::Status::Complete) {
                Engine::Log::Error(std::string("ConfigDataProvider.RequestData(): ") + ToString(status));
                return;
            }
            Engine::Log::Info("ConfigDataProvider.RequestData(): file loaded!");
            if (tag == ConfigQueryDetails::RequestTag) {
                // A completed answer without a body clears the stored configuration, and Data then
                // returns nothing for the plain tags.
                _responseJson = json ? std::optional<Json>(*json) : std::nullopt;
                // The loop runs over a copy of the tags and tests the stored answer again on each
                // pass, because a listener may change either while the signal is raised. Tags
                // missing from the answer raise nothing.
                for (auto& t : std::vector<std::string>(_tags))
                    if (_responseJson && _responseJson->is_object() && _responseJson->contains(t))
                        _dataFetchCompleted.Raise(t);
            } else if (tag == ConfigQueryDetails::AppListTag && json) {
                _responseJsonApps = *json;
                SaveReserveData(editor);
                _dataFetchCompleted.Raise(ConfigQueryDetails::AppListTag);
            }
        });
    request->Tags = {ConfigQueryDetails::RequestTag, ConfigQueryDetails::AppListTag};
    Json variables = Json::object();
    variables["filter"] = Json::object();
    variables["filter"]["platforms"] = Json::array({"android"});
    QueryPool::Post(request, variables, states, false);
}

std::optional<Json> ConfigDataProvider::Data(const std::string& tag) {
    // Without a remote list, each call goes through GetReserveData and parses the text again, so
    // keep the result when it is needed repeatedly.
    if (tag == ConfigQueryDetails::AppListTag) return _responseJsonApps ? _responseJsonApps : GetReserveData(false);
    if (!_responseJson || !_responseJson->is_object()) return std::nullopt;
    auto it = _responseJson->find(tag);
    if (it == _responseJson->end()) return std::nullopt;
    return *it;
}

std::string ConfigDataProvider::ReserveFilePath(bool editor) {
    if (editor) return (std::filesystem::path("Assets/Editor/AdditionalFiles/AppList") / "reserve_apps_editor.json").string();
    // A non-empty Paths::StreamingAssetsPath wins over the engine's folder: "/data" gives
    // "/data/reserve_apps.json".
    std::string packaged = Paths::StreamingAssetsPath.empty() ? Engine::Application::streamingAssetsPath() : Paths::StreamingAssetsPath;
    return (std::filesystem::path(packaged) / "reserve_apps.json").string();
}

std::optional<Json> ConfigDataProvider::GetReserveData(bool editor) {
    auto text = Utils::LoadTextFromStreamingAssets(ReserveFilePath(editor));
    if (!text || text->empty()) {
        Engine::Log::Error("ConfigDataProvider.GetReserveData(): Can't load reserve_apps!");
        return std::nullopt;
    }
    auto json = Engine::JsonText::TryParse<Json>(*text);
    // Malformed text shows up as a discarded value. It is turned into nullopt here because callers
    // take any value they receive as real data.
    if (json.is_discarded()) {
        Engine::Log::Error("ConfigDataProvider.GetReserveData(): Can't parse reserve_apps!");
        return std::nullopt;
    }
    return json;
}

// With editor false the condition stops at its first test: no file is touched and only the log
// line is written.
void ConfigDataProvider::SaveReserveData(bool editor) {
    // The packaged data is never rewritten by the application (it is read-only on a device, and
    // on the desktop it is the installed data); only the authoring mode writes its own file.
    if (!editor || !_responseJsonApps || !Utils::WriteAllTextSafe(ReserveFilePath(editor), _responseJsonApps->dump()))
        Engine::Log::Info("ConfigDataProvider.SaveReserveData: Can't save reserve_apps!");
}

}  // namespace Tarq::Service::Configs
