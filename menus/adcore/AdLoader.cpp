/*
 * Talks to the ad service: it builds the query texts and variables, posts them through the query
 * pool and passes parsed ad units on by raising a signal. Unit requests start from FillAdUnits,
 * which is called from outside, by a change of the states and after a successful impression start.
 * The replies come back through callbacks, so those that use the loader first check that it still
 * exists. Failures are logged and leave listeners with the units they had.
 */
#include "menus/adcore/AdLoader.h"

#include "engine/core/Log.h"
#include "services/QueryPool.h"

namespace Tarq::Service::AdCore {

using Core::GraphQL::QueryPool;
using Core::GraphQL::QueryRequest;

namespace {
// Puts a line break between lines and none after the last, with the number as the count of leading
// tabs: {3, "}"} becomes three tabs and a brace. A leading {0, ""} therefore makes the text start
// with a line break, and {3, ""} leaves a line of tabs alone.
std::string Lines(const std::vector<std::pair<int, std::string>>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += std::string(lines[i].first, '\t') + lines[i].second;
    }
    return text;
}
}  // namespace

// Assembled on first use and kept, so the returned reference stays valid until the program ends.
// The whitespace is part of the expected text and a test checks its exact length, so the lines
// that look empty have to stay.
const std::string& QueryDetails::ChannelDetails() {
    static const std::string text = [] {
        std::vector<std::pair<int, std::string>> lines = {
            {0, ""},
            {3, "query adUnits($adUnitIds: [AdUnitID!]!, $langCode: AdLangCode, $imageLangCode: LangCode, $tzOffset: "
                "TimeZoneOffset, $excludeTags: [String!], $supportedAdTypes: [AdTypename!]) {"},
            {4, "adUnits(ids: $adUnitIds) {"},
            {5, "id"},
            {5, "ad (langCode: $langCode, tzOffset: $tzOffset, excludeTags: $excludeTags, supportedAdTypes: "
                "$supportedAdTypes){"},
            {6, "...ad"},
            {5, "}"},
            {4, "}"},
            {3, "}"},
            {3, "fragment ad on Ad {"}};
        for (const char* field : {"id", "campaignId", "adId", "__typename", "expiresAt", "adUnitTriggerCountDelay",
                                  "sessionStartSecDelay", "initialSessionsCountDelay", "title", "text"})
            lines.push_back({4, field});
        lines.push_back({4, "actions {"});
        for (const char* field : {"id", "targetUrl", "title"}) lines.push_back({5, field});
        std::vector<std::pair<int, std::string>> rest = {
            {4, "}"}, {4, "...imageAd"}, {4, "...videoAd"}, {3, "}"}, {3, ""}, {3, "fragment imageAd on ImageAd {"},
            {4, "image {"}, {5, "id"}, {5, "content (langCode: $imageLangCode) {"}, {6, "langCode"}, {6, "name"},
            {6, "description"}, {6, "copyrights{"}, {7, "author"}, {7, "url"}, {6, "}"}, {6, "sourceUrl"},
            {6, "thumbnails {"}, {7, "...mediaFile"}, {6, "}"}, {6, "downloadUrl"}, {5, "}"}, {4, "}"}, {3, "}"},
            {3, ""}, {3, "fragment videoAd on VideoAd {"}, {4, "videoUrl"}, {3, "}"}, {0, ""}, {3, ""},
            {3, "fragment mediaFile on MediaFile {"}};
        lines.insert(lines.end(), rest.begin(), rest.end());
        for (const char* field : {"fileName", "etag", "width", "height", "length", "contentType"})
            lines.push_back({4, field});
        lines.push_back({3, "}"});
        // Ends the text with a line break and two tabs, unlike the two mutations, which end at
        // their closing brace.
        lines.push_back({2, ""});
        return Lines(lines);
    }();
    return text;
}

const std::string& QueryDetails::AdImpressionStart() {
    static const std::string text = Lines(
        {{0, ""}, {3, "mutation adImpressionStart($adId: AdID!) {"}, {4, "adImpressionStart(id: $adId)"}, {3, "}"}});
    return text;
}

const std::string& QueryDetails::AdImpressionFinish() {
    static const std::string text = Lines({{0, ""},
                                           {3, "mutation adImpressionFinish($adId: AdID!, $actionId: ActionID!) {"},
                                           {4, "adImpressionFinish(id: $adId, actionId: $actionId)"},
                                           {3, "}"}});
    return text;
}

// The channel and the unit ids are read from the parameter that a later initialiser moves from, so
// their members must be declared before _statesProvider. The unit ids are fixed from here on,
// whereas the language, time zone and tags are read again for each request.
AdLoader::AdLoader(std::shared_ptr<IStatesProvider> statesProvider, std::vector<AdType> supportedAdTypes)
    : _channelId(statesProvider->ChannelId()),
      _adUnitIds(statesProvider->AdUnitIds()),
      _statesProvider(std::move(statesProvider)),
      _supportedAdTypes(std::move(supportedAdTypes)) {
    _statesConnection = _statesProvider->StatesUpdated().Subscribe([this] { FillAdUnits(); });
}

