#pragma once
// The push-notification service on a desktop: there is no push server here, so nothing arrives by
// itself; Open hands the application a push that the user opened, on the service's own thread as
// the real SDK does. It records how the application set it up.
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Signal.h"

namespace Engine {

class PushService {
public:
    struct OpenedResult {
        std::string notificationId;
        nlohmann::json additionalData = nlohmann::json::object();
    };

    static void SetLocationShared(bool shared);
    static std::optional<bool> LocationShared();
    static void Initialize(const std::string& appId);
    static std::optional<std::string> InitializedWith();
    static Signal<const OpenedResult&>& NotificationOpened();

    // A push opened by the user, reported from a thread of the service's own (waits for it).
    static void Open(const std::string& notificationId, const nlohmann::json& additionalData);

    static void Reset();
};

}  // namespace Engine
