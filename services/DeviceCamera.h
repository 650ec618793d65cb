#pragma once
// The camera behind the sky: its permission and field of view. Main thread; permission answers
// arrive on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Signal.h"
#include "services/AndroidPermissions.h"

namespace Tarq {

using AuthorizationGrantedCompletionHandler = std::function<void(bool granted)>;

class IDeviceCamera {
public:
    virtual ~IDeviceCamera() = default;
    virtual void RequestAuthorization(AuthorizationGrantedCompletionHandler completion) = 0;
    virtual bool IsAuthorizationGranted() = 0;
    // Degrees; callers use 60 unless it lies strictly between 0 and 180.
    virtual float FieldOfView(const std::string& deviceName) = 0;
    virtual void TuneCamera(float duration, float iso, float bias) = 0;
};

// The platform's camera permission and camera plugin.
class AndroidDeviceCamera : public IDeviceCamera {
public:
    // The first permission answer after the request completes it, whatever its code; a second
    // request before the answer replaces the pending one.
    void RequestAuthorization(AuthorizationGrantedCompletionHandler completion) override;
    bool IsAuthorizationGranted() override;
    float FieldOfView(const std::string& deviceName) override;
    void TuneCamera(float, float, float) override {}

private:
    AuthorizationGrantedCompletionHandler authorizationGranted;
    Engine::Connection _permission;
};

// The engine's own camera authorisation: the completion is called at once with the state then.
class DefaultDeviceCameraImpl : public IDeviceCamera {
public:
    void RequestAuthorization(AuthorizationGrantedCompletionHandler completion) override;
    bool IsAuthorizationGranted() override;
    float FieldOfView(const std::string&) override { return 0; }
    void TuneCamera(float, float, float) override {}
};

class DeviceCamera : public IDeviceCamera {
public:
    DeviceCamera() : impl(std::make_unique<AndroidDeviceCamera>()) {}
    void RequestAuthorization(AuthorizationGrantedCompletionHandler completion) override {
        impl->RequestAuthorization(std::move(completion));
    }
    bool IsAuthorizationGranted() override { return impl->IsAuthorizationGranted(); }
    float FieldOfView(const std::string& deviceName) override { return impl->FieldOfView(deviceName); }
    void TuneCamera(float duration, float iso, float bias) override { impl->TuneCamera(duration, iso, bias); }

private:
    std::unique_ptr<IDeviceCamera> impl;
};

}  // namespace Tarq
