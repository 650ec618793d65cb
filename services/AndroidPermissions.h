#pragma once
// Runtime permissions through the platform's permission plugin. Answers come from the plugin's
// thread and are handed to the main thread through the Dispatcher, where OnPermissionResult is
// raised; every subscriber sees every answer and decides by the request code. The protocol:
// test with HasPermissions; when missing, subscribe, RequestPermissions, and in the handler drop
// the subscription and act on the result. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/AndroidBridge.h"
#include "engine/core/Signal.h"

namespace Tarq {

class AndroidPermissions {
public:
    using PermissionSet = std::vector<std::string>;
    static const PermissionSet CONTACT;
    static const PermissionSet CAMERA;
    static const PermissionSet PHONE;
    static const PermissionSet LOCATION_COARSE;
    static const PermissionSet LOCATION_FINE;
    static const PermissionSet READ_STORAGE;
    static const PermissionSet WRITE_STORAGE;
    static const PermissionSet STORAGE;
    static const PermissionSet RECORD_AUDIO;

    enum class RequestCode : int32_t {
        CONTACT = 0,
        CAMERA = 1,
        PHONE = 2,
        LOCATION_COARSE = 5,
        LOCATION_FINE = 6,
        STORAGE = 10,
        RECORD_AUDIO = 11,
    };
    enum class Result : int32_t { Granted = 0, UserCancelled = 1, Denied = 2 };

    using PermissionResult = Engine::Signal<RequestCode, Result>;
    static PermissionResult& OnPermissionResult();

    // False when the plugin object cannot be had; plugin failures reach the caller.
    static bool HasPermissions(const PermissionSet& permissionsIDs);
    // Nothing when the plugin object cannot be had (no answer will come).
    static void RequestPermissions(const PermissionSet& permissionsIDs, RequestCode code);

    // Tests: forget the plugin object and the callback proxy.
    static void ResetForTesting();

private:
    static Engine::Android::JavaObject* PermissionPlugin();
    static const std::shared_ptr<Engine::Android::ObjectImpl>& Callback();
};

}  // namespace Tarq
