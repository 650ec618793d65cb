#pragma once
// The GraphQL client's persisted-query extension and its on-disk answers. Answers live in the
// temporary cache folder "RequestsCache": the file named by the SHA-256 of the operation text
// (and, with variables, a dot and the SHA-256 of their compact JSON), and beside it the same name
// + ".etag" with the answer's ETag exactly as received. Nothing is stored without an ETag. An
// answer replaces the old one whole, its ETag written only after it; an answer file that does not
// parse (cut by an older writer) is dropped with its ETag when read. Every file operation is
// guarded; nothing throws. Main thread only.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Tarq::Service::Core::GraphQL {

class QueryRequest;
using Json = nlohmann::ordered_json;

class QueryCache {
public:
    static std::string Hash(const QueryRequest& request);
    static std::string Hash(const Json& queryVariables);
    // The compact JSON text that is hashed and sent; texts that are not valid UTF-8 are written
    // with U+FFFD in place of each bad sequence (never thrown).
    static std::string CompactText(const Json& value);
    static Json Extensions(const QueryRequest& request);
    static Json Extensions(const QueryRequest& request, const std::string& hash);

    static std::string ResponseFolderPath();
    static std::string ResponsePath(const QueryRequest& request, const Json* queryVariables);
    static std::string ResponseEtagPath(const QueryRequest& request, const Json* queryVariables);
    // Both files exist and the answer parses.
    static bool IsResponseExists(const QueryRequest& request, const Json* queryVariables);
    static std::optional<std::string> LoadEtag(const QueryRequest& request, const Json* queryVariables);
    // Nothing (and the entry dropped) for an answer that does not parse.
    static std::optional<std::string> LoadResponse(const QueryRequest& request, const Json* queryVariables);
    // Without an etag nothing is stored and an older entry stays. When the answer file cannot be
    // written, the entry is left without ETag so that no If-None-Match vouches for an older body.
    static void SaveResponse(const QueryRequest& request, const Json* queryVariables, const std::string& data,
                             const std::optional<std::string>& etag);
    // The web-request form: an ETag that begins with two NUL characters goes to the crash log
    // first (and is stored all the same).
    static void SaveResponseChecked(const QueryRequest& request, const Json* queryVariables,
                                    const std::string& data, const std::optional<std::string>& etag);
    // Variables that are absent or a JSON null count as none.
    static bool HasVariables(const Json* queryVariables) { return queryVariables && !queryVariables->is_null(); }
};

}  // namespace Tarq::Service::Core::GraphQL
