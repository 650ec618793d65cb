#include "services/Query.h"

#include <exception>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/net/WebRequest.h"
#include "framework/Analytics.h"
#include "framework/CrashReportHelper.h"
#include "framework/Dispatcher.h"
#include "framework/NativeLog.h"
#include "services/QueryCache.h"

namespace Tarq::Service::Core::GraphQL {

namespace {

// Characters as UTF-16 code units.
long Utf16Length(const std::string& text) {
    long n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

const Json* Variables(const Query::VariablesPtr& v) { return v.get(); }

}  // namespace

Query::Query() {
    try {
        NativeLog::RegisterTagColor("graphql", Engine::Color{1, 0, 1, 1});
    } catch (const std::invalid_argument&) {
        // registered once per run
    }
}

std::string Query::EscapeDataString(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Query::CleanupRequestQuery(std::string query) {
    auto replace = [&](const std::string& from, const std::string& to) {
        for (size_t at = 0; (at = query.find(from, at)) != std::string::npos; at += to.size()) query.replace(at, from.size(), to);
    };
    replace("\\t", "\t");
    replace("\\n", "\n");
    replace("\\\"", "\"");
    return query;
}

bool Query::NeedCache(const std::optional<std::string>& cacheControl) {
    if (!cacheControl || cacheControl->empty()) return false;
    const std::string& value = *cacheControl;
    if (value.find("no-cache") != std::string::npos || value.find("no-store") != std::string::npos) return false;
    // The directive's number decides ("max-age=0600" is 600 seconds, storable). Read by hand:
    // std::regex recurses once per character and a long header would overflow the stack.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    static const std::string name = "max-age";
    for (size_t at = value.find(name); at != std::string::npos; at = value.find(name, at + 1)) {
        if (at > 0 && !blank(value[at - 1]) && value[at - 1] != ',') continue;
        size_t i = at + name.size();
        while (i < value.size() && blank(value[i])) ++i;
        if (i >= value.size() || value[i] != '=') continue;
        ++i;
        while (i < value.size() && blank(value[i])) ++i;
        if (i < value.size() && value[i] == '"') ++i;
        const size_t digits = i;
        bool zero = true;
        for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
            if (value[i] != '0') zero = false;
        if (i > digits && zero) return false;
    }
    return true;
}

std::string Query::CreateCachedUrl(const QueryRequest& request, const Json* queryVariables, const std::string& url,
                                   const Json& extensions) {
    std::string address = url + "/?operationName=" + EscapeDataString(request.QueryName) +
                          "&extensions=" + EscapeDataString(QueryCache::CompactText(extensions));
    if (QueryCache::HasVariables(queryVariables))
        address += "&variables=" + EscapeDataString(QueryCache::CompactText(*queryVariables));
    return address;
}

std::string Query::CreateCachedUrl(const QueryRequest& request, const Json* queryVariables, const std::string& url) {
    return CreateCachedUrl(request, queryVariables, url, QueryCache::Extensions(request));
}

void Query::AddHeader(const QueryRequest& request, const Json* queryVariables,
                      const std::function<void(const std::string&, const std::string&)>& setter,
                      const HeaderMap& header) {
    auto guarded = [&](const std::string& name, const std::optional<std::string>& value) {
        try {
            if (!value) throw std::invalid_argument("no value");
            setter(name, *value);
        } catch (const std::exception& e) {
            // The counts are whole; the texts bounded and escaped (a refused value may be huge or
            // hold line breaks).
            using Engine::LogText;
            std::string message = "Query.AddHeader: bad header: key:" +
                                  (name.empty() ? std::string("NULL") : LogText::Excerpt(name)) +
                                  " valueBytes(" + (value ? std::to_string(value->size()) : "-1") +
                                  "):" + (value ? LogText::HexExcerpt(*value) : "NULL") + " value(" +
                                  (value ? std::to_string(Utf16Length(*value)) : "-1") +
                                  "):" + (value ? LogText::Excerpt(*value) : "NULL") + "| " + LogText::Excerpt(e.what());
            Engine::Log::Error(message);
            CrashReportHelper::Log(message);
            CrashReportHelper::LogException(e);
        }
    };
    guarded("Content-Type", "application/json");
    if (QueryCache::IsResponseExists(request, queryVariables)) {
        if (auto etag = QueryCache::LoadEtag(request, queryVariables)) guarded("If-None-Match", *etag);
    }
    for (auto& [name, value] : header) guarded(name, value);
}

void Query::Post(RequestPtr request, VariablesPtr queryVariables, const std::string& url, const HeaderMap& header,
                 QueryCompletion completion, bool skipCachedRequest) {
    Json extensions = QueryCache::Extensions(*request);
    if (request->IsMutation() || skipCachedRequest) {
        PostRaw(request, queryVariables, url, header, extensions, std::move(completion));
        return;
    }
    PostCached(request, queryVariables, url, header, extensions,
               [this, request, queryVariables, url, header, extensions, completion](
                   Status status, const std::optional<std::string>& data) {
                   if (status == Status::PersistedQueryNotFound)
                       PostRaw(request, queryVariables, url, header, extensions, completion);
                   else
                       completion(status, data);
               });
}

void Query::PostCached(RequestPtr request, VariablesPtr queryVariables, const std::string& url, const HeaderMap& header,
                       const Json& extensions, QueryCompletion completion) {
    std::string address = CreateCachedUrl(*request, Variables(queryVariables), url, extensions);
    auto web = std::make_unique<Engine::WebRequest>(address, Engine::WebRequest::Method::Get);
    AddHeader(*request, Variables(queryVariables), [&](auto& n, auto& v) { web->SetRequestHeader(n, v); }, header);
    QueryCompletion check = [address, completion](Status status, const std::optional<std::string>& data) {
        if (status == Status::Complete && data) {
            try {
                auto node = Engine::JsonText::Parse<Json>(*data);
                auto errors = node.is_object() ? node.find("errors") : node.end();
                if (node.is_object() && errors != node.end() && errors->is_array()) {
                    for (auto& e : *errors) {
                        if (!e.is_object()) continue;
                        auto message = e.find("message");
                        if (message != e.end() && message->is_string() && *message == "PersistedQueryNotFound") {
                            status = Status::PersistedQueryNotFound;
                            break;
                        }
                    }
                }
            } catch (const std::exception& e) {
                Engine::Log::Error("Query.PostCached: url: " + address + " exception: " + e.what());
            }
        }
        completion(status, data);
    };
    auto shared = std::make_shared<std::unique_ptr<Engine::WebRequest>>(std::move(web));
    Dispatcher::Add(std::function<Engine::Routine()>([shared, request, queryVariables, check]() mutable {
        return SendRequestRoutine(std::move(*shared), request, queryVariables, check);
    }));
}

void Query::PostRaw(RequestPtr request, VariablesPtr queryVariables, const std::string& url, const HeaderMap& header,
                    const Json& extensions, QueryCompletion completion) {
    Json body = Json::object();
    body["operationName"] = request->QueryName;
    body["query"] = request->Scheme;
    body["variables"] = QueryCache::HasVariables(Variables(queryVariables)) ? *queryVariables : Json(nullptr);
    body["extensions"] = extensions;
    auto web = std::make_unique<Engine::WebRequest>(url, Engine::WebRequest::Method::Post);
    web->SetBody(QueryCache::CompactText(body));
    AddHeader(*request, Variables(queryVariables), [&](auto& n, auto& v) { web->SetRequestHeader(n, v); }, header);
    auto shared = std::make_shared<std::unique_ptr<Engine::WebRequest>>(std::move(web));
    Dispatcher::Add(std::function<Engine::Routine()>([shared, request, queryVariables, completion]() mutable {
        return SendRequestRoutine(std::move(*shared), request, queryVariables, completion);
    }));
}

Engine::Routine Query::SendRequestRoutine(std::unique_ptr<Engine::WebRequest> web, RequestPtr request,
                                          VariablesPtr queryVariables, QueryCompletion completion) {
    web->SendAsync();
    Engine::WebRequest* w = web.get();
    co_yield Engine::WaitUntil{[w] { return w->isDone(); }};
    const long status = web->responseCode();
    if (status == 304 && !web->isNetworkError()) {
        auto cached = QueryCache::LoadResponse(*request, Variables(queryVariables));
        web.reset();
        if (cached)
            completion(Status::Complete, cached);
        else
            completion(Status::Error, std::nullopt);
        co_return;
    }
    if (web->isNetworkError() || status >= 400 || status == 0) {
        std::string description = web->error().empty() ? "HTTP/1.1 " + std::to_string(status) : web->error();
        Engine::Log::Error("GraphQL.WaitForRequest: There was an error sending request: " + description);
        std::string authority = Engine::WebRequest::Authority(web->url());
        std::string label = std::to_string(web->isNetworkError() ? 0 : status);
        web.reset();
        completion(Status::Error, std::nullopt);
        Analytics::LogEvent("RequestError", authority, label, false);
        co_return;
    }
    auto contentType = web->GetResponseHeader("Content-Type");
    if (contentType && contentType->find("application/json") != std::string::npos) {
        std::string text = web->body();
        if (NeedCache(web->GetResponseHeader("Cache-Control")))
            QueryCache::SaveResponseChecked(*request, Variables(queryVariables), text, web->GetResponseHeader("Etag"));
        web.reset();
        completion(Status::Complete, text);
        co_return;
    }
    web.reset();
    completion(Status::Error, std::nullopt);
}

}  // namespace Tarq::Service::Core::GraphQL
