/*
 * Asks for the camera permission and reads the camera's field of view. The Android variant keeps
 * the completion and calls it from a permission signal, while the engine variant calls it before
 * returning.
 */
#include "services/DeviceCamera.h"

#include "engine/platform/DevicePlatform.h"
#include "engine/platform/JavaArray.h"
#include "engine/platform/PermissionPlugin.h"

namespace Tarq {

void AndroidDeviceCamera::RequestAuthorization(AuthorizationGrantedCompletionHandler completion) {
    authorizationGranted = std::move(completion);
    // The subscription is made before the request, so an answer given during that call is not
    // missed.
    _permission = AndroidPermissions::OnPermissionResult().Subscribe(
        [this](AndroidPermissions::RequestCode, AndroidPermissions::Result result) {
            // The completion is moved out and the subscription dropped before the call, so a
            // completion that requests again does not have its new handler or subscription cleared
            // afterwards.
            auto pending = std::exchange(authorizationGranted, nullptr);
            _permission.reset();
            if (pending) pending(result == AndroidPermissions::Result::Granted);
        });
    AndroidPermissions::RequestPermissions(AndroidPermissions::CAMERA, AndroidPermissions::RequestCode::CAMERA);
}

bool AndroidDeviceCamera::IsAuthorizationGranted() { return AndroidPermissions::HasPermissions(AndroidPermissions::CAMERA); }

float AndroidDeviceCamera::FieldOfView(const std::string& deviceName) {
    Engine::DevicePlatform::Install();
    auto camera = Engine::Android::NewObject(Engine::DevicePlatform::CameraClassName);
    return camera.Call<float>("FieldOfView", deviceName);
}

void DefaultDeviceCameraImpl::RequestAuthorization(AuthorizationGrantedCompletionHandler completion) {
    Engine::PermissionPlugin::RequestCameraAuthorization();
    if (completion) completion(IsAuthorizationGranted());
}

bool DefaultDeviceCameraImpl::IsAuthorizationGranted() { return Engine::PermissionPlugin::HasCameraAuthorization(); }

}  // namespace Tarq
