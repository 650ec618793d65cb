/*
 * Passes permission questions to a Java plugin object and brings its answers back as a signal.
 * Plugin and callback proxy are created on first need and then kept for all requests; the request
 * code sent out with a question returns with its answer and is what tells the answers apart.
 */
#include "services/AndroidPermissions.h"

#include <memory>
#include <mutex>

#include "engine/platform/JavaArray.h"
#include "engine/platform/PermissionPlugin.h"
#include "framework/Dispatcher.h"
#include "framework/Extensions.h"

namespace Tarq {

using namespace Engine::Android;

// These sets are built during static initialization, so static initializers in other source files
// must not rely on them being filled.
const AndroidPermissions::PermissionSet AndroidPermissions::CONTACT{"android.permission.READ_CONTACTS",
                                                                    "android.permission.WRITE_CONTACTS"};
const AndroidPermissions::PermissionSet AndroidPermissions::CAMERA{"android.permission.CAMERA"};
const AndroidPermissions::PermissionSet AndroidPermissions::PHONE{"android.permission.READ_PHONE_STATE"};
const AndroidPermissions::PermissionSet AndroidPermissions::LOCATION_COARSE{
    "android.permission.ACCESS_COARSE_LOCATION"};
const AndroidPermissions::PermissionSet AndroidPermissions::LOCATION_FINE{"android.permission.ACCESS_FINE_LOCATION"};
const AndroidPermissions::PermissionSet AndroidPermissions::READ_STORAGE{"android.permission.READ_EXTERNAL_STORAGE"};
const AndroidPermissions::PermissionSet AndroidPermissions::WRITE_STORAGE{
    "android.permission.WRITE_EXTERNAL_STORAGE"};
const AndroidPermissions::PermissionSet AndroidPermissions::STORAGE{"android.permission.READ_EXTERNAL_STORAGE",
                                                                    "android.permission.WRITE_EXTERNAL_STORAGE"};
const AndroidPermissions::PermissionSet AndroidPermissions::RECORD_AUDIO{"android.permission.RECORD_AUDIO"};

namespace {

JavaObject plugin;
std::shared_ptr<ObjectImpl> callback;

}  // namespace

AndroidPermissions::PermissionResult& AndroidPermissions::OnPermissionResult() {
    static PermissionResult event;
    return event;
}

JavaObject* AndroidPermissions::PermissionPlugin() {
    // A failed creation leaves the object null, so the next call tries again instead of
    // remembering the failure. The returned pointer refers to the file-level object and must not
    // be used after ResetForTesting.
    if (plugin.IsNull()) {
        Engine::PermissionPlugin::Install();
        try {
            plugin = NewObject(Engine::PermissionPlugin::ClassName);
        } catch (const JavaException&) {
            return nullptr;
        }
    }
    return plugin.IsNull() ? nullptr : &plugin;
}

const std::shared_ptr<ObjectImpl>& AndroidPermissions::Callback() {
    if (!callback) {
        callback = std::make_shared<ObjectImpl>(Engine::PermissionPlugin::CallbackClassName);
        // Called on the plugin's thread: only the hand-over to the main thread happens there.
        callback->Define("OnPermissionsResult", [](const Args& a) -> Value {
            // Both numbers are converted here and captured by value, so the queued task does not
            // depend on the argument list after this call returns.
            auto code = static_cast<RequestCode>(As<int32_t>(a.at(0), "OnPermissionsResult"));
            auto result = static_cast<Result>(As<int32_t>(a.at(1), "OnPermissionsResult"));
            Dispatcher::Add([code, result] { Extensions::Raise(OnPermissionResult(), code, result); });
            return {};
        });
    }
    return callback;
}

bool AndroidPermissions::HasPermissions(const PermissionSet& permissionsIDs) {
    auto* p = PermissionPlugin();
    if (!p) return false;
    return p->Call<bool>("hasPermissions", StringArray::Make(permissionsIDs));
}

void AndroidPermissions::RequestPermissions(const PermissionSet& permissionsIDs, RequestCode code) {
    auto* p = PermissionPlugin();
    if (!p) return;
    // The code crosses to Java as a plain integer: LOCATION_FINE leaves as 6 and comes back as 6
    // in the callback's first argument.
    p->Call("requestPermissions", StringArray::Make(permissionsIDs), static_cast<int32_t>(code), Callback());
}

void AndroidPermissions::ResetForTesting() {
    plugin.Dispose();
    callback.reset();
    // Subscribers go as well, so a handler from one test cannot receive an answer in the next.
    OnPermissionResult().Clear();
}

}  // namespace Tarq
