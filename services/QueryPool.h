#pragma once
// Posts GraphQL operations through the one shared transport with the service states' identity
// headers, parses the answers and reports per tag (see QueryRequest). Main thread; results arrive
// on the main thread, at the earliest on the next frame.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "services/IBaseServiceStates.h"
#include "services/Query.h"
#include "services/QueryRequest.h"

namespace Tarq::Service::Core::GraphQL {

class QueryPool {
public:
    static Query& GraphQuery();

    static void Post(std::shared_ptr<QueryRequest> request, IBaseServiceStates& states);
    // queryVariables: a JSON object or null/absent; skipCachedRequest sends the full POST at once.
    static void Post(std::shared_ptr<QueryRequest> request, std::optional<Json> queryVariables,
                     IBaseServiceStates& states, bool skipCachedRequest);

    static Query::HeaderMap MainHeader(IBaseServiceStates& states);
    static Query::HeaderMap Header(IBaseServiceStates& states,
                                   const std::optional<std::map<std::string, std::string>>& customHeader);
    static void QueryCompletion(const QueryRequest& request, Query::Status status,
                                const std::optional<std::string>& responseData);
    static std::optional<Json> ParseResponseData(const std::optional<std::string>& data);
    static void AnalyseRequestParseError(const QueryRequest& request, const Json& errorNode);
};

class QueryRequestHelper {
public:
    // The states' installed apps as a JSON array of strings, in order.
    static Json InstalledApps(IServiceStates& states);
};

}  // namespace Tarq::Service::Core::GraphQL
