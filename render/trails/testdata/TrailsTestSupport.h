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
#include "engine/render/Camera.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderTexture.h"
#include "ephemeris/BaseBodyMath.h"
#include "framework/TestSupport.h"
#include "math/MathEx.h"
#include "render/trails/TrajectoryManager.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"
#include "sky/SolarObject.h"
#include "sky/TimeManager.h"

namespace Tarq::Sky::Trails::Testing {

using MathLib::QuaternionD;
using MathLib::Vector3D;

// The camera contract over an engine camera on its own object: position, rotation, field of view
// and planes are the camera's (the longer side of a square target is either side).
class CameraViewer : public IViewer {
public:
    explicit CameraViewer(Engine::RenderTexture* target = nullptr)
        : camera(Engine::GameObject::Create("viewer").AddComponent<Engine::Camera>()) {
        camera.targetTexture = target;
        camera.clearFlags = Engine::CameraClearFlags::SolidColor;
        camera.backgroundColor = Engine::Color(0, 0, 0, 1);
        camera.nearClipPlane = 0.01f;
        camera.farClipPlane = 100;
        camera.fieldOfView = 30;
    }
    // Places the camera at `from`, looking at `to`.
    void Look(const Vector3D& from, const Vector3D& to, const Vector3D& up = Vector3D::up) {
        camera.transform().SetPosition(static_cast<Engine::Vector3>(from));
        camera.transform().LookAt(static_cast<Engine::Vector3>(to), static_cast<Engine::Vector3>(up));
    }
    // The field of view whose half-angle has this tangent.
    void SetTan(double tan) { camera.fieldOfView = static_cast<float>(2 * std::atan(tan) * 180 / std::numbers::pi); }

    Engine::Camera& camera;
    float trajectoryAlpha = 1;

    Vector3D Position() const override { return Vector3D(camera.transform().position()); }
    Vector3D ZeroPoint() const override { return Vector3D::zero; }
    QuaternionD Rotation() const override { return QuaternionD(camera.transform().rotation()); }
    Vector3D Forward() const override { return Rotation() * Vector3D::forward; }
    Vector3D Up() const override { return Rotation() * Vector3D::up; }
    float UniversalFieldOfView() const override { return camera.fieldOfView; }
    float FieldOfView() const override { return camera.fieldOfView; }
    float Scale() const override { return 1; }
    float MaxFOV() const override { return 90; }
    double UniversalTan() const override { return Tan(); }
    double Tan() const override { return std::tan(camera.fieldOfView * std::numbers::pi / 360); }
    double UniversalCos() const override { return std::cos(camera.fieldOfView * std::numbers::pi / 360); }
    double Near() const override { return camera.nearClipPlane; }
    double Far() const override { return camera.farClipPlane; }
    double FarMNear() const override { return Far() - Near(); }
    float Height() const override { return static_cast<float>(camera.pixelHeight()); }
    float UniversalHeight() const override { return Height(); }
    Vector3D WorldToScreenCenteredPoint(const Vector3D& world) const override {
        return MathLib::MathEx::WorldToScreenCenteredPoint(world, Rotation(), Tan(), Height());
    }
    const SkyObject* TrackedObject() const override { return nullptr; }
    bool IsNeeded(const SkyObject&) const override { return true; }
    bool IsVisible(const SkyObject&) const override { return true; }
    float PixelSize(const SkyObject&) const override { return 1; }
    double SurfaceRadius(const SkyObject&) const override { return 1e-4; }
    double TargetFov(const SkyObject&) const override { return 1; }
    int LODNumber(const SolarObject&) const override { return 1; }
    float LODCoef(const SolarObject&, float, float) const override { return 1; }
    float TrajectoryAlpha(const ITrajectoryObject&) const override { return trajectoryAlpha; }
};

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
