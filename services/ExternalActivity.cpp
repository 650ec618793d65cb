/*
 * Passes platform events and answers on to subscribers and callers. An activity event comes in
 * through a static handler, goes to the singleton if there is one, and is raised on the signal
 * that Subscribe picks by type. A tracking answer goes through one pending slot and a Dispatcher
 * job, so the completion runs from the dispatcher and not inside RequestStatus.
 */
#include "services/ExternalActivity.h"

#include <atomic>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/core/Log.h"
#include "framework/Dispatcher.h"

namespace Tarq {

// Counts a registration whenever the signal has no handler, so also after the last one has left.
// An unknown type gives an empty connection and counts nothing.
Engine::Connection ExternalActivity::Subscribe(Type type, Action action) {
    Engine::Signal<const std::string&>* signal = nullptr;
    switch (type) {
        case Type::Shortcut: signal = &OnShortcut; break;
        case Type::Spotlight: signal = &OnSpotlight; break;
        case Type::UserActivity: signal = &OnUserActivity; break;
        default: return {};
    }
    // The platform callback is registered with the first subscriber (it does nothing here).
    if (!signal->HasHandlers()) registrations[type]++;
    return signal->Subscribe(std::move(action));
}

void ExternalActivity::OnShortcutHandler(const std::string& userInfo) {
    if (HasInstance()) Instance()->ShortcutCallAccepted(userInfo);
}
void ExternalActivity::OnSpotlightHandler(const std::string& userInfo) {
    if (HasInstance()) Instance()->SpotlightCallAccepted(userInfo);
}
void ExternalActivity::OnUserActivityHandler(const std::string& userInfo) {
    if (HasInstance()) Instance()->UserActivityCallAccepted(userInfo);
}

// Subscribers get only the text under "type": {"type":"moon"} raises moon. A missing key makes
// at() throw, which ends in the catch below, as does a std::exception thrown by a subscriber.
void ExternalActivity::ShortcutCallAccepted(const std::string& userInfo) {
    Engine::Log::Info("ExternalActivity.ShortcutCallAccepted: " + userInfo);
    try {
        auto json = Engine::JsonText::TryParse(userInfo);
        if (json.is_discarded() || !json.is_object()) {
            Engine::Log::Error("ExternalActivity.ShortcutCallAccepted: can't parse userInfo");
            return;
        }
        const auto& type = json.at("type");
        if (!type.is_string() || type.get<std::string>().empty()) {
            Engine::Log::Error("ExternalActivity.ShortcutCallAccepted: can't parse type");
            return;
        }
        OnShortcut.Raise(type.get<std::string>());
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("ExternalActivity.ShortcutCallAccepted: exeption: ") + e.what());
    }
}

void Spotlight::OnActionComplete(bool status) {
    if (!HasInstance()) return;
    auto* self = Instance();
    // The state is cleared before the completion runs, so a completion can start new work and
    // store its own successor.
    self->IsBusy = false;
    if (auto completion = std::exchange(self->currentCompletion, nullptr)) completion(status);
}

namespace {
AppTracking::AuthorizationCompletionHandler& Pending() {
    static AppTracking::AuthorizationCompletionHandler pending;
    return pending;
}
std::atomic<int> vibrations{0};
}  // namespace

void AppTracking::RequestStatus(AuthorizationCompletionHandler completion) {
    Pending() = std::move(completion);
    RequestStatusCallback(0);  // the platform answers at once: not determined
}

void AppTracking::RequestStatusCallback(int32_t status) {
    Dispatcher::Add(std::function<void()>([status] {
        // The slot is emptied before the call: a second job finds nothing to call, and a
        // completion that asks again keeps its new request.
        if (auto completion = std::exchange(Pending(), nullptr)) completion(static_cast<AuthorizationStatus>(status));
    }));
}

bool FeedbackEngine::HapticAvailable() {
    const std::string model = Engine::DeviceInfo::DeviceModel();
    // Compares prefixes, so iPhone10,3 matches iPhone10 while iPhone8,1 matches none.
    for (auto prefix : {"iPhone9", "iPhone10", "iPhone11", "iPhone12", "iPhone13", "iPhone14"})
        if (model.rfind(prefix, 0) == 0) return true;
    return false;
}

void FeedbackEngine::Feedback() {
    if (!HapticAvailable())
        Vibrate();
    else
        Haptic();
}

void FeedbackEngine::Vibrate() {
    ++vibrations;
    Engine::Log::Info("FeedbackEngine.Vibrate");
}

int FeedbackEngine::VibrationCount() { return vibrations.load(); }

}  // namespace Tarq
