/*
 * Draws one sky object's altitude as a curve over time that slides under a fixed marker, with a
 * labelled time grid and rise and set marks. AltitudeGraphObject maps time to x and altitude to y
 * for the trajectory code, and AltitudeLineMesh takes the current x out again so that the present
 * stays in the middle. OnLayout hands a waiting solarObjectToSet to Build once the control has a
 * width, then rebuilds or slides the grid; Update advances the curve and moves the marker. Build
 * and a size change both request a new grid through _rebuild, which OnLayout clears.
 */
#include "app/views/AltitudeGraphControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/core/NaturalViewer.h"
#include "app/views/MapControl.h"
#include "app/views/PlainRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LayerMask.h"
#include "engine/text/Font.h"
#include "framework/Styles.h"
#include "framework/UtilsDisplay.h"
#include "math/MathEx.h"
#include "math/TimeUtils.h"
#include "sky/BaseSolarObject.h"
#include "sky/INavigator.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/SolarObject.h"
#include "sky/SolarOrbit.h"
#include "sky/TimeManager.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel {

using Engine::Vector2;
using MathLib::Vector3D;

namespace {

// A negative index is raised to 0, so the objects still get a valid layer number if the lookup
// finds none.
int UiLayer() { return std::max(0, Engine::LayerMask::NameToLayer("UI")); }

Engine::Color StyleColor(const char* key) {
    Engine::Color c(1, 1, 1, 1);
    if (!Styles::Instance().ColorByKey(key, c)) Engine::Log::Error(std::string("AltitudeGraphControl: no style colour ") + key);
    return c;
}

// Created on the first call and shared by the labels made afterwards.
std::shared_ptr<Interface::SpriteFontDefinition> LabelFont() {
    static auto font = Interface::SpriteFontDefinition::Of(Engine::Font::DejaVuSans());
    return font;
}

// Non-negative remainder.
double Mod(double a, double b) { return a - b * std::floor(a / b); }

const Engine::Color GridColor(1, 1, 1, 0.25f), LabelColor(1, 1, 1, 0.7f), MarkColor(1, 1, 1, 0.6f);

// A grid label on a new object under `parent`, `width` design units wide.
Interface::SpriteText& MakeLabel(const char* name, Engine::GameObject& parent, float width) {
    Engine::GameObject& node = Engine::GameObject::Create(name, &parent);
    node.SetLayer(UiLayer());
    auto& label = node.AddComponent<Interface::SpriteText>();
    label.font = LabelFont();
    label.characterSize = label._realCharacterSize = 12;
    label.color = LabelColor;
    // Anchored at the minimum side on both axes, so callers position the label through BorderMin.
    label.Anchor = {Interface::Control::MIN_SIDE, Interface::Control::MIN_SIDE};
    label.DesignSize = {width, 14};
    return label;
}

}  // namespace

// ---- The curve's source -------------------------------------------------------------------------

AltitudeGraphObject::AltitudeGraphObject(Sky::SolarObject* solarObject, const Sky::INavigator* navigator,
                                         Engine::Vector2 size, double periods)
    : length(periods), graphSize(size), _solarObject(solarObject), _navigator(navigator) {
    // The orbit is picked once, for the time of construction. It may stay null, so the methods
    // below test it before use.
    if (solarObject && solarObject->baseObject())
        orbit = solarObject->baseObject()->OrbitByJD(Sky::TimeManager::Instance().JD());
}

Sky::BaseSolarObject* AltitudeGraphObject::TrajectoryParent() { return orbit ? orbit->parent : nullptr; }

// One period spans the graph's width and 180 degrees span its height, so with a height of 64 an
// altitude of 45 gives y 16. The x is absolute: for a Julian date near 2460000, a width of 300 and
// a period of 0.125 days it is about 5.9e9. That is too coarse for float, so it stays double until
// the current x is subtracted.
Vector3D AltitudeGraphObject::TrajectoryPosition(double JD, bool) {
    const double altitude = _solarObject && _navigator ? _solarObject->GetAltitude(JD, *_navigator) : 0;
    return {graphSize.x * JD / TrajectoryPeriod(JD), altitude * graphSize.y / 180, 0};
}

// Keeps the time span, in days, between one hour and three. A 92-minute orbit at 1.5 periods gives
// 0.0958 days, or 2.3 hours, unless MaxPeriod is smaller. The lower bound is applied last, so a
// period of 0, passed when there is no orbit, becomes one hour and the divisions by the period
// stay defined.
double AltitudeGraphObject::PeriodFor(double orbitalPeriod, double periods) {
    return std::max(1.0 / 24, std::min(0.125, std::min(periods * orbitalPeriod, Sky::Trails::Trajectory::MaxPeriod)));
}

