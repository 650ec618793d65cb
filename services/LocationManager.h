#pragma once
// The one front through which the application gets the observer's place from the device: asks
// for the permission, starts and stops the provider, restarts it after 60 s without a settled
// fix (raising TimeOut), and raises events. A scene singleton; main thread.
#include <memory>

#include "framework/Singleton.h"
#include "services/AndroidLocationService.h"

namespace Tarq {

class LocationManager : public Singleton<LocationManager> {
public:
    LocationManager();

    // userRequest: a user action asked (a permission dialog may be shown).
    void RequestLocation(bool userRequest);
    LocationService::LocationPtr CurrentLocation() { return service->CurrentLocation(); }
    bool IsLocationServiceAllowed() { return service->IsLocationServiceAllowed(); }
    bool Compass() { return service->Compass(); }
    void AttachCompassListener(ICompassObserver* observer) { service->AttachCompassListener(observer); }
    void DetachCompassListener(ICompassObserver* observer) { service->DetachCompassListener(observer); }
    // Whether someone holds the compass on (false for a provider that keeps no observers).
    bool HasCompassObservers() {
        auto* base = dynamic_cast<LocationService::BaseLocationService*>(service.get());
        return base && base->HasCompassObservers();
    }
    bool IsUpdating() const { return _isUpdating; }
    void SetIsUpdating(bool value) { _isUpdating = value; }

    Engine::Signal<>& OnStarted() { return _onStarted; }
    Engine::Signal<>& OnStopped() { return _onStopped; }
    Engine::Signal<LocationError>& OnError() { return _onError; }
    Engine::Signal<const LocationService::LocationPtr&>& OnLocationUpdated() { return _onLocationUpdated; }

    // Tests and configuration: the provider in use (the Android one by default).
    void SetServiceForTesting(std::unique_ptr<LocationService::ILocationService> provider);
    LocationService::ILocationService& Service() { return *service; }
    float UpdateTimer() const { return updateTimer; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Attach();

    std::unique_ptr<LocationService::ILocationService> service;
    bool needUpdate = false;
    float updateTimer = 0;
    bool _isUpdating = false;
    Engine::Signal<> _onStarted, _onStopped;
    Engine::Signal<LocationError> _onError;
    Engine::Signal<const LocationService::LocationPtr&> _onLocationUpdated;
    Engine::Connection _started, _stopped, _error, _updated;
};

}  // namespace Tarq
