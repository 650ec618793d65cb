/*
 * Holds the current place and turns its changes into events, and keeps the platform compass on
 * while at least one observer is attached. Providers feed it through SetCurrentLocation, Start,
 * Stop and Error, and listeners hear the result through the signals.
 */
#include "services/BaseLocationService.h"

#include <algorithm>

#include "engine/platform/LocationSource.h"
#include "framework/Extensions.h"

namespace Tarq::LocationService {

bool BaseLocationService::Compass() { return Engine::LocationSource::CompassEnabled(); }

void BaseLocationService::AttachCompassListener(ICompassObserver* observer) {
    // Attaching twice keeps one entry, so a single detach is enough. The pointers are not owned.
    if (std::find(_compassObservers.begin(), _compassObservers.end(), observer) == _compassObservers.end())
        _compassObservers.push_back(observer);
    UpdateCompass();
}

void BaseLocationService::DetachCompassListener(ICompassObserver* observer) {
    std::erase(_compassObservers, observer);
    UpdateCompass();
}

void BaseLocationService::UpdateCompass() { Engine::LocationSource::SetCompassEnabled(!_compassObservers.empty()); }

void BaseLocationService::SetCurrentLocation(LocationPtr value) {
    if (Location::AreEqual(currentLocation, value)) return;
    // Stored before the signal is raised, so a listener that reads CurrentLocation already gets
    // the new place.
    currentLocation = std::move(value);
    if (!currentLocation) {
        Extensions::Raise(_onError, LocationError::UnableToDetermine);
    } else {
        Extensions::Raise(_onLocationUpdated, currentLocation);
    }
}

void BaseLocationService::Start() { Extensions::Raise(_onStarted); }
void BaseLocationService::Stop() { Extensions::Raise(_onStopped); }
void BaseLocationService::Error(LocationError error) { Extensions::Raise(_onError, error); }

}  // namespace Tarq::LocationService
