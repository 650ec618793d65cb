#pragma once
// A provider of the observer's place from the device, behind the location manager.
#include <cstdint>

#include "engine/core/Signal.h"
#include "services/Location.h"

namespace Tarq {

enum class LocationError : int32_t { NotAllowedByUser = 0, PermissionDenied = 1, UnableToDetermine = 2, TimeOut = 3 };

// Marks an object that needs the compass while it is attached.
class ICompassObserver {
public:
    virtual ~ICompassObserver() = default;
};

}  // namespace Tarq

namespace Tarq::LocationService {

class ILocationService {
public:
    virtual ~ILocationService() = default;

    virtual Engine::Signal<>& OnStarted() = 0;
    virtual Engine::Signal<>& OnStopped() = 0;
    virtual Engine::Signal<LocationError>& OnError() = 0;
    virtual Engine::Signal<const LocationPtr&>& OnLocationUpdated() = 0;

    virtual bool IsLocationServiceAllowed() = 0;
    virtual bool IsLocationServiceEnabledByUser() = 0;
    virtual bool Compass() = 0;
    virtual void AttachCompassListener(ICompassObserver* observer) = 0;
    virtual void DetachCompassListener(ICompassObserver* observer) = 0;
    virtual LocationPtr CurrentLocation() = 0;
    virtual void Init() = 0;
    virtual void RequestPermission() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // True when the provider has taken the request over (a permission request is under way).
    virtual bool RequestLocation(bool userRequest) = 0;
    // Once per frame while updating: false while the request is open (its time-out runs).
    virtual bool Update() = 0;
};

}  // namespace Tarq::LocationService
