/*
 * Keeps the last location choice and application id behind one mutex, and passes opened pushes to
 * the listeners of one shared signal.
 */
#include "engine/platform/PushService.h"

#include <thread>

namespace Engine {

namespace {
std::mutex mutex;
// Empty until the application chooses, which keeps "never set" apart from a plain false.
std::optional<bool> locationShared;
std::optional<std::string> appId;
}  // namespace

void PushService::SetLocationShared(bool shared) {
    std::lock_guard lock(mutex);
    locationShared = shared;
}

std::optional<bool> PushService::LocationShared() {
    std::lock_guard lock(mutex);
    return locationShared;
}

void PushService::Initialize(const std::string& id) {
    std::lock_guard lock(mutex);
    appId = id;
}

std::optional<std::string> PushService::InitializedWith() {
    std::lock_guard lock(mutex);
    return appId;
}

Signal<const PushService::OpenedResult&>& PushService::NotificationOpened() {
    static Signal<const OpenedResult&> signal;
    return signal;
}

void PushService::Open(const std::string& notificationId, const nlohmann::json& additionalData) {
    OpenedResult result{notificationId, additionalData};
    // The mutex is not held here, so a listener may call the setters and getters above from this
    // thread.
    std::thread([result] { NotificationOpened().Raise(result); }).join();
}

void PushService::Reset() {
    std::lock_guard lock(mutex);
    locationShared.reset();
    appId.reset();
    NotificationOpened().Clear();
}

}  // namespace Engine
