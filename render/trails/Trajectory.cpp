/*
 * Keeps one orbit line sampled, faded and handed to its LineMesh. ShowTrajectory finds or makes
 * the mesh, sets the date, scale, orbit segment and reference body, then fills both tails outwards
 * from the current date. Update advances the animations first, since a finished hide may take the
 * line away, then lets RefreshList trim, extend or retake the samples and passes the index window
 * on. The sampling helpers read _JD, _scale, _orbit and _parent, so these have to be current
 * before they are called. Destroy clears _obj, which turns later updates into little more than
 * animation steps.
 */
#include "render/trails/Trajectory.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/UtilsDisplay.h"
#include "math/MathEx.h"
#include "render/trails/SolarTrajectoryObject.h"
#include "sky/BaseSolarObject.h"
#include "sky/TimeManager.h"

namespace Tarq::Sky::Trails {

using MathLib::Curve;
using MathLib::Vector3D;

namespace {

// The object at a "/"-separated path of names from a root, made where it is missing.
Engine::GameObject& Folder(const std::string& path) {
    // A null node means the walk is still at root level. The path needs at least one non-empty
    // name, because node is dereferenced at the end.
    Engine::GameObject* node = nullptr;
    std::istringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
        // Skips the empty parts that doubled or leading slashes give, so "/a//b" leads to the same
        // object as "a/b".
        if (name.empty()) continue;
        Engine::GameObject* next = nullptr;
        if (node == nullptr) {
            next = Engine::GameObject::Find(name);
            // Find may return an object that sits deeper in the scene; one with a parent is no
            // root, so a new root is made instead.
            if (next != nullptr && next->parent() != nullptr) next = nullptr;
        } else {
            for (Engine::GameObject* child : node->children())
                if (child->name() == name && !child->IsDestroyed()) next = child;
        }
        node = next ? next : &Engine::GameObject::Create(name, node);
    }
    return *node;
}

// Skips children already marked as destroyed, so that ShowTrajectory does not adopt a line on its
// way out.
Engine::GameObject* Child(Engine::GameObject& parent, const std::string& name) {
    for (Engine::GameObject* child : parent.children())
        if (child->name() == name && !child->IsDestroyed()) return child;
    return nullptr;
}

// Compares the squared RGBA distance, which absorbs float rounding: a step of 1/255 in one channel
// gives about 1.5e-5, far above the limit, and so counts as a change.
bool SameColor(Engine::Color a, Engine::Color b) {
    const Engine::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

}  // namespace

Trajectory::Trajectory(std::string name, double pastTail) : _name(std::move(name)) {
    pastPart[0] = pastTail;
    pastPart[1] = pastTail + 0.1;
    futurePart[0] = 1 - pastTail;
    futurePart[1] = 1.1 - pastTail;
    for (int i = 0; i < 2; ++i) {
        pastCount[i] = static_cast<int>(pastPart[i] * 400);
        futureCount[i] = static_cast<int>(futurePart[i] * 400);
    }
    Rest(alphaAnimation, 1);
    Rest(openingAnimation, 1);
    // Set once for the object's life. It also fires at the end of a fade in, when _onHide is empty
    // and nothing runs.
    alphaAnimation.OnFinish = [this] { RunOnHide(); };
}

Trajectory::~Trajectory() = default;

void Trajectory::RunOnHide() {
    // The action moves to a local first, because it may call ShowTrajectory or Hide, which
    // overwrite _onHide while it is still running. A moved-from std::function has an unspecified
    // state, hence the explicit null after it.
    std::function<void()> action = std::move(_onHide);
    _onHide = nullptr;
    if (action) action();
}

// Puts an animation into its finished state at a value without running OnFinish, so a pending hide
// action is not triggered by it.
void Trajectory::Rest(MathLib::AnimatedFloat& animation, float value) {
    animation.target = animation.src = animation.current = value;
    animation.time = 0;
    animation.progress = 1;
    animation.processing = false;
}

float Trajectory::Alpha() const {
    const LineMesh* line = _line.get();
    return line ? line->alpha : 0;
}

float Trajectory::LineScale() const {
    const LineMesh* line = _line.get();
    // The x axis stands for all three, as SetTransformScale writes a uniform scale.
    return line ? line->transform().localScale().x : 0;
}

void Trajectory::SetTransformScale(float scale) {
    if (LineMesh* line = _line.get()) line->transform().SetLocalScale({scale, scale, scale});
}

void Trajectory::ShowTrajectory(ITrajectoryObject* obj, const IViewer* viewer, bool animated) {
    _obj = obj;
    _viewer = viewer;
    if (obj == nullptr || viewer == nullptr) return;
    if (!_line) {
        Engine::GameObject& folder = Folder(FolderPath);
        LineMesh* line = nullptr;
        // An object of this name left under the folder is taken over instead of duplicated. Two
        // Trajectory objects with one name would therefore share a mesh, so names have to differ.
        if (Engine::GameObject* existing = Child(folder, _name)) {
            line = existing->GetComponent<LineMesh>();
        } else if ((line = UtilsDisplay::CreateComponent<LineMesh>(TemplateName, &folder)) != nullptr) {
            line->gameObject().SetName(_name);
        }
        if (line == nullptr) {
            Engine::Log::Error("Trajectory.ShowTrajectory: no line for " + _name);
            return;
        }
        _line = line;
        line->alpha = viewer->TrajectoryAlpha(*obj);
    }
    LineMesh& line = *_line;
    line.trajectoryObject = obj;
    line.viewer = viewer;

    // The order matters from here: Scale reads the body's position at _JD, AddTail takes its step
    // from _scale, and HiddenPoint compares against _parent.
    _JD = TimeManager::Instance().JD() + obj->TrajectoryTimeShift();
    _pos.Clear();
    _time.Clear();
    _scale = Scale();
    _orbit = obj->TrajectoryOrbit(_JD);
    _parent = obj->TrajectoryParent();
    _orbitFade = 1;
    // The first call also places the sample at _JD when the body is visible there; the second then
    // continues from the newest sample.
    AddTail(-1, pastCount[1]);
    AddTail(+1, futureCount[1]);
    SetFromFirstLast(obj->TrajectoryPeriod(_JD));

    if (animated) {
        // Showing again during a fade out drops the pending hide action, so a Destroy queued by
        // that hide does not hit the new line.
        _onHide = nullptr;
        openingAnimation.OnFinish = nullptr;
        if (AppearingViaAlpha) {
            alphaAnimation.StartAnimation(1, 0, Curve::NonLinear, 1);
            // Without this the mesh would keep its former alpha until the next Update.
            line.alpha = 0;
            Rest(openingAnimation, 1);
        } else {
            Rest(alphaAnimation, 1);
            line.alpha = viewer->TrajectoryAlpha(*obj);
            openingAnimation.StartAnimation(1, 0, Curve::NonLinear, 1);
        }
    } else {
        Rest(alphaAnimation, 1);
        Rest(openingAnimation, 1);
    }

    Vector3D shift, current;
    ShiftAndCurrent(shift, current);
    line.GenerateMesh(_pos, _from, _firstVisible, LastVisible(openingAnimation.Current()), current, shift);
    line.AllowToBeCycled(CanBeCycled());
    line.gameObject().SetActive(true);
    if (auto* solar = dynamic_cast<SolarTrajectoryObject*>(obj)) {
        const BaseSolarObject* body = solar->solar->baseObject();
        SetTransformScale(body->OrbitGlobalMultiplier * body->OrbitLocalMultiplier);
    }
}

void Trajectory::Update(bool priority) {
    const float dt = Engine::Time::deltaTime();
    // The finish of a hide may destroy the line (and forget the source) right here.
    if (alphaAnimation.Processing()) alphaAnimation.Update(dt);
    // Tested after the alpha animation, whose finish action may have called Destroy and cleared
    // _obj.
    if (_obj != nullptr) {
        _JD = TimeManager::Instance().JD() + _obj->TrajectoryTimeShift();
        MathLib::MathEx::go_to(_orbitFade, HiddenPoint(_JD) ? 0.0f : 1.0f, dt);
        _orbitFade = std::clamp(_orbitFade, 0.0f, 1.0f);
    }
    LineMesh* line = _line.get();
    if (line != nullptr) {
        const float viewerAlpha = _obj && _viewer ? _viewer->TrajectoryAlpha(*_obj) : 1.0f;
        // The three factors are independent: half way through a show (0.5), with the body in full
        // view (1) and a viewer alpha of 0.8, the line gets 0.4.
        line->alpha = alphaAnimation.Current() * _orbitFade * viewerAlpha;
        const bool shown = line->alpha > 0 && LineScale() > 0;
        if (line->gameObject().activeSelf() != shown) line->gameObject().SetActive(shown);
    }
    const float opened = openingAnimation.Processing() ? openingAnimation.Update(dt) : 1.0f;
    // An invisible line skips the sampling. Its samples may fall behind the clock meanwhile;
    // RefreshList takes them anew once _JD has left their range.
    if (_obj == nullptr || _viewer == nullptr || line == nullptr || line->alpha == 0 || LineScale() == 0) return;

    Vector3D shift, current;
    ShiftAndCurrent(shift, current);
    // RefreshList moves _from and the visible window, so both calls below read these after it has
    // returned.
    if (RefreshList(priority))
        line->GenerateMesh(_pos, _from, _firstVisible, LastVisible(opened), current, shift);
    else
        line->RefreshParameters(_from, _firstVisible, LastVisible(opened), current, shift);
    line->AllowToBeCycled(CanBeCycled());
}

void Trajectory::Hide(bool animated, std::function<void()> onHide) {
    // A second Hide replaces the action of the first, which then does not run.
    _onHide = std::move(onHide);
    if (animated) {
        alphaAnimation.StartAnimation(0, Alpha(), Curve::NonLinear, 1);
        return;
    }
    if (LineMesh* line = _line.get()) line->alpha = 0;
    // Resting at 0 keeps the product in Update at 0 until the line is shown again. The action
    // comes last, as it may destroy the line or show it anew.
    Rest(alphaAnimation, 0);
    RunOnHide();
}

void Trajectory::Destroy() {
    if (LineMesh* line = _line.get()) {
        line->gameObject().SetActive(false);
        Engine::GameObject::DestroyImmediate(&line->gameObject());
    }
    _line = nullptr;
    // A null source is the sign by which the manager's Update drops this line from its list.
    _obj = nullptr;
    _pos.Clear();
    _time.Clear();
    _from = _firstVisible = _lastVisible = 0;
}

void Trajectory::SetColors(Engine::Color lineColor, Engine::Color dotColor) {
    LineMesh* line = _line.get();
    if (line == nullptr || (SameColor(line->lineColor, lineColor) && SameColor(line->dotColor, dotColor))) return;
    line->lineColor = lineColor;
    line->dotColor = dotColor;
}

// --- Scale.

double Trajectory::ScaleCoef() {
    // Works in scene units, then divides by the line's scale to get the line's own units. A body
    // 200 away, a line scale of 2 and a UniversalTan of 0.5 give 200 / 2 * 0.5 = 50.
    const Vector3D body = _obj->TrajectoryPosition(_JD, true) + _obj->TrajectoryFocus(_JD, *_viewer, true);
    return Vector3D::Distance(_viewer->Position(), body) / LineScale() * _viewer->UniversalTan();
}

double Trajectory::ScaleFor(double coef) {
    // NaN has to be caught here, since converting it to int below is undefined.
    if (std::isnan(coef)) return 1;
    constexpr double limit = 1 << 28;
    auto ceilPow2 = [](int v) {
        int p = 1;
        while (p < v) p <<= 1;
        return p;
    };
    // Rounds first, then goes up to a power of two: 0.1 gives 10.5, cut to 10, so 16. In the other
    // branch 50 gives 1/64. The clamp keeps infinities and huge ratios within int and the shift
    // from overflowing.
    if (coef < 1) return ceilPow2(static_cast<int>(MathLib::MathEx::clamp(1 / coef + 0.5, 1.0, limit)));
    return 1.0 / ceilPow2(static_cast<int>(MathLib::MathEx::clamp(coef + 0.5, 1.0, limit)));
}

double Trajectory::PriorityValue() {
    if (_obj == nullptr || _viewer == nullptr || Alpha() == 0 || LineScale() == 0) return 1;
    const double ideal = 1 / ScaleCoef();
    // The larger over the smaller, so too fine and too coarse weigh alike: samples at 1/64 with an
    // ideal of 1/50 give 1.28. Lines that cannot be seen return 1, the lowest value.
    return _scale > ideal ? _scale / ideal : ideal / _scale;
}

// --- Samples.

bool Trajectory::HiddenPoint(double t) {
    // Serves both the fade, with t at the clock, and the sampling, with t along the path. The
    // segment in force at _JD is exempt from the moon test, so a body now circling a moon keeps
    // its line.
    SolarOrbit* segment = _obj->TrajectoryOrbit(t);
    if (segment == nullptr || segment->orbitType == SolarOrbit::OrbitType::Stationary) return true;
    // A segment about a moon of the reference body.
    if (segment != _obj->TrajectoryOrbit(_JD) && segment->parent != nullptr && segment->parent->Parent(t) == _parent)
        return true;
    return t < segment->bodyMath->MinValidDate() || t > segment->bodyMath->MaxValidDate();
}

// Returns the index of the last sample at or before t, held to the ends of the list, or 0 when it
// is empty. With times 10, 20, 30 at indices -1, 0, 1, a t of 25 gives 0. Indices can be negative,
// as samples are added in front.
int Trajectory::FindJDInList(double t) const {
    if (_time.Count() == 0) return 0;
    if (t <= _time.First()) return _time.FirstIndex();
    if (t >= _time.Last()) return _time.LastIndex();
    int lo = _time.FirstIndex(), hi = _time.LastIndex();
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (t < _time[mid])
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

double Trajectory::TimeBack(double P, double part) {
    double t = _JD - P * part;
    // The tail may reach into the preceding segment by no more than that segment's own share. With
    // _JD 100, P 40 and part 0.75 the plain limit is 70; a start at 95 after an orbit of period 8
    // raises it to 95 - 6 = 89. The 1e-4 days step back into the earlier segment.
    if (_orbit != nullptr && std::isfinite(_orbit->startJD) && _JD >= _orbit->startJD)
        t = std::max(t, _orbit->startJD - _obj->TrajectoryPeriod(_orbit->startJD - 1e-4) * part);
    return t;
}

double Trajectory::TimeForward(double P, double part) {
    double t = _JD + P * part;
    if (_orbit != nullptr && std::isfinite(_orbit->finishJD) && _JD < _orbit->finishJD)
        t = std::min(t, _orbit->finishJD + _obj->TrajectoryPeriod(_orbit->finishJD) * part);
    return t;
}

void Trajectory::SetFromFirstLast(double P) {
    _from = FindJDInList(_JD);
    // The search gives the sample at or before the limit, so the one after it is the first inside:
    // _from 0, a count of 300 and a found index of -120 give -119.
    _firstVisible = std::max(_from - pastCount[0], FindJDInList(TimeBack(P, pastPart[0]))) + 1;
    _lastVisible = std::min(_from + futureCount[0], FindJDInList(TimeForward(P, futurePart[0])));
}

// Both deques grow at the same end together, which keeps one index valid for a time and its
// position.
void Trajectory::Append(int direction, double t, const Vector3D& p) {
    if (direction < 0) {
        _time.AddFirst(t);
        _pos.AddFirst(p);
    } else {
        _time.AddLast(t);
        _pos.AddLast(p);
    }
}

// Walks outwards from the end of the list for at most count steps. If the body is hidden at _JD
// and the list is empty, the walk starts there without a sample.
void Trajectory::AddTail(int direction, int count) {
    if (direction == 0 || LineScale() == 0) return;
    if (_time.Count() == 0 && !HiddenPoint(_JD)) Append(+1, _JD, _obj->TrajectoryPosition(_JD, false));
    double P = _obj->TrajectoryPeriod(_JD);
    double t = _time.Count() == 0 ? _JD : direction < 0 ? _time.First() : _time.Last();
    // P is captured by reference on purpose: it is read again at each new t, so past a segment
    // boundary the limit follows the new orbit's period.
    auto beyond = [&](double at) { return at - _JD > P * futurePart[1] || _JD - at > P * pastPart[1]; };
    if (beyond(t)) return;
    Vector3D p = _obj->TrajectoryPosition(t, false);
    const double s = LineScale();
    const Vector3D e = _viewer->Position() - _obj->TrajectoryFocus(_JD, *_viewer, true);
    // Both points are taken relative to the focus in scene units. A tail whose end lies beyond the
    // viewer's far distance is not extended.
    if (Vector3D::Distance(p * s, e) > _viewer->Far()) return;
    SolarOrbit* segment = _obj->TrajectoryOrbit(t);
    if (segment == nullptr) return;
    double k = _viewer->UniversalTan() * segment->bodyMath->Curvature();
    constexpr double TenDegrees = 0.17453292519943295;
    for (int i = 0; i < count; ++i) {
        // The probe for the speed is a hundred-thousandth of a period, held between 1e-4 and 1
        // day: 0.00365 days for a period of 365.
        const double step = std::clamp(P / 100000, 1e-4, 1.0);
        const double c = step * direction;
        const Vector3D q = _obj->TrajectoryPosition(t + c, false);
        const double speed = _obj->TrajectoryPositionsDistance(p, q) / step;
        // A body at rest gives no time for a chord, and the division below would fail. With a
        // speed of 2 and _scale 1/64 the chord is 3.2 units and the step 1.6 days, unless P / 30
        // is shorter.
        if (speed == 0) return;
        // A chord of about 0.05 / scale units, at most a thirtieth of a period.
        double d = std::min((0.05 / _scale) / speed, P / 30);
        if (!segment->regularOrbit && (p * s).magnitude() < k * Vector3D::Distance(p * s, e)) {
            // A small orbit seen from afar: no more than ten degrees of turn per step.
            const Vector3D h = _obj->TrajectoryPosition(t - d + c, false) - _obj->TrajectoryPosition(t - d, false);
            const Vector3D g = _obj->TrajectoryPosition(t + d + c, false) - _obj->TrajectoryPosition(t + d, false);
            const double m = std::max({std::fabs(Vector3D::Angle(h, g)), std::fabs(Vector3D::Angle(q - p, g)),
                                       std::fabs(Vector3D::Angle(q - p, h))});
            // Angles are in radians and the step shrinks in proportion: a turn of 20 degrees
            // halves it.
            if (m > TenDegrees) d *= TenDegrees / m;
        }
        t += d * direction;
        // A step that leaves the segment is pulled back to its edge, so a short neighbouring
        // segment is not jumped over: with finishJD 200, a t of 203 becomes 200.
        if (SolarOrbit* now = _obj->TrajectoryOrbit(t); now != segment) {
            // A sample on every segment boundary.
            t = std::clamp(t, segment->startJD - 1e-4, segment->finishJD);
            segment = _obj->TrajectoryOrbit(t);
            if (segment == nullptr) return;
            k = _viewer->UniversalTan() * segment->bodyMath->Curvature();
        }
        P = _obj->TrajectoryPeriod(t);
        if (beyond(t)) return;
        if (!HiddenPoint(t)) {
            p = _obj->TrajectoryPosition(t, false);
            // Once there are samples, a hidden stretch ends the tail, as going on would draw a
            // chord across the gap. With none yet, the walk goes on towards the first visible
            // point.
            Append(direction, t, p);
        } else if (_time.Count() > 0) {
            return;
        }
    }
}

// Returns true when the mesh has to be generated again; trimming alone returns false, since the
// window moves by index.
bool Trajectory::RefreshList(bool priority) {
    const double P = _obj->TrajectoryPeriod(_JD);
    const double sc = Scale();
    SolarOrbit* segment = _obj->TrajectoryOrbit(_JD);
    BaseSolarObject* reference = _obj->TrajectoryParent();
    auto parentOf = [](const SolarOrbit* s) { return s ? s->parent : nullptr; };
    // The scales are exact powers of two, so comparing them with != is reliable. The last tests
    // catch a clock that has jumped out of the sampled range.
    const bool resample = parentOf(segment) != parentOf(_orbit) || reference != _parent || (priority && sc != _scale) ||
                          _time.Count() < 2 || _JD < _time.First() || _JD > _time.Last();
    _orbit = segment;
    if (resample) {
        _pos.Clear();
        _time.Clear();
        _scale = sc;
        _parent = reference;
        AddTail(-1, pastCount[1]);
        AddTail(+1, futureCount[1]);
        SetFromFirstLast(P);
        return true;
    }
    bool added = false;
    _from = FindJDInList(_JD);
    const double b1 = TimeBack(P, pastPart[1]), b0 = TimeBack(P, pastPart[0]);
    const double f0 = TimeForward(P, futurePart[0]), f1 = TimeForward(P, futurePart[1]);
    bool removed = false;
    // Samples are dropped beyond the wider limits [1] but added when short of the narrower ones
    // [0]. The gap between the two keeps an end from being trimmed and extended in turn on
    // successive frames.
    while (_time.Count() > 1 && (_time.FirstIndex() < _from - pastCount[1] || _time.First() < b1)) {
        _time.RemoveFirst();
        _pos.RemoveFirst();
        removed = true;
    }
    if (!removed && _time.FirstIndex() > _from - pastCount[0] && _time.First() > b0) {
        AddTail(-1, pastCount[1]);
        added = true;
    }
    removed = false;
    while (_time.Count() > 1 && (_time.LastIndex() > _from + futureCount[1] || _time.Last() > f1)) {
        _time.RemoveLast();
        _pos.RemoveLast();
        removed = true;
    }
    if (!removed && _time.LastIndex() < _from + futureCount[0] && _time.Last() < f0) {
        AddTail(+1, futureCount[1]);
        added = true;
    }
    // _from still holds after the trimming, because indices stay with their samples.
    _firstVisible = std::max(_from - pastCount[0], FindJDInList(b0)) + 1;
    _lastVisible = std::min(_from + futureCount[0], FindJDInList(f0));
    return added;
}

int Trajectory::LastVisible(float opened) const {
    if (opened == 1) return _lastVisible;
    const double o = opened;
    // The two ranges meet at _from when opened is 0.05. With a window of -300 to 100 and _from 0,
    // opened 0.02 gives -180 and opened 0.5 gives 47.
    if (o < 0.05) return static_cast<int>((_from - _firstVisible) * o / 0.05 + _firstVisible);
    return static_cast<int>((o - 0.05) * (_lastVisible - _from) / 0.95 + _from);
}

bool Trajectory::CanBeCycled() {
    const int n = _time.Count();
    if (_obj == nullptr || n < 2 || n >= pastCount[1] + futureCount[1]) return false;
    if (_time.Last() - _time.First() < _obj->TrajectoryPeriod(_JD)) return false;
    // With very few samples _firstVisible can lie one past the end, and the lookup below needs a
    // real index.
    if (_firstVisible < _time.FirstIndex() || _firstVisible > _time.LastIndex()) return false;
    const double t = _time[_firstVisible];
    const double later = t + _obj->TrajectoryPeriod(t);
    const Vector3D q = _obj->TrajectoryPosition(later, false);
    // The smaller of the two sizes makes the stricter test: sizes of 400 and 300 allow a gap below
    // 3.
    const double size = std::min(_obj->TrajectorySize(t, false), _obj->TrajectorySize(later, false));
    return Vector3D::Distance(_pos[_firstVisible], q) < 0.01 * size;
}

void Trajectory::ShiftAndCurrent(Vector3D& shift, Vector3D& current) {
    shift = _obj->TrajectoryFocus(_JD, *_viewer, true);
    // The range check matters for an empty list, where _from is 0 without a sample behind it; the
    // position is then asked from the source.
    if (HiddenPoint(_JD) && _from >= _pos.FirstIndex() && _from <= _pos.LastIndex())
        current = _pos[_from];
    else
        current = _obj->TrajectoryPosition(_JD, false);
}

}  // namespace Tarq::Sky::Trails