double AltitudeGraphObject::TrajectoryPeriod(double JD) {
    return PeriodFor(orbit && orbit->orbit ? orbit->orbit->OrbitPeriod(JD) : 0, length);
}

double AltitudeGraphObject::TrajectorySize(double JD, bool) {
    return std::min(orbit && orbit->orbit ? orbit->orbit->OrbitSize(JD) : 0.0, Sky::Trails::Trajectory::MaxSize);
}

double AltitudeGraphObject::TrajectoryObjectSize(bool) {
    return _solarObject && _solarObject->baseObject() ? _solarObject->baseObject()->Radius() : 0;
}

// Measured in the graph's plane, not in space; z is 0 for the points made above.
double AltitudeGraphObject::TrajectoryPositionsDistance(const Vector3D& p1, const Vector3D& p2) {
    return std::hypot(p1.x - p2.x, p1.y - p2.y);
}

// Records the current point, whose y Update needs for the marker, and moves the line left by its
// x. The x is multiplied by the local scale because the shift is applied in scaled units.
void AltitudeLineMesh::RefreshParameters(int from, int firstVisible, int lastVisible, const Vector3D& current,
                                         const Vector3D& shift) {
    CurrentX = current.x;
    CurrentY = current.y;
    const double scale = transform().localScale().x;
    TrackerLineMesh::RefreshParameters(from, firstVisible, lastVisible, current,
                                       shift - Vector3D(1, 0, 0) * (CurrentX * scale));
}

// ---- Labels -------------------------------------------------------------------------------------

std::optional<std::string> AltitudeGraphControl::FormatTime(double jd) {
    // A date of 0 or less stands for no time and gives no text.
    if (jd <= 0) return std::nullopt;
    const Engine::DateTime t = TimeUtils::LocalDate(jd);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t.Hour() % 24, t.Minute() % 60);
    return std::string(text);
}

std::optional<std::string> AltitudeGraphControl::FormatDate(double jd) {
    if (jd <= 0) return std::nullopt;
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const Engine::DateTime t = TimeUtils::LocalDate(jd);
    return std::string(months[std::clamp(t.Month(), 1, 12) - 1]) + " " + std::to_string(t.Day());
}

// Shows the date instead of the time at local midnight. The distance to the nearest whole day from
// localNightJd is used, so a time just before midnight counts too: with a step of 0.02, a date
// 0.995 days on is 0.005 from midnight, below 0.01, and gets the date.
std::optional<std::string> AltitudeGraphControl::FormatTimeGridLabel(double jd, double localNightJd, double step) {
    const double d = std::abs(jd - localNightJd);
    const double a = d - std::floor(d);
    return std::min(a, 1 - a) < step / 2 ? FormatDate(jd) : FormatTime(jd);
}

float AltitudeGraphControl::LineAlphaFunc(float x) const {
    // Items fade in past the altitude labels at the left and out at the right edge.
    constexpr float labelsRight = 40;
    // Each ramp is 10 wide: at the left, x 40 gives 0, 45 gives 0.5 and 50 gives 1.
    return MathLib::MathEx::clamp01((x - labelsRight) / 10) * MathLib::MathEx::clamp01((_size.x - x) / 10);
}

// The time at the middle of the graph, or 0 while there is no curve.
double AltitudeGraphControl::TrajectoryCenterJd() const {
    return trajectoryObject ? Sky::TimeManager::Instance().JD() + trajectoryObject->TrajectoryTimeShift() : 0;
}

// Measured from the middle, so the present is at 0 and half a period later is at half the width.
// Grid positions are instead measured from the left edge and add that half themselves.
float AltitudeGraphControl::XOf(double jd) const {
    if (!trajectoryObject) return 0;
    const double J = TrajectoryCenterJd();
    return static_cast<float>((jd - J) * _size.x / trajectoryObject->TrajectoryPeriod(J));
}

// ---- Set-up -------------------------------------------------------------------------------------

