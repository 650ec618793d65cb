#pragma once
// The provider over the platform's location plugin: fine or coarse permission, a fix per frame
// while running, stopped once two successive fixes lie within 1000 m of each other.
#include "engine/platform/AndroidBridge.h"
#include "services/AndroidPermissions.h"
#include "services/BaseLocationService.h"

namespace Tarq::LocationService {

class AndroidLocationService : public BaseLocationService {
public:
    // A failure of the plugin reaches the creator.
    AndroidLocationService();

    bool IsLocationServiceAllowed() override;
    bool IsLocationServiceEnabledByUser() override { return IsLocationServiceAllowed(); }
    bool RequestLocation(bool userRequest) override;
    void RequestPermission() override;
    void Start() override;
    void Stop() override;
    bool Update() override;

private:
    void OnPermissionResult(AndroidPermissions::RequestCode code, AndroidPermissions::Result result);

    Engine::Android::JavaObject locationInstance;
    Engine::Connection _permission;
};

// The provider over the engine's own location service; only user requests start it.
class DefaultLocationService : public BaseLocationService {
public:
    bool IsLocationServiceAllowed() override { return false; }
    bool IsLocationServiceEnabledByUser() override { return allowLocation; }
    void RequestPermission() override { allowLocation = true; }
    bool RequestLocation(bool userRequest) override;
    void Start() override;
    void Stop() override;
    bool Update() override;

private:
    bool allowLocation = false;
};

}  // namespace Tarq::LocationService
