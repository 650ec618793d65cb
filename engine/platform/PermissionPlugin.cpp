/*
 * Simulates the permission plugin as a bridge class whose objects all share one process-wide state
 * behind a mutex. A request is either answered at once, when an automatic answer is set, or queued
 * until AnswerOldest takes it. Both ways end in Deliver, which records granted permissions and
 * then runs the callback on another thread. Callbacks run with the mutex free, so they may call
 * back into this class.
 */
#include "engine/platform/PermissionPlugin.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/JavaArray.h"

namespace Engine {

using namespace Engine::Android;

namespace {

// A request together with the object that gets its answer; the shared pointer keeps that object
// alive while the request waits in the queue.
struct Open {
    PermissionPlugin::Request request;
    std::shared_ptr<ObjectImpl> callback;
};

struct State {
    std::mutex mutex;
    std::set<std::string> granted;
    std::deque<Open> open;
    // Empty means requests are queued. 0 grants them; another value is only passed on to the
    // callback.
    std::optional<int> autoAnswer;
    bool available = true;
    bool cameraAuthorized = false;
    int cameraRequests = 0;
};

State& S() {
    static State state;
    return state;
}

// Calls the requester back from a thread of the plugin's own, as the platform does.
void Deliver(const Open& open, int result) {
    // Granted permissions are recorded before the callback runs, so a callback that asks
    // hasPermissions already sees them. The lock must end with this block: the callback may take
    // the same non-recursive mutex on its thread while this one waits in join.
    if (result == 0) {
        std::lock_guard lock(S().mutex);
        for (const auto& p : open.request.permissions) S().granted.insert(p);
    }
    std::thread([callback = open.callback, code = open.request.code, result] {
        callback->Call("OnPermissionsResult", Args{int32_t{code}, int32_t{result}});
    }).join();
}

std::shared_ptr<ObjectImpl> MakePlugin() {
    auto plugin = std::make_shared<ObjectImpl>(PermissionPlugin::ClassName);
    plugin->Define("hasPermissions", [](const Args& a) -> Value {
        const auto& names = StringArray::From(a, 0, "hasPermissions");
        std::lock_guard lock(S().mutex);
        // An empty list of names gives true, as all_of does for an empty range.
        return std::all_of(names.begin(), names.end(), [](const std::string& n) { return S().granted.contains(n); });
    });
    plugin->Define("requestPermissions", [](const Args& a) -> Value {
        Open open;
        open.request.permissions = StringArray::From(a, 0, "requestPermissions");
        if (a.size() < 3 || !std::holds_alternative<int32_t>(a[1]))
            throw JavaException("requestPermissions: no request code");
        open.request.code = std::get<int32_t>(a[1]);
        auto* callback = std::get_if<std::shared_ptr<ObjectImpl>>(&a[2]);
        if (!callback || !*callback) throw JavaException("requestPermissions: no callback");
        open.callback = *callback;
        std::optional<int> answer;
        {
            std::lock_guard lock(S().mutex);
            // The answer is read and the request queued under one lock, so SetAutoAnswer cannot
            // take effect between the two. The copy lets Deliver run after the lock is released.
            answer = S().autoAnswer;
            if (!answer) S().open.push_back(open);
        }
        // Here the callback has already returned by the time requestPermissions returns to its
        // caller.
        if (answer) Deliver(open, *answer);
        return {};
    });
    return plugin;
}

}  // namespace

void PermissionPlugin::Install() {
    if (Bridge::HasClass(ClassName)) return;
    auto type = std::make_shared<ObjectImpl>(ClassName);
    type->Define("<init>", [](const Args&) -> Value {
        {
            // Checked at each construction, so SetAvailable(false) stops new objects while
            // existing ones go on working.
            std::lock_guard lock(S().mutex);
            if (!S().available) throw JavaException("PermissionPlugin: not available");
        }
        return MakePlugin();
    });
    Bridge::RegisterClass(type);
}

void PermissionPlugin::Grant(const std::string& permission) {
    Install();
    std::lock_guard lock(S().mutex);
    S().granted.insert(permission);
}

void PermissionPlugin::Revoke(const std::string& permission) {
    std::lock_guard lock(S().mutex);
    S().granted.erase(permission);
}

bool PermissionPlugin::IsGranted(const std::string& permission) {
    std::lock_guard lock(S().mutex);
    return S().granted.contains(permission);
}

std::vector<PermissionPlugin::Request> PermissionPlugin::PendingRequests() {
    std::lock_guard lock(S().mutex);
    std::vector<Request> out;
    for (const auto& o : S().open) out.push_back(o.request);
    return out;
}

bool PermissionPlugin::AnswerOldest(int result) {
    Open open;
    {
        std::lock_guard lock(S().mutex);
        if (S().open.empty()) return false;
        open = S().open.front();
        // The request leaves the queue before it is delivered, so a callback that calls
        // AnswerOldest itself gets the next request, not this one again.
        S().open.pop_front();
    }
    Deliver(open, result);
    return true;
}

void PermissionPlugin::SetAutoAnswer(std::optional<int> result) {
    Install();
    std::lock_guard lock(S().mutex);
    S().autoAnswer = result;
}

void PermissionPlugin::SetAvailable(bool available) {
    Install();
    std::lock_guard lock(S().mutex);
    S().available = available;
}

void PermissionPlugin::RequestCameraAuthorization() {
    std::lock_guard lock(S().mutex);
    ++S().cameraRequests;
    // An empty optional never equals 0, so without an automatic answer the request is only
    // counted.
    if (S().autoAnswer == 0) S().cameraAuthorized = true;
}

bool PermissionPlugin::HasCameraAuthorization() {
    std::lock_guard lock(S().mutex);
    // Either source is enough: revoking the Android permission leaves the engine's own flag set.
    return S().cameraAuthorized || S().granted.contains("android.permission.CAMERA");
}

int PermissionPlugin::CameraAuthorizationRequests() {
    std::lock_guard lock(S().mutex);
    return S().cameraRequests;
}

void PermissionPlugin::Reset() {
    Install();
    std::lock_guard lock(S().mutex);
    S().granted.clear();
    // Open requests are dropped without calling their callbacks.
    S().open.clear();
    S().autoAnswer.reset();
    S().available = true;
    S().cameraAuthorized = false;
    S().cameraRequests = 0;
}

}  // namespace Engine