void AltitudeGraphControl::Awake() {
    gameObject().SetLayer(UiLayer());
    _background = &PlainRect::Create("Background", gameObject(), Engine::Color(0.02f, 0.03f, 0.06f, 1));
    // Created from -90 to +90 degrees, the order in which LayoutAltitudeGrid places them. Index 2
    // is the horizon and gets the stronger colour.
    for (int i = 0; i < 5; ++i)
        _altitudeLines.push_back(&PlainRect::Create("AltitudeLine", gameObject(), i == 2 ? LabelColor : GridColor));
    for (const char* text : {"-90°", "+90°"}) {
        auto& label = MakeLabel("AltitudeLabel", gameObject(), 36);
        label.SetText(text);
        _altitudeLabels.push_back(&label);
    }
    Engine::GameObject& grid = Engine::GameObject::Create("TimeGrid", &gameObject());
    grid.SetLayer(UiLayer());
    auto& gridControl = grid.AddComponent<Interface::Control>();
    // Stretched to both sides, so OnLayout can slide all of the grid's children at once by
    // changing its borders.
    gridControl.Anchor = {BOTH_SIDE, BOTH_SIDE};
    _timeGrid = &grid;
}

void AltitudeGraphControl::Build(Sky::SolarObject* obj) {
    if (trajectory) {
        trajectory->Destroy();
        trajectory.reset();
        // The trajectory's line object went with it: a new one is made below.
        lineMesh = nullptr;
    }
    // Released after the trajectory, which was given a raw pointer to it.
    trajectoryObject.reset();
    if (obj == nullptr || mainCamera == nullptr || navigator == nullptr) return;
    const Vector2 graph(_size.x, _size.y * GraphShare);
    trajectoryObject = std::make_unique<AltitudeGraphObject>(obj, navigator, graph, 1.5);
    viewer = std::make_shared<NaturalViewer>(*mainCamera);
    AltitudeGraphObject* source = trajectoryObject.get();
    // Uses the same formula for x as TrajectoryPosition, so the viewer stays level with the
    // present at a constant distance. The lambda holds a raw pointer to the source and must not be
    // called once trajectoryObject has been replaced.
    viewer->GetPosition = [this, source] {
        const double J = TrajectoryCenterJd();
        return Vector3D(source->graphSize.x * J / source->TrajectoryPeriod(J), 0, -360);
    };
    if (lineMesh == nullptr) {
        Engine::GameObject& node = Engine::GameObject::Create("Curve", &gameObject());
        node.SetLayer(UiLayer());
        lineMesh = &node.AddComponent<AltitudeLineMesh>();
        Sky::Trails::LineMesh::RegisterComponents();
        _lineMaterial = std::make_unique<Engine::Material>("Tarq/OrbitLine");
        lineMesh->material = _lineMaterial.get();
        lineMesh->meshRenderer->SetSharedMaterial(_lineMaterial.get());
        lineMesh->lineWidth = 3;
        // The line's own dot gets no width, because objectPoint marks the current position.
        lineMesh->dotWidth = 0;
    }
    trajectory = std::make_unique<Sky::Trails::Trajectory>(obj->name(), 0.5);
    trajectory->SetLineObject(lineMesh);
    trajectory->SetTransformScale(1);
    trajectory->SetColors(StyleColor("lineSelectedColor"), StyleColor("dotSelectedColor"));
    trajectory->ShowTrajectory(trajectoryObject.get(), viewer.get(), false);
    // The marker belongs to the control, not to the line object, so it survives a rebuild and is
    // created once.
    if (objectPoint == nullptr) {
        objectPoint = &TrackerPointSurface::CreateSatelliteMarker(gameObject(), 0.4f);
    }
    // The period may differ for the new object, and the grid's spacing depends on it.
    _rebuild = true;
}

void AltitudeGraphControl::LayoutAltitudeGrid(float width, float height) {
    const float h = height / 2;
    _background->Place({0, 0}, {width, height}, 5);
    // -90, -45, 0, +45, +90 degrees, from the bottom edge.
    const float at[] = {0.36f * h, 0.68f * h, h, 1.32f * h, 1.64f * h};
    // Converts heights from the bottom edge to offsets from the centre. For a height of 100 the
    // lines are at 18, 34, 50, 66 and 82, so 180 degrees take up 0.64 of it; GraphShare has to
    // agree for the curve to meet its lines.
    for (size_t i = 0; i < _altitudeLines.size(); ++i)
        _altitudeLines[i]->Place({0, std::round(at[i]) - h}, {width, 1}, 2);
    const float ps = PixelScale();
    _altitudeLabels[0]->BorderMin = {4, (std::round(at[0]) + 2) / ps};
    _altitudeLabels[1]->BorderMin = {4, (std::round(at[4]) + 2) / ps};
}

