#include "services/QueryCache.h"

#include <filesystem>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/platform/AtomicFile.h"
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
std::string QueryCache::Hash(const Json& queryVariables) { return HashText(CompactText(queryVariables)); }

std::string QueryCache::CompactText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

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
           Utils::IsFileExists(ResponseEtagPath(request, queryVariables)) && LoadResponse(request, queryVariables);
}

std::optional<std::string> QueryCache::LoadEtag(const QueryRequest& request, const Json* queryVariables) {
    return Utils::ReadAllTextSafe(ResponseEtagPath(request, queryVariables));
}

std::optional<std::string> QueryCache::LoadResponse(const QueryRequest& request, const Json* queryVariables) {
    auto body = Utils::ReadAllTextSafe(ResponsePath(request, queryVariables));
    if (body && !Engine::JsonText::IsValid(*body)) {
        // Cut or damaged (an older writer killed mid-write): no ETag may vouch for it.
        Engine::Log::Warning("QueryCache: dropped an answer that does not parse: " + ResponsePath(request, queryVariables));
        Utils::DeleteFileSafe(ResponseEtagPath(request, queryVariables));
        Utils::DeleteFileSafe(ResponsePath(request, queryVariables));
        return std::nullopt;
    }
    return body;
}

void QueryCache::SaveResponse(const QueryRequest& request, const Json* queryVariables, const std::string& data,
                              const std::optional<std::string>& etag) {
    if (!etag) return;
    std::error_code error;
    std::filesystem::create_directories(ResponseFolderPath(), error);
    if (error) return;
    // The ETag vouches for the answer file, so it goes first and comes back last: the answer
    // replaces the old one whole (a temporary file renamed over it), and only then is the new
    // ETag written. A writer stopped anywhere in between (a failed write, a kill) leaves an
    // entry without ETag, which a later request fetches again, never a 304 for a stale or cut
    // body.
    if (!Utils::DeleteFileSafe(ResponseEtagPath(request, queryVariables))) return;
    if (!Engine::AtomicFile::Write(ResponsePath(request, queryVariables), data)) return;
    Engine::AtomicFile::Write(ResponseEtagPath(request, queryVariables), *etag);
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
