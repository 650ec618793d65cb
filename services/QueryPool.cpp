#include "services/QueryPool.h"

#include <exception>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "framework/Analytics.h"

namespace Tarq::Service::Core::GraphQL {

Query& QueryPool::GraphQuery() {
    static Query query;
    return query;
}

Query::HeaderMap QueryPool::MainHeader(IBaseServiceStates& states) {
    return {{"X-RODir", states.ViewerId()},
            {"X-Tarq-App-Id", states.ChannelId()},
            {"X-Tarq-App-Ver", states.AppVersion().ToString()}};
}

Query::HeaderMap QueryPool::Header(IBaseServiceStates& states,
                                   const std::optional<std::map<std::string, std::string>>& customHeader) {
    auto header = MainHeader(states);
    if (customHeader) {
        for (auto& [name, value] : *customHeader) {
            bool replaced = false;
            for (auto& entry : header)
                if (entry.first == name) {
                    entry.second = value;
                    replaced = true;
                }
            if (!replaced) header.emplace_back(name, value);
        }
    }
    return header;
}

void QueryPool::Post(std::shared_ptr<QueryRequest> request, IBaseServiceStates& states) {
    Post(std::move(request), std::nullopt, states, false);
}

void QueryPool::Post(std::shared_ptr<QueryRequest> request, std::optional<Json> queryVariables,
                     IBaseServiceStates& states, bool skipCachedRequest) {
    auto header = Header(states, request->Header);
    std::string url = states.ServerUrl();
    Query::VariablesPtr variables;
    if (queryVariables && !queryVariables->is_null()) variables = std::make_shared<const Json>(std::move(*queryVariables));
    std::shared_ptr<const QueryRequest> constRequest = request;
    GraphQuery().Post(constRequest, variables, url, header,
                      [constRequest](Query::Status status, const std::optional<std::string>& data) {
                          QueryCompletion(*constRequest, status, data);
                      },
                      skipCachedRequest);
}

std::optional<Json> QueryPool::ParseResponseData(const std::optional<std::string>& data) {
    if (!data || data->empty()) return std::nullopt;
    try {
        return Engine::JsonText::Parse<Json>(*data);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("GraphQL.ParseResponseData.exception: ") + e.what());
        return std::nullopt;
    }
}

void QueryPool::AnalyseRequestParseError(const QueryRequest& request, const Json& errorNode) {
    auto member = [](const Json* node, const char* name) -> Json {
        if (!node || !node->is_object()) return nullptr;
        auto it = node->find(name);
        return it == node->end() ? Json(nullptr) : *it;
    };
    Json extensions = member(&errorNode, "extensions");
    std::string label = member(&extensions, "code").dump() + ":" + member(&errorNode, "message").dump();
    Analytics::LogEvent("RequestParseError", request.QueryName, label, false);
}

void QueryPool::QueryCompletion(const QueryRequest& request, Query::Status status,
                                const std::optional<std::string>& responseData) {
    using S = QueryRequest::Status;
    if (status != Query::Status::Complete) {
        request.Parse(S::ConnectionError, nullptr);
        return;
    }
    auto node = ParseResponseData(responseData);
    if (!node) {
        request.Parse(S::ParseDataError, nullptr);
        Analytics::LogEvent("RequestParseError", request.QueryName, "null", false);
        return;
    }
    const bool isObject = node->is_object();
    auto errors = isObject ? node->find("errors") : node->end();
    auto data = isObject ? node->find("data") : node->end();
    const bool hasErrors = isObject && errors != node->end();
    const bool hasData = isObject && data != node->end() && !data->is_null();
    if (hasErrors || !hasData) {
        request.Parse(S::DataError, &*node);
        if (hasErrors && errors->is_array()) {
            for (auto& e : *errors) {
                try {
                    AnalyseRequestParseError(request, e);
                } catch (const std::exception& ex) {
                    Engine::Log::Error(std::string("GraphQL.QueryCompletion.exception: ") + ex.what());
                }
            }
        }
        return;
    }
    request.Parse(S::Complete, &*data);
}

Json QueryRequestHelper::InstalledApps(IServiceStates& states) {
    Json array = Json::array();
    for (auto& app : states.InstalledApps()) array.push_back(app);
    return array;
}

}  // namespace Tarq::Service::Core::GraphQL
