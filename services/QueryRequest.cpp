/*
 * Turns the outcome of one GraphQL operation into completion calls. Parse is the entry point: it
 * picks a route by status, and ParseErrors handles the case where the server answered with an
 * errors list. Results are reported per tag when data arrived, while failures of the whole
 * operation go out once under QueryName. The Json pointers handed to the completion point into the
 * caller's document, so they are valid only as long as that document is.
 */
#include "services/QueryRequest.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace Tarq::Service::Core::GraphQL {

QueryRequest::QueryRequest(std::string queryName, std::string scheme)
    : QueryName(std::move(queryName)), Scheme(std::move(scheme)) {}

QueryRequest::QueryRequest(std::string queryName, std::string scheme, ParseQueryDelegate completion)
    : QueryName(std::move(queryName)), Scheme(std::move(scheme)), Completion(std::move(completion)) {}

QueryRequest::QueryRequest(std::string queryName, std::string scheme,
                           std::optional<std::map<std::string, std::string>> customHeader, ParseQueryDelegate completion)
    : QueryName(std::move(queryName)),
      Scheme(std::move(scheme)),
      Header(std::move(customHeader)),
      Completion(std::move(completion)) {}

const char* ToString(QueryRequest::Status status) {
    switch (status) {
        case QueryRequest::Status::Complete: return "Complete";
        case QueryRequest::Status::ConnectionError: return "ConnectionError";
        case QueryRequest::Status::ParseDataError: return "ParseDataError";
        case QueryRequest::Status::DataError: return "DataError";
    }
    return "?";
}

// Without a completion nothing is examined. ParseErrors calls Completion without testing it, so it
// relies on this check.
void QueryRequest::Parse(Status status, const Json* node) const {
    if (!Completion) return;
    switch (status) {
        case Status::DataError: ParseErrors(node); return;
        case Status::ConnectionError:
        case Status::ParseDataError: Completion(QueryName, status, node); return;
        case Status::Complete:
            // Each tag gets exactly one call, and a JSON null counts as missing. With Tags
            // {"user", "shop"} and {"user": {}, "shop": null}, user is reported Complete with its
            // block and shop DataError with nullptr.
            for (auto& tag : Tags) {
                const Json* block = nullptr;
                if (node && node->is_object()) {
                    auto it = node->find(tag);
                    if (it != node->end() && !it->is_null()) block = &*it;
                }
                if (block)
                    Completion(tag, Status::Complete, block);
                else
                    Completion(tag, Status::DataError, nullptr);
            }
            return;
    }
}

void QueryRequest::ParseErrors(const Json* node) const {
    // The search for the error's tag is guarded; the one callback is made outside the guard.
    std::string tag;
    const Json* error = nullptr;
    try {
        const Json* errors = nullptr;
        if (node && node->is_object()) {
            auto it = node->find("errors");
            if (it != node->end()) errors = &*it;
        }
        if (errors && errors->is_array()) {
            for (auto& e : *errors) {
                // The inner break leaves only the path loop, so this test ends the outer one and
                // the first matching error wins.
                if (error) break;
                if (!e.is_object()) continue;
                auto path = e.find("path");
                if (path == e.end() || !path->is_array()) continue;
                for (auto& part : *path) {
                    if (!part.is_string()) continue;
                    const auto& name = part.get_ref<const std::string&>();
                    if (std::find(Tags.begin(), Tags.end(), name) != Tags.end()) {
                        tag = name;
                        error = &e;
                        break;
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("GraphQL.ParseErrors: ") + e.what());
        // A failure during the search falls back to the report under QueryName, so the caller
        // still gets its one call.
        error = nullptr;
    }
    if (error)
        Completion(tag, Status::DataError, error);
    else
        Completion(QueryName, Status::DataError, nullptr);
}

}  // namespace Tarq::Service::Core::GraphQL
