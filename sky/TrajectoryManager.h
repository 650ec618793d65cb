#pragma once
// What the sky engine asks of the orbit trails that the sky rendering draws. The renderer sits
// above the sky engine, so it installs its trail manager and its trail adapters here at start-up;
// until it does, there are no trails (Instance is null, the factories are empty).
#include <functional>
#include <memory>

#include "sky/ITrajectoryObject.h"

namespace Tarq::Sky {

class IViewer;
class SolarObject;
class SolarOrbit;

// One drawn trail.
class Trajectory {
public:
    virtual ~Trajectory() = default;
    // The scale applied to the trail's transform.
    virtual void SetTransformScale(float scale) = 0;
};

class TrajectoryManager {
public:
    virtual ~TrajectoryManager() = default;
    // The trail drawn for that object and viewer, or null.
    virtual Trajectory* GetTrajectory(ITrajectoryObject& obj, const IViewer& viewer) = 0;

    // The renderer's manager; null while none is installed.
    static TrajectoryManager* Instance() { return _instance.get(); }
    static void SetInstance(std::unique_ptr<TrajectoryManager> manager) { _instance = std::move(manager); }

    // The trail adapter of one fixed orbit segment for an object of that radius: its period is the
    // segment's orbit period from its cache, at most the trail's maximum period.
    using OrbitTrajectoryFactory =
        std::function<std::unique_ptr<ITrajectoryObject>(std::shared_ptr<SolarOrbit> orbit, double objectRadius)>;
    // The trail adapter of a solar object, following the segment valid at each date.
    using SolarTrajectoryFactory = std::function<std::unique_ptr<ITrajectoryObject>(SolarObject& solar)>;
    static inline OrbitTrajectoryFactory CreateOrbitTrajectoryObject;
    static inline SolarTrajectoryFactory CreateSolarTrajectoryObject;

private:
    static inline std::unique_ptr<TrajectoryManager> _instance;
};

}  // namespace Tarq::Sky
