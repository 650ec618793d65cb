#pragma once
// One named GraphQL operation: its text, the top-level result fields (tags) the caller wants
// reported, its own headers and a completion called once per tag, or once under the operation
// name for a failure of the whole operation.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Tarq::Service::Core::GraphQL {

using Json = nlohmann::ordered_json;

class QueryRequest {
public:
    enum class Status : int32_t { Complete = 0, ConnectionError = 1, ParseDataError = 2, DataError = 3 };
    // (tag, status, json): json is the block, the error object or null.
    using ParseQueryDelegate = std::function<void(const std::string& tag, Status status, const Json* json)>;

    QueryRequest(std::string queryName, std::string scheme);
    QueryRequest(std::string queryName, std::string scheme, ParseQueryDelegate completion);
    QueryRequest(std::string queryName, std::string scheme, std::optional<std::map<std::string, std::string>> customHeader,
                 ParseQueryDelegate completion);

    std::string QueryName;
    std::string Scheme;
    std::optional<std::map<std::string, std::string>> Header;
    std::vector<std::string> Tags;
    ParseQueryDelegate Completion;

    bool IsMutation() const { return Scheme.find("mutation ") != std::string::npos; }

    void Parse(Status status, const Json* node) const;
    void ParseErrors(const Json* node) const;
};

const char* ToString(QueryRequest::Status status);

}  // namespace Tarq::Service::Core::GraphQL
