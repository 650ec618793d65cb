/*
 * Start hands back a request that is already sent, Wait turns its done state into a condition for
 * a coroutine, and Bytes checks the finished request and copies its body out.
 */
#include "resources/textures/Download.h"

#include "engine/core/Log.h"

namespace Tarq {

std::shared_ptr<Engine::WebRequest> Download::Start(const std::string& path) {
    auto request = std::make_shared<Engine::WebRequest>(path);
    request->SendAsync();
    return request;
}

Engine::WaitUntil Download::Wait(const std::shared_ptr<Engine::WebRequest>& request) {
    // The lambda captures the shared_ptr by value, so the request stays alive as long as the
    // condition does, even if the caller drops its handle.
    return Engine::WaitUntil{[request] { return request->isDone(); }};
}

std::optional<std::vector<uint8_t>> Download::Bytes(const Engine::WebRequest& request, const std::string& who) {
    if (request.isNetworkError() || request.responseCode() >= 400) {
        Engine::Log::Error(who + ": can't download " + request.url() + ": " +
                           (request.isNetworkError() ? request.error() : "status " + std::to_string(request.responseCode())));
        return std::nullopt;
    }
    const std::string& body = request.body();
    return std::vector<uint8_t>(body.begin(), body.end());
}

}  // namespace Tarq
