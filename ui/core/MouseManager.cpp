/*
 * Runs one gesture at a time from a single shared state. Each frame Update picks a path: direction
 * axes, one pointer, two fingers, or release. The pointer paths keep the last two positions and
 * pass their difference to the controls chosen by HitTest at the start; MouseEnd works from those
 * stored positions and clears them. Controls are held through Ref because a handler may destroy
 * one or end the gesture, so the code reads the references again after calling out.
 */
#include "ui/core/MouseManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "framework/Device.h"
#include "ui/core/ClippingPanel.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {
namespace {

using Engine::Ref;
using Engine::Vector2;
using Pair = std::array<Vector2, 2>;

// Compared with squared lengths, so motion shorter than about 0.00001 pixels counts as none.
constexpr float Tiny = 1e-10f;
// Pixels per frame of a fully deflected direction axis.
constexpr float AxisStep = 50;

// The registration order in controls matters: it settles ties in the hit test. The two histories
// hold at most the previous and the newest sample. previousTouchCount is 0 when no pointer gesture
// has begun, otherwise the finger count last handled. previousDirection is non-zero while the axes
// drive a gesture.
struct State {
    std::vector<Ref<Control>> controls;
    std::vector<Ref<ClippingPanel>> panels;
    Ref<Control> current, scrolled, vertical, horizontal, focus;
    std::vector<Vector2> mousePos;
    std::vector<Pair> mousePos2;
    Vector2 beginPos;
    float maxMoveDistance = 0;
    bool clickEnabled = true;
    int previousTouchCount = 0;
    Vector2 previousDirection;
    float lastActivityTime = 0;
    bool active = true;
};

// Built on first use, so controls may register at any point of start-up.
State& S() {
    static State state;
    return state;
}

Engine::Signal<Vector2, Control*>& BeginSignal() {
    static Engine::Signal<Vector2, Control*> signal;
    return signal;
}

// A lifted finger is still reported in the frame in which it ends, so the touch count alone does
// not tell whether one is down.
bool Over(Engine::TouchPhase phase) {
    return phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Canceled;
}

Control* ControlOn(Engine::GameObject* node) { return node ? node->GetComponent<Control>() : nullptr; }

bool IsAncestor(Engine::GameObject* ancestor, Engine::GameObject* node) {
    for (auto* p = node->parent(); p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

template <typename T>
void Keep(std::vector<T>& history, const T& value) {
    history.push_back(value);
    while (history.size() > 2) history.erase(history.begin());
}

// The references are cleared before OnEnd, so a handler that asks for the current control or ends
// the gesture again finds none, and OnEnd is not sent twice. The pointer history stays: a finger
// that is still down after an early end starts no new gesture until it is lifted.
void EndGesture() {
    State& s = S();
    Ref<Control> owner = s.current;
    s.current = s.scrolled = s.vertical = s.horizontal = Ref<Control>();
    if (Control* c = owner.get()) c->OnEnd();
}

// The old owner hears OnEnd before the new one hears OnBegin, so no two controls are in the
// gesture together.
void HandOver(Control* to, Vector2 pos) {
    State& s = S();
    if (Control* old = s.current.get()) old->OnEnd();
    s.current = Ref<Control>(to);
    to->OnBegin(pos);
    MouseManager::SetFocus(to);
}

void HitTest(Vector2 pos) {
    State& s = S();
    s.current = s.scrolled = Ref<Control>();

    // Clipped layers, and whether the point is inside one of their panels.
    std::map<int, bool> clipped;
    for (const auto& ref : s.panels) {
        ClippingPanel* panel = ref.get();
        if (!panel) continue;
        int layer = panel->layer();
        // The lookup creates the entry as false, so a layer with a registered panel is clipped
        // even while that panel is inactive, and its controls then cannot be hit. A layer without
        // panels has no entry and is not clipped.
        bool& hit = clipped[layer];
        hit = hit || (panel->gameObject().activeInHierarchy() && panel->HitTest(pos));
    }

    std::vector<Control*> candidates;
    for (const auto& ref : s.controls) {
        Control* c = ref.get();
        if (!c || !c->MouseControl() || !c->gameObject().activeInHierarchy()) continue;
        if (!c->HitTest(pos) || c->FinalAlpha() < 0.5f) continue;
        auto layer = clipped.find(c->gameObject().layer());
        if (layer != clipped.end() && !layer->second) continue;
        candidates.push_back(c);
    }
    if (candidates.empty()) return;

    // Only the deepest hit controls remain.
    std::unordered_set<Engine::GameObject*> ancestors;
    // A hit control with a hit descendant drops out here, even if its own z is nearer than the
    // descendant's.
    for (Control* c : candidates)
        for (auto* p = c->gameObject().parent(); p; p = p->parent()) ancestors.insert(p);
    Control* winner = nullptr;
    float winnerZ = 0;
    for (Control* c : candidates) {
        if (ancestors.count(&c->gameObject())) continue;
        float z = c->transform().position().z;
        // The strict comparison keeps the earlier registered control when two have the same z.
        if (!winner || z < winnerZ) {
            winner = c;
            winnerZ = z;
        }
    }
    s.current = s.scrolled = Ref<Control>(winner);

    // When no scrollable ancestor turns up, the winner stays its own scroll owner and receives the
    // drags itself. This walk stops at the first parent without a Control, whereas the search for
    // responders below passes over such nodes.
    if (!winner->IsScrollable()) {
        for (auto* node = winner->gameObject().parent(); node; node = node->parent()) {
            Control* c = ControlOn(node);
            if (!c) break;
            if (c->MouseControl() && c->IsScrollable()) {
                s.scrolled = Ref<Control>(c);
                break;
            }
        }
    }

    Control* vertical = nullptr;
    Control* horizontal = nullptr;
    for (auto* node = &winner->gameObject(); node && !(vertical && horizontal); node = node->parent()) {
        Control* c = ControlOn(node);
        if (!c || !c->MouseControl()) continue;
        if (!vertical && c->HasVerticalRespond()) vertical = c;
        if (!horizontal && c->HasHorizontalRespond()) horizontal = c;
    }
    s.vertical = Ref<Control>(vertical);
    s.horizontal = Ref<Control>(horizontal);

    // Such a scroll owner replaces the winner before anything is sent, so it is the one that gets
    // OnBegin, the focus and a possible click.
    if (Control* owner = s.scrolled.get(); owner && owner->ScrollMousePriority()) s.current = s.scrolled;
}

void OnBegin(Vector2 pos) {
    State& s = S();
    s.beginPos = pos;
    s.maxMoveDistance = 0;
    HitTest(pos);
    Ref<Control> hit = s.current;
    // Listeners hear of the gesture before the control does, and get null when nothing was hit.
    // The hit is read again afterwards because a listener may have destroyed it.
    BeginSignal().Raise(pos, hit.get());
    if (Control* c = hit.get()) {
        MouseManager::SetFocus(c);
        c->OnBegin(pos);
    }
}

// Gives a drag step to a receiver; it takes the gesture once the finger is past the owner's
// click limit.
void Drag(Control* receiver, Vector2 pos, Vector2 delta, float moveDistance) {
    State& s = S();
    Ref<Control> keep(receiver);
    // The receiver moves from the first step on, before it owns the gesture. With a click limit of
    // 10, a step at distance 6 reaches it while the touched control stays the owner; at 10 the
    // gesture changes hands. If the handler ended the gesture, there is no owner left and nothing
    // is handed over.
    receiver->OnMove(pos, delta);
    Control* current = s.current.get();
    if (keep.get() && keep.get() != current && current && moveDistance >= current->ClickLimit())
        HandOver(keep.get(), pos);
}

void OnMove(Vector2 pos, Vector2 delta, float moveDistance) {
    State& s = S();
    float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    // A step of (3, -8) reaches the vertical responder as (0, -8) and drops the other receivers,
    // so a later step of (8, 1) goes nowhere. An exact diagonal suits neither responder; it goes
    // to the scroll owner and locks nothing.
    if (Control* v = s.vertical.get(); v && ay > ax) {
        Drag(v, pos, Vector2(0, delta.y), moveDistance);
        s.horizontal = s.scrolled = Ref<Control>();
    } else if (Control* h = s.horizontal.get(); h && ay < ax) {
        Drag(h, pos, Vector2(delta.x, 0), moveDistance);
        s.vertical = s.scrolled = Ref<Control>();
    } else if (Control* owner = s.scrolled.get()) {
        Drag(owner, pos, delta, moveDistance);
    }
}

void OnMoveRight(Vector2 pos, Vector2 delta) {
    // Dragging with the secondary button neither locks an axis nor changes the owner.
    if (Control* owner = S().scrolled.get()) owner->OnMoveRight(pos, delta);
}

void OnSlide(Vector2 pos, Vector2 delta, float deltaTime) {
    State& s = S();
    float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    Control* current = s.current.get();
    Control* v = s.vertical.get();
    Control* h = s.horizontal.get();
    // A responder takes the gesture over only from an owner (no click limit at release).
    auto respond = [&](Control* responder) {
        Ref<Control> keep(responder);
        responder->OnSlide(pos, delta, deltaTime);
        if (keep.get() && keep.get() != s.current.get() && s.current.get()) HandOver(keep.get(), pos);
    };
    // A responder that already owns the gesture gets the slide even if the last motion ran mostly
    // along the other axis. Unlike a drag step, the slide passes both components of the motion.
    if (v && (ay > ax || v == current)) {
        respond(v);
        s.horizontal = s.scrolled = Ref<Control>();
    } else if (h && (ay < ax || h == current)) {
        respond(h);
        s.vertical = s.scrolled = Ref<Control>();
    } else if (Control* owner = s.scrolled.get()) {
        Ref<Control> keep(owner);
        owner->OnSlide(pos, delta, deltaTime);
        if (keep.get() && keep.get() != s.current.get()) HandOver(keep.get(), pos);
    }
}

void OnClick(Vector2 pos, float clickDistance) {
    // A distance equal to the limit is no click, which matches Drag, where the same distance
    // already hands the gesture over.
    if (Control* c = S().current.get(); c && clickDistance < c->ClickLimit()) c->OnClick(pos);
}

// Also runs in every idle frame; the history is empty then, so it only resets values that are
// already at rest.
void MouseEnd() {
    State& s = S();
    if (Engine::Input::touchCount() <= 1 && !s.mousePos.empty()) {
        Vector2 p = s.mousePos.back();
        float a = 0;
        if (s.mousePos.size() == 2) {
            Vector2 q = s.mousePos.front();
            a = std::max((s.beginPos - p).magnitude(), (q - p).magnitude());
        }
        // The click is reported where the gesture began, not where it ended, and before the slide.
        // The largest distance counts: a pointer that went 30 pixels away and came back to within
        // 2 does not click when the limit is 10. After a second finger has joined, clickEnabled
        // stays false until a new gesture begins.
        if (s.clickEnabled && s.previousTouchCount == 1) OnClick(s.beginPos, std::max(a, s.maxMoveDistance));
        if (s.mousePos.size() == 2) {
            Vector2 q = s.mousePos.front();
            // The slide may hand the gesture to another control; EndGesture below then sends OnEnd
            // to that new owner.
            OnSlide(p, p - q, Engine::Time::deltaTime());
        }
    }
    EndGesture();
    s.previousTouchCount = 0;
    s.mousePos.clear();
    s.mousePos2.clear();
}

void OneFinger(bool primary) {
    State& s = S();
    s.mousePos2.clear();
    Vector2 p = Engine::Input::touchCount() == 1 ? Engine::Input::GetTouch(0).position : Engine::Input::mousePosition();
    Keep(s.mousePos, p);
    // An empty history alone does not mean a new press: it is also empty when one of two fingers
    // was lifted. previousTouchCount is 2 then, and the running gesture goes on without another
    // OnBegin.
    if (s.mousePos.size() == 1 && s.previousTouchCount == 0) {
        OnBegin(p);
        s.previousTouchCount = 1;
        s.clickEnabled = true;
    }
    if (s.mousePos.size() == 2) {
        Vector2 q = s.mousePos.front();
        if ((p - q).sqrMagnitude() >= Tiny) {
            if (primary) {
                // Takes the last step into account as well, so a fast jump across the starting
                // point counts at its full length.
                float d = std::max((s.beginPos - p).magnitude(), (q - p).magnitude());
                s.maxMoveDistance = std::max(s.maxMoveDistance, d);
                OnMove(p, p - q, d);
            } else {
                OnMoveRight(p, p - q);
            }
        }
        s.previousTouchCount = 1;
    }
    if (Engine::Input::touchCount() == 1 && Device::IsTouchPressureSupported()) {
        Engine::Touch t = Engine::Input::GetTouch(0);
        // Read after the move, so the pressure goes to the control that owns the gesture now.
        if (Control* c = s.current.get()) c->On3DTouch(p, t.pressure, t.maximumPossiblePressure);
    }
}

void TwoFingers() {
    State& s = S();
    // With the one-finger history gone, lifting both fingers together produces neither a click nor
    // a one-finger slide.
    s.mousePos.clear();
    s.clickEnabled = false;
    Engine::Touch a = Engine::Input::GetTouch(0), b = Engine::Input::GetTouch(1);
    Pair pos{a.position, b.position};
    Keep(s.mousePos2, pos);
    // Two fingers that land in the same frame begin the gesture at their midpoint. If one finger
    // had already begun it, the same owner simply goes on with two.
    if (s.mousePos2.size() == 1 && s.previousTouchCount == 0) OnBegin((a.position + b.position) * 0.5f);
    Pair delta{a.deltaPosition, b.deltaPosition};
    // The engine's own deltas serve only for the first sample; from the second on, the stored
    // positions give the motion.
    if (s.mousePos2.size() == 2)
        delta = {s.mousePos2[1][0] - s.mousePos2[0][0], s.mousePos2[1][1] - s.mousePos2[0][1]};
    float dt = std::max(a.deltaTime, b.deltaTime);
    if (delta[0].sqrMagnitude() >= Tiny || delta[1].sqrMagnitude() >= Tiny) {
        bool moved = a.phase == Engine::TouchPhase::Moved || b.phase == Engine::TouchPhase::Moved;
        bool ended = a.phase == Engine::TouchPhase::Ended || b.phase == Engine::TouchPhase::Ended;
        if (moved)
            if (Control* c = s.current.get()) c->OnMove2(pos, delta);
        // OnSlide2 gets speeds in pixels per second, so 12 pixels in 0.02 seconds arrive as 600.
        // The check on dt keeps the division from a zero time.
        if (dt > 0 && ended)
            if (Control* c = s.current.get()) c->OnSlide2(pos, {delta[0] / dt, delta[1] / dt});
    }
    s.previousTouchCount = 2;
}

}  // namespace

Engine::Signal<Vector2, Control*>& MouseManager::MouseBegin() { return BeginSignal(); }

void MouseManager::Update() {
    State& s = S();
    // While switched off, not even the activity time advances.
    if (!s.active) return;
    int touches = Engine::Input::touchCount();
    // A finger that is down counts as the primary button.
    bool fingerDown = false;
    for (int i = 0; i < touches; ++i) fingerDown = fingerDown || !Over(Engine::Input::GetTouch(i).phase);
    bool primary = Engine::Input::GetMouseButton(0) || fingerDown;
    bool secondary = Engine::Input::GetMouseButton(1);

    // The direction axes are read only in frames without any pointer or key.
    if (touches > 0 || primary || secondary || Engine::Input::anyKey()) {
        s.lastActivityTime = Engine::Time::time();
    } else {
        Vector2 a(Engine::Input::GetAxisRaw("Horizontal"), Engine::Input::GetAxisRaw("Vertical"));
        if (a.sqrMagnitude() >= Tiny) {
            if (s.previousDirection.sqrMagnitude() < Tiny) {
                // An axis gesture has no pointer, so it hit-tests and moves at the screen's
                // bottom-left corner. Only the first deflected frame begins it; later ones just
                // move, an axis at 0.5 by 25 pixels per frame.
                OnBegin(Vector2());
                s.previousDirection = a;
            }
            Vector2 step = a * AxisStep;
            OnMove(Vector2(), step, std::max(s.maxMoveDistance, step.magnitude()));
            return;
        }
        // The axes coming back to rest are the release of such a gesture.
        if (s.previousDirection.sqrMagnitude() >= Tiny) {
            s.previousDirection = Vector2();
            MouseEnd();
            return;
        }
    }

    if (!primary && !secondary) {
        MouseEnd();
        return;
    }
    // Three or more fingers are ignored: the gesture keeps its owner and history until the count
    // drops.
    if (touches <= 1)
        OneFinger(primary);
    else if (touches == 2)
        TwoFingers();
}

void MouseManager::Register(Control* control) {
    State& s = S();
    if (!control) return;
    // Registering twice changes nothing, so a control keeps its first place in the order.
    for (const auto& c : s.controls)
        if (c.get() == control) return;
    // Entries of destroyed controls go when a new one comes.
    std::erase_if(s.controls, [](const Ref<Control>& c) { return !c.get(); });
    s.controls.emplace_back(control);
}

void MouseManager::Unregister(Control* control) {
    State& s = S();
    std::erase_if(s.controls, [control](const Ref<Control>& c) { return !c.get() || c.get() == control; });
    // A leaving owner gets no OnEnd; a leaving focus holder does hear OnLoseFocus, through
    // SetFocus.
    if (s.current.get() == control) s.current = Ref<Control>();
    if (s.scrolled.get() == control) s.scrolled = Ref<Control>();
    if (s.focus.get() == control) SetFocus(nullptr);
}

void MouseManager::RegisterPanel(ClippingPanel* panel) {
    State& s = S();
    for (const auto& p : s.panels)
        if (p.get() == panel) return;
    s.panels.emplace_back(panel);
}

// Once the last panel of a layer is gone, the hit test treats that layer as unclipped.
void MouseManager::UnregisterPanel(ClippingPanel* panel) {
    std::erase_if(S().panels, [panel](const Ref<ClippingPanel>& p) { return !p.get() || p.get() == panel; });
}

void MouseManager::UnregisterAll() {
    // The owner is dropped without OnEnd, and clipping panels and the focus stay as they are.
    S().controls.clear();
    S().current = Ref<Control>();
}

void MouseManager::SetFocus(Control* control) {
    State& s = S();
    Control* old = s.focus.get();
    // The old control is not told when the focus moves to one of its descendants: going from a
    // panel to a field inside it sends only OnGetFocus to the field.
    if (old && (!control || (control != old && !IsAncestor(&old->gameObject(), &control->gameObject()))))
        old->OnLoseFocus();
    // The focus is read again because OnLoseFocus may have moved it. It is stored before
    // OnGetFocus, so the handler already finds its control focused.
    if (control != s.focus.get()) {
        s.focus = Ref<Control>(control);
        if (control) control->OnGetFocus();
    }
}

Control* MouseManager::CurrentControl() { return S().current.get(); }
Control* MouseManager::ScrolledControl() { return S().scrolled.get(); }
Control* MouseManager::FocusControl() { return S().focus.get(); }

bool MouseManager::Holds(const Control* control) {
    State& s = S();
    // Without the null check, null would match any empty reference and count as taking part.
    return control && (s.current.get() == control || s.scrolled.get() == control || s.vertical.get() == control ||
                       s.horizontal.get() == control);
}

bool MouseManager::Active() { return S().active; }

void MouseManager::SetActive(bool active) {
    State& s = S();
    if (s.active && !active) EndGesture();
    s.active = active;
}

void MouseManager::ResetState() { EndGesture(); }

void MouseManager::ResetHorizontalResponder() {
    State& s = S();
    // Acts only once the horizontal responder owns the gesture; one that is still waiting for its
    // drag leaves it running.
    if (s.current.get() && s.current.get() == s.horizontal.get()) EndGesture();
}

void MouseManager::ResetVerticalResponder() {
    State& s = S();
    if (s.current.get() && s.current.get() == s.vertical.get()) EndGesture();
}

Vector2 MouseManager::Track() {
    State& s = S();
    // Needs exactly one touch, so a drag with the mouse yields zero.
    if (s.mousePos.size() == 2 && Engine::Input::touchCount() == 1) return s.mousePos.back() - s.beginPos;
    return {};
}

float MouseManager::LastActivityTime() { return S().lastActivityTime; }

void MouseManager::ResetForTesting() {
    // The old state goes without OnEnd or OnLoseFocus being sent, and the listeners of MouseBegin
    // are removed too.
    S() = State();
    BeginSignal().Clear();
}

}  // namespace Tarq::Interface