void AltitudeGraphControl::Clear(std::vector<Node>& nodes) {
    for (auto& n : nodes) {
        if (n.object) Engine::GameObject::Destroy(n.object);
        // The label is a child of the grid, not of the node's object, so it is destroyed
        // separately.
        if (n.label) Engine::GameObject::Destroy(&n.label->gameObject());
    }
    nodes.clear();
}

AltitudeGraphControl::Node AltitudeGraphControl::MakeNode(const std::string& name, Engine::GameObject& parent,
                                                          const std::string& text, float labelX, bool alignRight) {
    Node n;
    Engine::GameObject& node = Engine::GameObject::Create(name, &parent);
    node.SetLayer(UiLayer());
    n.object = &node;
    n.line = &PlainRect::Create("Line", node, GridColor);
    auto& label = MakeLabel("Label", parent, 52);
    label.horizontalAlignment = alignRight ? Interface::HorizontalAlignment::Right : Interface::HorizontalAlignment::Left;
    // Leaves a gap of 3 beside the line. At a pixel scale of 1 and x 100, a right-aligned label of
    // width 52 covers 45 to 97, and a left-aligned one starts at 103.
    label.BorderMin = {(alignRight ? labelX - 55 : labelX + 3) / PixelScale(), 2};
    label.SetText(text);
    label.gameObject().SetActive(!text.empty());
    n.label = &label;
    return n;
}

void AltitudeGraphControl::RecreateTimeGridItems(double first, int count, double centre, double k) {
    Clear(_timeGridItems);
    for (int i = 0; i < count; ++i) {
        const double jd = first + i * GridStep;
        const float x = static_cast<float>(_size.x / 2 + (jd - centre) * k);
        // Only even items carry labels. The "-" is a placeholder that keeps the label active until
        // OnLayout writes the real text; an empty string would switch it off.
        Node n = MakeNode("TimeGridItem", *_timeGrid, i % 2 == 0 ? "-" : "", x, false);
        n.line->Place({x - _size.x / 2, 0}, {1, _size.y}, 2);
        n.jd = jd;
        _timeGridItems.push_back(n);
    }
}

void AltitudeGraphControl::RecreateEventTimeItems(double from, double to, double centre, double k) {
    Clear(_eventTimeItems);
    auto* obj = trajectoryObject ? trajectoryObject->SolarObject() : nullptr;
    if (obj == nullptr || navigator == nullptr) return;
    const auto passes = Sky::SkyObjectCalculator::GetAppearances(*obj, *navigator, 10, from, to, 0);
    auto mark = [&](double jd, bool rise) {
        // The marks are children of the grid, which is already shifted by _gridX, so that shift is
        // taken out here. With a shift of -12, a mark meant for x 200 is placed at 212.
        const float x = static_cast<float>((jd - centre) * k + _size.x / 2 - _gridX);
        // A rise has its label to the left of the line and a set to the right, which keeps the
        // time between them clear.
        Node n = MakeNode(rise ? "RiseMark" : "SetMark", *_timeGrid, FormatTime(jd).value_or(""), x, rise);
        // From the zero line up to the strip's top.
        const float h = _size.y / 2;
        n.line->SetColor(MarkColor);
        n.line->Place({x - _size.x / 2, h / 2}, {1, h}, 1);
        n.label->BorderMin.y = (_size.y - 30) / PixelScale();
        n.jd = jd;
        _eventTimeItems.push_back(n);
    };
    for (const auto& pass : passes) {
        if (pass.rise > 0) mark(pass.rise, true);
        if (pass.set > 0) mark(pass.set, false);
    }
}

// ---- Each layout and frame ----------------------------------------------------------------------

