#pragma once
// The altitude strip of Big mode: the selected satellite's altitude above the observer's horizon
// against time, a curve that scrolls left with the present fixed at the horizontal centre; lines
// at -90, -45, +45 and +90 degrees about a zero line at mid-height (0.32 of the height per 90
// degrees); a time grid every 15 minutes with a label every 30 (the date at local midnight); and
// a mark with its time at each rise and set within the span. The curve is a trajectory whose
// source reports (time, altitude) in pixels: x = graph width x JD / span, y = altitude x 0.64 x
// height / 180; the span is 1.5 orbits, within 1 to 3 hours. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/PlaneTrackerLineMesh.h"
#include "engine/math/Vector2.h"
#include "render/trails/Trajectory.h"
#include "sky/ITrajectoryObject.h"
#include "ui/core/Control.h"

namespace Engine {
class Camera;
class Material;
}  // namespace Engine
namespace Tarq::Sky {
class INavigator;
class SolarObject;
class SolarOrbit;
}  // namespace Tarq::Sky
namespace Tarq::Interface {
class SpriteText;
}

namespace Tarq::Zandrel {

class NaturalViewer;
class PlainRect;
class TrackerPointSurface;

class AltitudeGraphObject : public Sky::ITrajectoryObject {
public:
    AltitudeGraphObject(Sky::SolarObject* solarObject, const Sky::INavigator* navigator, Engine::Vector2 graphSize,
                        double length);

    Sky::SolarObject* SolarObject() const { return _solarObject; }
    const Sky::INavigator* Navigator() const { return _navigator; }
    Sky::SolarOrbit* orbit = nullptr;
    double length;
    Engine::Vector2 graphSize;

    Sky::SolarOrbit* TrajectoryOrbit(double) override { return orbit; }
    void SetTrajectoryParent(Sky::BaseSolarObject*) override {}
    Sky::BaseSolarObject* TrajectoryParent() override;
    MathLib::Vector3D TrajectoryPosition(double JD, bool scaled) override;
    MathLib::Vector3D TrajectoryFocus(double, const Sky::IViewer&, bool) override { return MathLib::Vector3D::zero; }
    // 1.5 orbits, never less than an hour nor more than three.
    double TrajectoryPeriod(double JD) override;
    double TrajectorySize(double JD, bool scaled) override;
    double TrajectoryObjectSize(bool scaled) override;
    double TrajectoryTimeShift() override { return 0; }
    double TrajectoryPositionsDistance(const MathLib::Vector3D& p1, const MathLib::Vector3D& p2) override;
    void TrajectoryLocalNearFar(const MathLib::Vector3D&, double, const Sky::IViewer&, double& near,
                                double& farmnear) override {
        near = -1e10;
        farmnear = 1e10;
    }
    // The span for an orbital period (days).
    static double PeriodFor(double orbitalPeriod, double length);

private:
    Sky::SolarObject* _solarObject;
    const Sky::INavigator* _navigator;
};

class AltitudeLineMesh : public TrackerLineMesh {
public:
    double CurrentX = 0;
    double CurrentY = 0;
    void RefreshParameters(int from, int firstVisible, int lastVisible, const MathLib::Vector3D& current,
                           const MathLib::Vector3D& shift) override;
};

class AltitudeGraphControl : public Interface::Control {
public:
    static constexpr double GridStep = 0.010416666666666668;   // 15 minutes
    static constexpr double LabelStep = 0.020833333333333336;  // 30 minutes
    // 180 degrees take this share of the height.
    static constexpr float GraphShare = 0.64f;

    Engine::Camera* mainCamera = nullptr;
    const Sky::INavigator* navigator = nullptr;
    AltitudeLineMesh* lineMesh = nullptr;
    TrackerPointSurface* objectPoint = nullptr;
    std::shared_ptr<NaturalViewer> viewer;
    std::unique_ptr<Sky::Trails::Trajectory> trajectory;
    std::unique_ptr<AltitudeGraphObject> trajectoryObject;
    Sky::SolarObject* solarObjectToSet = nullptr;

    // The curve is built at the next layout, when the size is known.
    void SetLineObject(Sky::SolarObject* obj) { solarObjectToSet = obj; }
    double TrajectoryCenterJd() const;
    // "HH:mm" local time; "MMM d" local date; none for jd <= 0.
    static std::optional<std::string> FormatTime(double jd);
    static std::optional<std::string> FormatDate(double jd);
    // The date for the item at local midnight, else the time.
    static std::optional<std::string> FormatTimeGridLabel(double jd, double localNightJd, double step);
    float LineAlphaFunc(float x) const;

    // What is drawn, for tests: the grid items' x (pixels from the control's left) and labels,
    // the marks' x and dates.
    struct Item {
        float x;
        std::string label;
        double jd;
    };
    std::vector<Item> GridItems() const;
    std::vector<Item> EventMarks() const;
    // Pixels from the control's centre of a date and an altitude.
    float XOf(double jd) const;
    float YOf(double altitudeDegrees) const { return static_cast<float>(altitudeDegrees) * _size.y * GraphShare / 180; }

protected:
    void Awake() override;
    void OnLayout() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Node {
        Engine::GameObject* object = nullptr;
        PlainRect* line = nullptr;
        Interface::SpriteText* label = nullptr;
        double jd = 0;
    };
    void Build(Sky::SolarObject* obj);
    void LayoutAltitudeGrid(float width, float height);
    void RecreateTimeGridItems(double first, int count, double centre, double k);
    void RecreateEventTimeItems(double from, double to, double centre, double k);
    Node MakeNode(const std::string& name, Engine::GameObject& parent, const std::string& text, float labelX,
                  bool alignRight);
    void Clear(std::vector<Node>& nodes);
    std::vector<Item> ItemsOf(const std::vector<Node>& nodes) const;

    Engine::GameObject* _timeGrid = nullptr;
    PlainRect* _background = nullptr;
    std::vector<PlainRect*> _altitudeLines;
    std::vector<Interface::SpriteText*> _altitudeLabels;
    std::vector<Node> _timeGridItems, _eventTimeItems;
    Engine::Vector2 _prevSize{};
    bool _rebuild = false;
    double _centerJd = 0, _firstJd = 0, _nightJd = 0, _prevFirstTimeGridItemJd = 0;
    float _gridX = 0;
    std::unique_ptr<Engine::Material> _lineMaterial;
};

}  // namespace Tarq::Zandrel
