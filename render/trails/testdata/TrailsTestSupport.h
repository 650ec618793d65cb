#pragma once
// The orbit lines' tests: a viewer over an engine camera, a circular body model, a scene component
// that does each frame what the application's sky view does (advance the clock, place the sky
// objects from the sky core, update the orbit lines), and a fresh engine and manager per test.
#include <cmath>
#include <fstream>
#include <numbers>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderTexture.h"
#include "ephemeris/BaseBodyMath.h"
#include "framework/TestSupport.h"
#include "render/trails/TrajectoryManager.h"
#include "render/trails/testdata/CameraViewer.h"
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

// Writes the target as a PNG in the test scratch folder, to look at.
inline void SavePng(const Engine::RenderTexture& t, const std::string& name) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const Engine::Color32 c = Engine::Color32::From(t.GetPixel(x, y));
            rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
        }
    const auto png = Engine::ImageConversion::EncodePng(t.width(), t.height(), 4, rgba);
    const char* dir = std::getenv("ZANDREL_TEST_TMP");
    std::ofstream(std::string(dir ? dir : "/tmp") + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace Tarq::Sky::Trails::Testing
