#pragma once
// The one GraphQL transport of the process. An operation goes as a persisted query (a GET naming
// the operation text by its SHA-256), falls back once to a POST with the full text when the server
// answers "PersistedQueryNotFound", revalidates a cached answer with its ETag (a 304 serves the
// cached body) and stores cacheable JSON answers. Each request runs as its own per-frame task on
// the main thread's dispatcher; the transfer itself runs on the thread pool (engine time-outs
// apply: a stalled or unreachable server ends as a network failure).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "services/QueryRequest.h"

namespace Engine {
class WebRequest;
}

namespace Tarq::Service::Core::GraphQL {

class Query {
public:
    enum class Status : int32_t { Complete = 0, Error = 1, PersistedQueryNotFound = 2 };
    using QueryCompletion = std::function<void(Status status, const std::optional<std::string>& data)>;
    // Ordered: the map's order is the order headers are set.
    using HeaderMap = std::vector<std::pair<std::string, std::string>>;
    using RequestPtr = std::shared_ptr<const QueryRequest>;
    using VariablesPtr = std::shared_ptr<const Json>;

    Query();

    void Post(RequestPtr request, VariablesPtr queryVariables, const std::string& url, const HeaderMap& header,
              QueryCompletion completion, bool skipCachedRequest);
    void PostCached(RequestPtr request, VariablesPtr queryVariables, const std::string& url, const HeaderMap& header,
                    const Json& extensions, QueryCompletion completion);
    void PostRaw(RequestPtr request, VariablesPtr queryVariables, const std::string& url, const HeaderMap& header,
                 const Json& extensions, QueryCompletion completion);

    static std::string CreateCachedUrl(const QueryRequest& request, const Json* queryVariables, const std::string& url,
                                       const Json& extensions);
    static std::string CreateCachedUrl(const QueryRequest& request, const Json* queryVariables, const std::string& url);
    // Sets the headers through the setter; a refused header is skipped and reported.
    static void AddHeader(const QueryRequest& request, const Json* queryVariables,
                          const std::function<void(const std::string&, const std::string&)>& setter,
                          const HeaderMap& header);
    static bool NeedCache(const std::optional<std::string>& cacheControl);
    static std::string CleanupRequestQuery(std::string query);
    // Percent-encodes a URL query value (everything but the unreserved characters).
    static std::string EscapeDataString(const std::string& value);

private:
    static Engine::Routine SendRequestRoutine(std::unique_ptr<Engine::WebRequest> web, RequestPtr request,
                                              VariablesPtr queryVariables, QueryCompletion completion);
};

}  // namespace Tarq::Service::Core::GraphQL