// Installed apps come first, then the excluded tags. An entry found in both lists is sent twice.
std::vector<std::string> AdLoader::ExcludedTags() {
    std::vector<std::string> tags = _statesProvider->InstalledApps();
    for (auto& tag : _statesProvider->ExcludedAdTags()) tags.push_back(tag);
    return tags;
}

// Both language variables take the same value. Tags and ad types are left out when empty instead
// of being sent as empty lists.
Json AdLoader::AdUnitsVariables() {
    Json variables = Json::object();
    variables["langCode"] = _statesProvider->Language();
    variables["imageLangCode"] = _statesProvider->Language();
    variables["tzOffset"] = std::to_string(_statesProvider->TimeZoneOffset());
    // Created as an array first, so that having no unit ids sends [] and not a missing value.
    variables["adUnitIds"] = Json::array();
    for (auto& id : _adUnitIds) variables["adUnitIds"].push_back(id);
    auto excluded = ExcludedTags();
    if (!excluded.empty()) variables["excludeTags"] = excluded;
    if (!_supportedAdTypes.empty()) {
        Json types = Json::array();
        for (AdType type : _supportedAdTypes) types.push_back(ToString(type));
        variables["supportedAdTypes"] = types;
    }
    return variables;
}

void AdLoader::FillAdUnits() {
    // A build without the maker's service (the desktop's default) asks nobody.
    if (_statesProvider->ServerUrl().empty()) {
        Engine::Log::Info("AdLoader.FillAdUnits: no server is configured; no ad units are requested");
        return;
    }
    // The reply can arrive after the loader is destroyed; the lock then fails and the captured
    // this is not used.
    std::weak_ptr<bool> alive = _alive;
    auto request = std::make_shared<QueryRequest>(
        "adUnits", QueryDetails::ChannelDetails(),
        [this, alive](const std::string&, QueryRequest::Status status, const Json* node) {
            if (!alive.lock()) return;
            // A failed request returns without raising the signal, so the units shown so far stay
            // in use.
            if (status != QueryRequest::Status::Complete) {
                Engine::Log::Error(std::string("AdLoader.FillAdUnits: ") + Core::GraphQL::ToString(status));
                return;
            }
            _adUnitsUpdated.Raise(_parser.ParseAdUnits(node));
        });
    request->Tags = {"adUnits"};
    QueryPool::Post(request, AdUnitsVariables(), *_statesProvider, false);
}

// Once the service has recorded the start, the units are requested again. A failed start is logged
// and requests nothing.
void AdLoader::StartAdImpression(const IAd& ad) {
    std::weak_ptr<bool> alive = _alive;
    auto request = std::make_shared<QueryRequest>(
        "adImpressionStart", QueryDetails::AdImpressionStart(),
        [this, alive](const std::string&, QueryRequest::Status status, const Json*) {
            if (!alive.lock()) return;
            if (status != QueryRequest::Status::Complete) {
                Engine::Log::Error(std::string("AdLoader.StartAdImpression: ") + Core::GraphQL::ToString(status));
                return;
            }
            FillAdUnits();
        });
    request->Tags = {"adImpressionStart"};
    // Sends Id() under the name adId, not AdId(), which is a separate value used for analytics.
    QueryPool::Post(request, Json{{"adId", ad.Id()}}, *_statesProvider, false);
}

// The callback captures nothing and just logs, so it needs no check that the loader still exists,
// and a finish can complete after the loader is gone. A null action is sent as "back".
void AdLoader::FinishAdImpression(const IAd& ad, const AdAction* action) {
    auto request = std::make_shared<QueryRequest>(
        "adImpressionFinish", QueryDetails::AdImpressionFinish(),
        [](const std::string&, QueryRequest::Status status, const Json*) {
            if (status != QueryRequest::Status::Complete)
                Engine::Log::Error(std::string("AdLoader.FinishAdImpression: ") + Core::GraphQL::ToString(status));
        });
    request->Tags = {"adImpressionFinish"};
    QueryPool::Post(request, Json{{"adId", ad.Id()}, {"actionId", action ? action->Id : std::string("back")}},
                    *_statesProvider, false);
}

// A missing answer and an answer without units are logged alike.
void AdLoader::PrintAllAdUnits(const std::optional<AdUnitMap>& units) {
    if (!units || units->empty()) {
        Engine::Log::Info("AdCore.AdUnit: no ad units");
        return;
    }
    for (const auto& [id, unit] : *units) Engine::Log::Info("AdCore.AdUnit: " + unit.ToString());
}

}  // namespace Tarq::Service::AdCore
