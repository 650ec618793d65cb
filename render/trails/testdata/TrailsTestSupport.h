#pragma once
// The orbit lines' tests: a viewer over an engine camera, a circular body model and bodies on it,
// an object registry over such bodies, a scene component that does each frame what the
// application's sky view does (advance the clock, place the sky objects from the sky core, update
// the orbit lines), and a fresh engine and manager per test.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ephemeris/BaseBodyMath.h"
#include "framework/ServiceInitializer.h"
#include "framework/TestSupport.h"
#include "render/trails/TrajectoryManager.h"
#include "render/trails/testdata/CameraViewer.h"
#include "sky/SimpleObjects.h"
#include "sky/SkyCoreBase.h"
#include "sky/SolarObject.h"
#include "sky/TimeManager.h"

namespace Tarq::Sky::Trails::Testing {

using MathLib::QuaternionD;
using MathLib::Vector3D;

// A circle of `radius` Earth radii in the x-z plane, once round in `period` days, valid between
// the given dates.
class CircleBodyMath : public Astronomy::BaseBodyMath {
public:
    CircleBodyMath(double radius, double period, double from = -INFINITY, double to = INFINITY) : _radius(radius) {
        orbitPeriod = period;
        orbitSize = radius;
        minValidDate = from;
        maxValidDate = to;
    }
    Vector3D GetPosition(double jd) override {
        const double a = 2 * std::numbers::pi * jd / orbitPeriod;
        return {_radius * std::cos(a), 0, _radius * std::sin(a)};
    }

private:
    double _radius;
};

// A planet (or moon) on a circle about its parent.
inline std::shared_ptr<SolarObject> CircleBody(int id, const std::string& name, BaseSolarObject* parent, double radius,
                                               double period, bool isMoon = false) {
    auto body = std::make_unique<BaseSolarObject>(name, std::make_shared<CircleBodyMath>(radius, period), parent, 1000,
                                                  true, 0);
    return std::make_shared<SolarObject>(id, SkyObjectType::Planet, name, std::move(body), isMoon);
}

// The application's object registry (IObjects in the service registry) for the holder's lifetime.
class RegisteredObjects {
public:
    explicit RegisteredObjects(IObjects& objects) : _objects(objects) {
        ServiceInitializer::RegisterInstance<IObjects>(&_objects);
    }
    ~RegisteredObjects() { ServiceInitializer::UnregisterInstance<IObjects>(&_objects); }
    RegisteredObjects(const RegisteredObjects&) = delete;
    RegisteredObjects& operator=(const RegisteredObjects&) = delete;

private:
    IObjects& _objects;
};

// A registry of bodies the test made, registered as the application's: among them the Sun (id 0),
// the Earth (3) and the Moon (31) are its Sun, Earth and Moon.
class HandMadeObjects : public SimpleObjects {
public:
    void Hold(const std::vector<std::shared_ptr<SolarObject>>& bodies) {
        PickMainBodies(bodies);
        for (const auto& body : bodies) Table(SkyObjectType::Planet)->Add(body->id(), body);
    }

private:
    RegisteredObjects _registered{*this};
};

// What the sky view does each frame: the clock advances, every sky object is placed from the sky
// core (positions relative to the Earth, whose centre is the scene origin), then the orbit lines
// follow.
class SkyScene : public Engine::Component {
public:
    SolarObject* earth = nullptr;
    std::vector<SolarObject*> objects;

protected:
    void Update() override {
        const double JD = TimeManager::Instance().Update();
        const Vector3D origin = earth ? earth->baseObject()->GetHeliocentricEclipticPosition(JD, true) : Vector3D::zero;
        for (SolarObject* o : objects) {
            o->realPosition = o->baseObject()->GetHeliocentricEclipticPosition(JD, false);
            o->position = o->baseObject()->GetHeliocentricEclipticPosition(JD, true) - origin;
        }
        TrajectoryManager::Instance().Update(false);
    }
};

class TrailsTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Sky::TrajectoryManager::SetInstance(nullptr);
        TrajectoryManager::Install();
        Trajectory::AppearingViaAlpha = true;
        SetClock(2460000.5);
        // As the application installs it: single-precision projections.
        SkyCoreBase::Instance().GetProjectionHighQuality = [] { return false; };
    }
    void TearDown() override {
        SkyCoreBase::ResetForTesting();
        Sky::TrajectoryManager::SetInstance(nullptr);
        TimeManager::SetInstance(nullptr);
        EngineTest::TearDown();
    }
    // A clock that stands at JD unless moved (now mode on a device clock that stands still).
    void SetClock(double JD) {
        nowJD = JD;
        TimeManager::SetInstance(std::make_unique<TimeManager>([this] { return nowJD; }, [] { return 0.1; }));
    }
    // A frame of dt seconds outside the frame loop, for driving trajectories by hand.
    static void Tick(float dt = 0.1f) { Engine::Time::Advance(dt); }

    double nowJD = 0;
};

}  // namespace Tarq::Sky::Trails::Testing
