/*
 * Passes the provider's events on as its own and runs the provider frame by frame. RequestLocation
 * leaves a flag that the next Update turns into a start; from then on Update drives the provider
 * and counts updateTimer down. The handlers set in Attach keep _isUpdating and the timer in step
 * with the provider's starts and stops.
 */
#include "services/LocationManager.h"

#include "engine/core/Time.h"
#include "framework/Extensions.h"

namespace Tarq {

using namespace LocationService;

LocationManager::LocationManager() : service(std::make_unique<AndroidLocationService>()) { Attach(); }

void LocationManager::Attach() {
    _started = service->OnStarted().Subscribe([this] {
        _isUpdating = true;
        updateTimer = BaseLocationService::TimeOut;
        Extensions::Raise(_onStarted);
    });
    _stopped = service->OnStopped().Subscribe([this] {
        _isUpdating = false;
        Extensions::Raise(_onStopped);
    });
    _error = service->OnError().Subscribe([this](LocationError e) { Extensions::Raise(_onError, e); });
    _updated = service->OnLocationUpdated().Subscribe([this](const LocationPtr& l) { Extensions::Raise(_onLocationUpdated, l); });
}

void LocationManager::SetServiceForTesting(std::unique_ptr<ILocationService> provider) {
    // The connections go before the provider they listen to is replaced.
    _started.reset();
    _stopped.reset();
    _error.reset();
    _updated.reset();
    service = std::move(provider);
    Attach();
    service->Init();
}

void LocationManager::Awake() { service->Init(); }

void LocationManager::RequestLocation(bool userRequest) {
    if (!service->IsLocationServiceAllowed()) {
        if (service->RequestLocation(userRequest)) return;
        // An automatic request without permission ends silently; a user's goes on to the error.
        if (!userRequest && !service->IsLocationServiceAllowed()) return;
        if (!service->IsLocationServiceEnabledByUser()) {
            Extensions::Raise(_onError, LocationError::NotAllowedByUser);
            return;
        }
    }
    if (!_isUpdating) needUpdate = true;
}

void LocationManager::Update() {
    if (needUpdate) {
        needUpdate = false;
        // Set before Start, so that a stop raised inside Start leaves it false.
        _isUpdating = true;
        service->Start();
    }
    if (!_isUpdating) return;
    if (service->Update()) return;
    // Tested before the subtraction: with one-second frames the timer reaches 0 on the 60th and
    // times out on the 61st. Start refills it through OnStarted.
    if (updateTimer <= 0) {
        service->Stop();
        Extensions::Raise(_onError, LocationError::TimeOut);
        service->Start();
        return;
    }
    updateTimer -= Engine::Time::deltaTime();
}

void LocationManager::OnApplicationPause(bool paused) {
    if (!paused) RequestLocation(false);
}

void LocationManager::OnDestroy() {
    _started.reset();
    _stopped.reset();
    _error.reset();
    _updated.reset();
    Singleton<LocationManager>::OnDestroy();
}

}  // namespace Tarq
