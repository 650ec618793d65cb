#pragma once
// What every location provider shares: the events, the compass observers and the current place,
// whose change raises OnLocationUpdated (or OnError with UnableToDetermine when it is lost).
#include <vector>

#include "services/ILocationService.h"

namespace Tarq::LocationService {

class BaseLocationService : public ILocationService {
public:
    // Seconds one request may take.
    static constexpr float TimeOut = 60;

    Engine::Signal<>& OnStarted() override { return _onStarted; }
    Engine::Signal<>& OnStopped() override { return _onStopped; }
    Engine::Signal<LocationError>& OnError() override { return _onError; }
    Engine::Signal<const LocationPtr&>& OnLocationUpdated() override { return _onLocationUpdated; }

    bool Compass() override;
    void AttachCompassListener(ICompassObserver* observer) override;
    void DetachCompassListener(ICompassObserver* observer) override;
    bool HasCompassObservers() const { return !_compassObservers.empty(); }
    void Init() override {}
    LocationPtr CurrentLocation() override { return currentLocation; }
    virtual void SetCurrentLocation(LocationPtr value);
    void RequestPermission() override {}
    void Start() override;
    void Stop() override;
    virtual void Error(LocationError error);

protected:
    std::vector<ICompassObserver*> _compassObservers;
    LocationPtr currentLocation;

private:
    void UpdateCompass();
    Engine::Signal<> _onStarted, _onStopped;
    Engine::Signal<LocationError> _onError;
    Engine::Signal<const LocationPtr&> _onLocationUpdated;
};

// Never delivers: not allowed, takes over every request, never counts a time-out.
class EmptyLocationService : public BaseLocationService {
public:
    bool IsLocationServiceAllowed() override { return false; }
    bool IsLocationServiceEnabledByUser() override { return false; }
    bool RequestLocation(bool) override { return true; }
    bool Update() override { return true; }
};

}  // namespace Tarq::LocationService