void AltitudeGraphControl::OnLayout() {
    // Waits for a width because Build fixes the graph's size in the source. Clearing the pointer
    // makes each request run once.
    if (solarObjectToSet != nullptr && _size.x > 0) {
        Build(solarObjectToSet);
        solarObjectToSet = nullptr;
    }
    const float W = _size.x, H = _size.y;
    if (W <= 0) return;
    const float dx = W - _prevSize.x, dy = H - _prevSize.y;
    if (dx * dx + dy * dy >= 1e-10f) {
        _prevSize = _size;
        LayoutAltitudeGrid(W, H);
        _rebuild = true;
    }
    if (!trajectoryObject) return;
    const double J = TrajectoryCenterJd(), P = trajectoryObject->TrajectoryPeriod(J), k = W / P;
    // Reaches one LabelStep past the right edge, because the grid and the marks slide left by up
    // to that much before they are renewed.
    const double end = J + P / 2 + LabelStep;
    if (_rebuild) {
        _rebuild = false;
        double night = TimeUtils::StartOfDay(J);
        // Takes the midnight before the left edge. At 01:00 with a three-hour span the edge is at
        // 23:30, so the previous day's midnight is used.
        if (J - P / 2 < night) night -= 1;
        // The time from the last label position to the left edge. The grid starts at that
        // position, or one LabelStep earlier if the edge is less than GridStep past it.
        const double o = Mod(J - P / 2 - night, LabelStep);
        double first = J - P / 2 - o;
        if (o < GridStep) first -= LabelStep;
        const int count = static_cast<int>(std::lround((end - first) / GridStep)) + 1;
        _gridX = 0;
        RecreateTimeGridItems(first, count, J, k);
        _centerJd = J;
        _firstJd = first;
        _nightJd = night;
        // Forces the labels and event marks to be filled in below during this same pass.
        _prevFirstTimeGridItemJd = 0;
    }
    if (_centerJd <= 0) return;
    // The grid slides left and jumps back every 30 minutes.
    const double s = Mod(J - _centerJd, LabelStep);
    _gridX = -std::round(static_cast<float>(k * s));
    if (auto* grid = _timeGrid->GetComponent<Interface::Control>()) {
        // Opposite borders move the grid without changing its width.
        grid->BorderMin.x = _gridX / PixelScale();
        grid->BorderMax.x = -_gridX / PixelScale();
    }
    // The first item's time, which moves in whole LabelSteps. With steps of 30 minutes, 70 minutes
    // after the rebuild s is 10 minutes and f is _firstJd plus 60. Comparing with GridStep ignores
    // rounding noise between jumps.
    const double f = J - _centerJd - s + _firstJd;
    if (_prevFirstTimeGridItemJd <= 0 || std::abs(f - _prevFirstTimeGridItemJd) > GridStep) {
        for (size_t i = 0; i < _timeGridItems.size(); ++i) {
            _timeGridItems[i].jd = f + static_cast<double>(i) * GridStep;
            if (i % 2 == 0) _timeGridItems[i].label->SetText(FormatTimeGridLabel(_timeGridItems[i].jd, _nightJd, GridStep).value_or(""));
        }
        // Has to follow the update of _gridX, which the marks' positions are corrected by.
        RecreateEventTimeItems(f, end, J, k);
    }
    for (auto* nodes : {&_timeGridItems, &_eventTimeItems})
        for (auto& n : *nodes) {
            // Computed from the item's time, not its place in the grid, so the fade follows what
            // is on screen.
            const float a = LineAlphaFunc(static_cast<float>(W / 2 + (n.jd - J) * k));
            n.line->SetAlpha(a);
            n.label->alpha = a;
        }
    _prevFirstTimeGridItemJd = f;
}

void AltitudeGraphControl::Update() {
    if (trajectory) trajectory->Update(true);
    if (objectPoint != nullptr && lineMesh != nullptr) {
        objectPoint->UpdateSprites();
        // Only the height follows the curve; x stays 0 because the line slides instead.
        objectPoint->transform().SetLocalPosition({0, static_cast<float>(lineMesh->CurrentY), -1});
    }
}

void AltitudeGraphControl::OnDestroy() {
    if (trajectory) trajectory->Destroy();
    trajectory.reset();
}

// Recomputes positions from the times, measured from the left edge, so the grid's rounding to
// whole pixels is not included.
std::vector<AltitudeGraphControl::Item> AltitudeGraphControl::ItemsOf(const std::vector<Node>& nodes) const {
    std::vector<Item> items;
    const double J = TrajectoryCenterJd();
    const double k = trajectoryObject ? _size.x / trajectoryObject->TrajectoryPeriod(J) : 0;
    for (const auto& n : nodes) items.push_back({static_cast<float>(_size.x / 2 + (n.jd - J) * k), n.label->Text(), n.jd});
    return items;
}

std::vector<AltitudeGraphControl::Item> AltitudeGraphControl::GridItems() const { return ItemsOf(_timeGridItems); }
std::vector<AltitudeGraphControl::Item> AltitudeGraphControl::EventMarks() const { return ItemsOf(_eventTimeItems); }

}  // namespace Tarq::Zandrel
