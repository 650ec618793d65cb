#pragma once
// The base of every interface element: a component that places its scene object in pixel space.
//
// Coordinates: the interface camera's half-height is half the screen height in pixels, so one
// world unit is one pixel. A control's position is the centre of its rectangle in pixels from the
// screen centre (x right, y up); its size is in pixels. Designed lengths (DesignSize, borders) are
// points: points x PixelScale = pixels. Pointer positions handed to the touch callbacks are screen
// pixels from the bottom-left corner; deltas are pixels per event.
//
// Layout runs every frame from the root down: each control takes its parent's rectangle, sizes
// and places itself per axis by its anchor, writes its node's local position when it changed,
// runs OnLayout, then lays out its active child controls. Opacity multiplies down the tree; a
// subtree transparent now and at the previous pass is skipped. Main thread.
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tarq::Interface {

class Control : public Engine::Component {
public:
    enum anchor { MIN_SIDE = 0, MAX_SIDE = 1, BOTH_SIDE = 2, CENTER = 3, RATIO = 4 };
    enum RelativeScale { as_parent = 0, small = -1, big = 1 };

    // Per axis (x, then y).
    std::array<anchor, 2> Anchor{CENTER, CENTER};
    // Points.
    Engine::Vector2 DesignSize{};
    // Reference size of RATIO anchors and proportional sizing; taken from DesignSize at the first
    // enable while it is (0, 0).
    Engine::Vector2 InitialSize{};
    // Distances to the parent's left and bottom, and right and top sides, in points.
    Engine::Vector2 BorderMin{};
    Engine::Vector2 BorderMax{};
    bool keepProportions = false;
    // Snap the right and top edges to whole pixels.
    bool roundPixel = false;
    float alpha = 1;
    RelativeScale relativeScale = as_parent;
    // Resolved scale kind 0 (small) or 1 (big); -1 until resolved.
    int finalScaleType = -1;
    // A pixel scale forced by a caller; 0: the framework's.
    float forcedScale = 0;

    // Touch callbacks, called by the touch dispatch.
    virtual void OnBegin(Engine::Vector2 pos) {}
    virtual void OnEnd() {}
    virtual void On3DTouch(Engine::Vector2 pos, float pressure, float maxPressure) {}
    virtual void OnEnableImplTarq() {}
    virtual void OnDisableImplTarq() {}
    virtual void OnClick(Engine::Vector2 pos) {}
    virtual void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) {}
    virtual void OnMoveRight(Engine::Vector2 pos, Engine::Vector2 deltaPos) {}
    virtual void OnMove2(std::array<Engine::Vector2, 2> pos, std::array<Engine::Vector2, 2> deltaPos) {}
    virtual void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) {}
    virtual void OnSlide2(std::array<Engine::Vector2, 2> pos, std::array<Engine::Vector2, 2> speed) {}
    virtual void OnWheel(float wheel) {}
    virtual void OnGetFocus() {}
    virtual void OnLoseFocus() {}
    virtual bool IsScrollable() { return false; }
    virtual bool HasVerticalRespond() { return false; }
    virtual bool HasHorizontalRespond() { return false; }
    virtual bool ScrollMousePriority() { return false; }
    // Pixels a gesture may travel and still click: 20 x dpi / 100 by default.
    virtual float ClickLimit();
    // The laid-out size in pixels, or points.
    virtual Engine::Vector2 size(bool in_points = false);
    // Lays this control and its subtree out inside the parent (none: the screen).
    virtual void Layout(Control* parent);
    // After this control is placed, before its children are laid out.
    virtual void OnLayout() {}
    // pos: screen pixels from the bottom-left corner.
    virtual bool HitTest(Engine::Vector2 pos);

    float FinalAlpha() const { return finalAlpha; }
    int ScaleType();
    float PixelScale();
    bool MouseControl() const { return mouseControl; }
    // Registers with the touch dispatch (true) or leaves it (false) while the object is active.
    void SetMouseControl(bool on);
    // The control on the node, looked up once per node.
    Control* GetComponent(Engine::GameObject* node);
    // The control on the parent node; none for a root.
    Control* parent();
    void Register();
    void Unregister();
    // Switches the object on or off; switching on lays it out at once.
    void SetActive(bool active);
    float MoveSensitivity() const { return _moveSensitivity; }
    void SetMoveSensitivity(float sensitivity) { _moveSensitivity = sensitivity; }
    Engine::Vector2 expected_size(Control* parent, bool in_points);
    Engine::Vector2 expected_size(Engine::Vector2 parent_size, Engine::Vector2 parent_ratio, bool in_points);
    // The size needed to hold the active child controls.
    Engine::Vector2 sufficient_size(bool self_include, bool in_points);
    // Per axis: size in points over InitialSize (1 where InitialSize is 0).
    Engine::Vector2 ratio();
    Engine::Vector2 position() const { return _position; }
    // Sets forcedScale on this control and every control below it, inactive ones too.
    void SetForcedScaleRecursive(float scale);
    // Whether the screen point (from the bottom-left corner) lies in the rectangle of the centre
    // position (screen-centred pixels) and size; left and bottom edges inside, right and top out.
    static bool InRect(Engine::Vector2 position, Engine::Vector2 size, Engine::Vector2 screenPos);
    // The nearest length in points that covers a whole number of pixels.
    float WholePixel(double x);
    float EvenSize(double x);
    Engine::Vector2 WholeVector(float x, float y) { return {WholePixel(x), WholePixel(y)}; }
    Engine::Vector2 WholeVector(Engine::Vector2 v) { return WholeVector(v.x, v.y); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Layout writes these; subclasses that size themselves otherwise may too.
    Engine::Vector2 _size{};
    Engine::Vector2 _position{};
    float finalAlpha = 1;

private:
    struct CachedControl {
        std::weak_ptr<void> node;
        Engine::Ref<Control> control;
    };
    bool mouseControl = false;
    std::unordered_map<const Engine::GameObject*, CachedControl> components;
    float _moveSensitivity = 20;
    Engine::Vector3 local_position{INFINITY, INFINITY, INFINITY};
};

}  // namespace Tarq::Interface
