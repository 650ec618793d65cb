#include "services/QueryCache.h"

#include <filesystem>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/LogText.h"
#include "framework/CrashReportHelper.h"
#include "framework/Paths.h"
#include "framework/StringExtensions.h"
#include "framework/Utils.h"
#include "services/QueryRequest.h"

namespace Tarq::Service::Core::GraphQL {

namespace {

std::map<std::string, std::string>& Hashes() {
    static std::map<std::string, std::string> hashes;
    return hashes;
}

std::string HashText(const std::string& text) {
    auto& hashes = Hashes();
    auto it = hashes.find(text);
    if (it != hashes.end()) return it->second;
    std::string hash = StringExtensions::Sha256Hash(text);
    hashes.emplace(text, hash);
    return hash;
}

}  // namespace

std::string QueryCache::Hash(const QueryRequest& request) { return HashText(request.Scheme); }
std::string QueryCache::Hash(const Json& queryVariables) { return HashText(queryVariables.dump()); }

Json QueryCache::Extensions(const QueryRequest& request) { return Extensions(request, Hash(request)); }

Json QueryCache::Extensions(const QueryRequest&, const std::string& hash) {
    Json persisted = Json::object();
    persisted["version"] = 1;
    persisted["sha256Hash"] = hash;
    Json extensions = Json::object();
    extensions["persistedQuery"] = persisted;
    return extensions;
}

std::string QueryCache::ResponseFolderPath() {
    std::string cache = Paths::TemporaryCachePath.empty() ? Engine::Application::temporaryCachePath()
                                                          : Paths::TemporaryCachePath;
    return (std::filesystem::path(cache) / "RequestsCache").string();
}

std::string QueryCache::ResponsePath(const QueryRequest& request, const Json* queryVariables) {
    std::string name = Hash(request);
    if (HasVariables(queryVariables)) name += "." + Hash(*queryVariables);
    return (std::filesystem::path(ResponseFolderPath()) / name).string();
}

std::string QueryCache::ResponseEtagPath(const QueryRequest& request, const Json* queryVariables) {
    return ResponsePath(request, queryVariables) + ".etag";
}

bool QueryCache::IsResponseExists(const QueryRequest& request, const Json* queryVariables) {
    return Utils::IsFileExists(ResponsePath(request, queryVariables)) &&
           Utils::IsFileExists(ResponseEtagPath(request, queryVariables));
}

std::optional<std::string> QueryCache::LoadEtag(const QueryRequest& request, const Json* queryVariables) {
    return Utils::ReadAllTextSafe(ResponseEtagPath(request, queryVariables));
}

std::optional<std::string> QueryCache::LoadResponse(const QueryRequest& request, const Json* queryVariables) {
    return Utils::ReadAllTextSafe(ResponsePath(request, queryVariables));
}

void QueryCache::SaveResponse(const QueryRequest& request, const Json* queryVariables, const std::string& data,
                              const std::optional<std::string>& etag) {
    if (!etag) return;
    std::error_code error;
    std::filesystem::create_directories(ResponseFolderPath(), error);
    if (error) return;
    // The ETag vouches for the answer file: when the answer could not be written, a new (or the
    // old) ETag would let a later 304 serve a stale or cut-off body, so the entry is dropped.
    if (!Utils::WriteAllTextSafe(ResponsePath(request, queryVariables), data)) {
        Utils::DeleteFileSafe(ResponseEtagPath(request, queryVariables));
        return;
    }
    Utils::WriteAllTextSafe(ResponseEtagPath(request, queryVariables), *etag);
}

void QueryCache::SaveResponseChecked(const QueryRequest& request, const Json* queryVariables,
                                     const std::string& data, const std::optional<std::string>& etag) {
    if (etag && etag->size() >= 2 && (*etag)[0] == '\0' && (*etag)[1] == '\0') {
        // Characters, not bytes: a NUL-led value is ASCII-compatible UTF-8 in practice.
        std::string message = "QueryCache.SaveResponse: bad etag: valueBytes(" + std::to_string(etag->size()) +
                              "):" + Engine::LogText::HexExcerpt(*etag) + " value(" + std::to_string(etag->size()) +
                              "):" + Engine::LogText::Excerpt(*etag);
        CrashReportHelper::Log(message);
        CrashReportHelper::LogException(CrashReportHelper::Failure{"InvalidOperationException", message});
    }
    SaveResponse(request, queryVariables, data, etag);
}

}  // namespace Tarq::Service::Core::GraphQL
