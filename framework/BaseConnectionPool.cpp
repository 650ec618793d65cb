/*
 * Sends HTTP requests as a coroutine that reports its progress through a callback, and answers two
 * related questions: whether the device has a network, and which parameters a request-failure
 * event carries. The two shorter SendRequest forms only prepare headers and body; the last one
 * does the sending. It reports Sended first, then either Received followed by the parser, or
 * Failed with an "error" entry.
 */
#include "framework/BaseConnectionPool.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace Tarq {

Engine::Routine BaseConnectionPool::SendRequest(const std::string& serverURL, const std::string& message,
                                                CompleteDelegate complete, ParseDelegate parse) {
    std::map<std::string, std::string> headers{
        {"Accept", "*/*"}, {"Content-Type", "application/octet-stream"}, {"Pragma", "no-cache"}};
    return SendRequest(serverURL, headers, message, std::move(complete), std::move(parse));
}

Engine::Routine BaseConnectionPool::SendRequest(const std::string& serverURL, std::map<std::string, std::string>& headers,
                                                const std::string& message, CompleteDelegate complete,
                                                ParseDelegate parse) {
    std::optional<std::string> data;
    if (!message.empty()) {
        // emplace keeps a "Content-Length" that the caller's map already holds. The entry stays in
        // that map but is skipped when the headers are set on the request.
        headers.emplace("Content-Length", std::to_string(message.size()));
        data = message;
    }
    return SendRequest(serverURL, headers, data, std::move(complete), std::move(parse));
}

// Parameters are taken by value so that they live in the coroutine's frame: the caller's strings
// and map may be gone by the time it resumes.
Engine::Routine BaseConnectionPool::SendRequest(std::string serverURL, std::map<std::string, std::string> headers,
                                                std::optional<std::string> data, CompleteDelegate complete,
                                                ParseDelegate parse) {
    if (complete) complete(RequestStatus::Sended, std::nullopt);
    auto web = std::make_unique<Engine::WebRequest>(serverURL, data ? Engine::WebRequest::Method::Post
                                                                    : Engine::WebRequest::Method::Get);
    std::string error;
    // An exception from setting a header becomes the error text, so nothing is sent and the caller
    // gets Sended and then Failed.
    try {
        for (auto& [name, value] : headers)
            if (name != "Content-Length") web->SetRequestHeader(name, value);  // the body sets its length
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (error.empty()) {
        if (data) web->SetBody(*data);
        web->SendAsync();
        // The request stays owned by the coroutine's frame across the wait, so the plain pointer
        // in the lambda remains valid.
        Engine::WebRequest* w = web.get();
        co_yield Engine::WaitUntil{[w] { return w->isDone(); }};
        // A network error takes precedence over the status code. Otherwise 404 gives "HTTP/1.1
        // 404", while codes below 400 count as received.
        if (web->isNetworkError())
            error = web->error();
        else if (web->responseCode() >= 400)
            error = "HTTP/1.1 " + std::to_string(web->responseCode());
    }
    if (error.empty()) {
        if (complete) complete(RequestStatus::Received, std::nullopt);
        // The parser is handed the callback so that it can report the outcome of parsing; this
        // routine itself never reports Parsed.
        if (parse) parse(web->body(), complete);
    } else {
        Engine::Log::Error("SendRequest error: " + error);
        if (complete) complete(RequestStatus::Failed, std::map<std::string, std::string>{{"error", error}});
    }
}

namespace {
std::mutex pinnedMutex;
std::optional<Reachability::NetworkReachability> pinned;
}  // namespace

Reachability::NetworkReachability Reachability::networkReachability() {
    {
        std::lock_guard lock(pinnedMutex);
        if (pinned) return *pinned;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability result = NetworkReachability::NotReachable;
    // The first interface that passes decides the answer, and it must also be flagged as running.
    // The carrier value can come only from a pinned answer.
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        result = NetworkReachability::ReachableViaLocalAreaNetwork;
        break;
    }
    freeifaddrs(list);
    return result;
}

void Reachability::SetForTesting(std::optional<NetworkReachability> value) {
    std::lock_guard lock(pinnedMutex);
    pinned = value;
}

std::optional<AnalyticsParameters> Network::AnalyticsFilter::Parameters(const std::string& eventCategory,
                                                                     const std::string& eventAction,
                                                                     const std::optional<std::string>& eventLabel,
                                                                     std::string&) {
    AnalyticsParameters parameters;
    if (eventCategory == "RequestError") {
        parameters["Domain"] = eventAction;
        parameters["ErrorCode"] = eventLabel.value_or("");
        return parameters;
    }
    if (eventCategory == "RequestParseError") {
        parameters["QueryName"] = eventAction;
        parameters["Error"] = eventLabel.value_or("");
        return parameters;
    }
    // Other categories get no parameters. A missing label in the two handled ones becomes an empty
    // string, so both keys are present.
    return std::nullopt;
}

}  // namespace Tarq
