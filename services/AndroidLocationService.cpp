/*
 * Two location providers with the same life cycle: a request settles permission, Start begins the
 * platform's work, and Update polls it, passes a fix to the base class and calls Stop when done.
 * The first drives a Java plugin object and waits for two fixes that agree; the second reads the
 * engine's own service and is content with one.
 */
#include "services/AndroidLocationService.h"

#include "engine/platform/LocationSource.h"
#include "framework/Device.h"
#include "framework/JavaHelper.h"

namespace Tarq::LocationService {

using Engine::LocationSource;

AndroidLocationService::AndroidLocationService() {
    LocationSource::Install();
    auto activity = JavaHelper::CurrentActivity();
    Engine::Android::JavaClass type(LocationSource::PluginClassName);
    locationInstance = type.CallStatic<Engine::Android::JavaObject>("getInstance", activity.Raw());
}

bool AndroidLocationService::IsLocationServiceAllowed() {
    return AndroidPermissions::HasPermissions(AndroidPermissions::LOCATION_FINE) ||
           AndroidPermissions::HasPermissions(AndroidPermissions::LOCATION_COARSE);
}

// Returns true once RequestPermission has run, also when the permission was already held and no
// question was put to the user.
bool AndroidLocationService::RequestLocation(bool userRequest) {
    if (!userRequest) return false;
    // Below API level 23 permissions are granted at installation.
    if (auto level = Device::GetAndroidSDKInt(); level && *level < 23) return false;
    RequestPermission();
    return true;
}

void AndroidLocationService::RequestPermission() {
    if (IsLocationServiceAllowed()) return;
    // Subscribed before the request goes out, so the answer cannot arrive while nobody listens.
    _permission = AndroidPermissions::OnPermissionResult().Subscribe(
        [this](AndroidPermissions::RequestCode code, AndroidPermissions::Result result) { OnPermissionResult(code, result); });
    AndroidPermissions::RequestPermissions(AndroidPermissions::LOCATION_FINE, AndroidPermissions::RequestCode::LOCATION_FINE);
}

void AndroidLocationService::OnPermissionResult(AndroidPermissions::RequestCode code, AndroidPermissions::Result result) {
    _permission.reset();
    // Answers to other features' requests arrive here too, hence the test of the code. Denied (2)
    // with neither location permission held reports the error; UserCancelled (1) ends without one.
    bool location = code == AndroidPermissions::RequestCode::LOCATION_COARSE ||
                    code == AndroidPermissions::RequestCode::LOCATION_FINE;
    // A grant starts nothing: the next request finds the permission.
    if (location && static_cast<int32_t>(result) >= 2 && !IsLocationServiceAllowed()) Error(LocationError::PermissionDenied);
}

void AndroidLocationService::Start() {
    locationInstance.Call("Start", 10.0f);
    BaseLocationService::Start();
}

void AndroidLocationService::Stop() {
    locationInstance.Call("Stop");
    BaseLocationService::Stop();
}

bool AndroidLocationService::Update() {
    if (locationInstance.IsNull() || !locationInstance.Call<bool>("HasLocation")) return true;
    // Taken before SetCurrentLocation replaces it. Fixes 1500 m apart keep the plugin running; a
    // third one 200 m from the second stops it. Without an earlier location the first fix cannot
    // stop it.
    LocationPtr previous = currentLocation;
    double lat = locationInstance.Call<double>("GetLatitude");
    double lon = locationInstance.Call<double>("GetLongitude");
    double alt = locationInstance.Call<double>("GetAltitude");
    SetCurrentLocation(std::make_shared<Location>(lat, lon, alt, Location::Type::GPS));
    // The fix has settled once two in a row agree within a kilometre.
    if (previous && Location::Distance(*currentLocation, *previous) < 1000) Stop();
    return false;
}

// A user request only sets the allowLocation flag; no system dialog is involved, and the result is
// false either way.
bool DefaultLocationService::RequestLocation(bool userRequest) {
    if (userRequest) RequestPermission();
    return false;
}

void DefaultLocationService::Start() {
    LocationSource::StartService(10, 10);
    BaseLocationService::Start();
}

void DefaultLocationService::Stop() {
    LocationSource::StopService();
    BaseLocationService::Stop();
}

bool DefaultLocationService::Update() {
    switch (LocationSource::Status()) {
        case LocationSource::ServiceStatus::Stopped:
        case LocationSource::ServiceStatus::Failed:
            // Clears the location before stopping, so an old fix is not left standing as the
            // result of a run that failed.
            SetCurrentLocation(nullptr);
            Stop();
            return true;
        case LocationSource::ServiceStatus::Running: {
            auto fix = *LocationSource::LastData();
            // The engine reports its fix in single precision.
            SetCurrentLocation(std::make_shared<Location>(static_cast<float>(fix.latitude), static_cast<float>(fix.longitude),
                                                          static_cast<float>(fix.altitude), Location::Type::GPS));
            Stop();
            return true;
        }
        // Still warming up: the location is left alone and false is returned, so a later call
        // looks at the status again.
        case LocationSource::ServiceStatus::Initializing:
            break;
    }
    return false;
}

}  // namespace Tarq::LocationService
