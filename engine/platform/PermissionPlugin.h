#pragma once
// The runtime-permission plugin of the platform ("com.brevantis.common.PermissionPlugin" on the
// bridge). A desktop has no permission dialog: the granted permissions and the answers to open
// requests are set by whoever drives the machine (tests, tools). Like the real plugin, every
// answer comes from a thread of the plugin's own, calling the requester's callback object's
// "OnPermissionsResult" (int requestCode, int resultCode: 0 granted, 1 cancelled, 2 denied).
//
// Also the engine's own camera authorisation (asked by the engine's camera, answered likewise).
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class PermissionPlugin {
public:
    static constexpr const char* ClassName = "com.brevantis.common.PermissionPlugin";
    static constexpr const char* CallbackClassName = "com.brevantis.common.PermissionPlugin$IPermissionsRequestResult";

    // Registers the class on the bridge (idempotent); every other call here does it too.
    static void Install();

    static void Grant(const std::string& permission);
    static void Revoke(const std::string& permission);
    static bool IsGranted(const std::string& permission);

    struct Request {
        std::vector<std::string> permissions;
        int code = 0;
    };
    static std::vector<Request> PendingRequests();
    // Answers the oldest open request from the plugin's thread (waiting until the callback has
    // returned); a granted answer grants its permissions first. False when no request is open.
    static bool AnswerOldest(int result);
    // Answers every request from now on at once with this result (none: requests stay open).
    static void SetAutoAnswer(std::optional<int> result);
    // Whether the plugin object can be made (false: its constructor fails).
    static void SetAvailable(bool available);

    static void RequestCameraAuthorization();
    static bool HasCameraAuthorization();
    static int CameraAuthorizationRequests();

    // Back to no permission granted, no request open, no automatic answer, plugin available.
    static void Reset();
};

}  // namespace Engine
