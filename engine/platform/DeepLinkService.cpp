/*
 * Passes links handed to Receive on to subscribers through one process-wide signal, created on
 * first use.
 */
#include "engine/platform/DeepLinkService.h"

#include <atomic>
#include <stdexcept>
#include <thread>

namespace Engine {

namespace {
std::atomic<bool> failing{false};

Signal<const std::string&>& LinkReceived() {
    static Signal<const std::string&> signal;
    return signal;
}
}  // namespace

Connection DeepLinkService::SubscribeLinkReceived(std::function<void(const std::string&)> handler) {
    if (failing) throw std::runtime_error("deep-link service: the link-received event cannot be subscribed");
    return LinkReceived().Subscribe(std::move(handler));
}

void DeepLinkService::Receive(const std::string& link) {
    // Handlers run on the new thread, not the caller's. The join keeps Receive from returning
    // before they finish, so a handler must not wait for the calling thread.
    std::thread([link] { LinkReceived().Raise(link); }).join();
}

void DeepLinkService::FailSubscriptions(bool fail) { failing = fail; }

void DeepLinkService::Reset() {
    failing = false;
    LinkReceived().Clear();
}

}  // namespace Engine
