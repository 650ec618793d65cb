#pragma once
// The deep-link (dynamic link) service on a desktop: there is no link server here, so nothing
// arrives by itself; Receive hands the application a link, on a thread of the service's own as the
// real SDK does, with the link's full text. Subscribing to the link-received event can fail as the
// SDK's can (tests ask for it), with an exception.
#include <functional>
#include <string>

#include "engine/core/Signal.h"

namespace Engine {

class DeepLinkService {
public:
    // Throws std::runtime_error while subscriptions are made to fail.
    [[nodiscard]] static Connection SubscribeLinkReceived(std::function<void(const std::string& link)> handler);
    // A link received by the service (waits for its thread).
    static void Receive(const std::string& link);

    static void FailSubscriptions(bool fail);
    static void Reset();
};

}  // namespace Engine
