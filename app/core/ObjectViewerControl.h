#pragma once
// The view area's control in Map and Big: it takes the touches of the sky (through the touch
// dispatch), hands them to the main controller's object viewer, raises its touch and click events,
// recomputes the viewer's distance from the controller's design values each frame and has the
// controller place the main camera through the viewer. Main thread.
#include <array>
#include <functional>
#include <optional>

#include "app/core/ObjectViewer.h"
#include "ui/core/Control.h"

namespace Tarq::Sky {
class SolarObject;
}

namespace Tarq::Zandrel {

class SkyCore;

class ObjectViewerControl : public Interface::Control {
public:
    using OnTouchDelegate = std::function<void()>;
    using ClickedHandler = std::function<void(Engine::Vector2)>;
    using StopAnimationDelegate = std::function<bool()>;

    SkyCore* skyCore = nullptr;
    OnTouchDelegate OnTouch;
    ClickedHandler Clicked;
    float StartAnimationTime = 0;
    StopAnimationDelegate StopAnimation;

    bool IsStartAnimation() const { return StartAnimationTime > 0; }
    // The controller's viewer (none without a controller).
    ObjectViewer* Viewer() const;

    // A new framing of obj: the viewer's orientation and zoom start again (turned there smoothly
    // when animated), its distance from the controller.
    static void InitViewer(SkyCore& core, ObjectViewer& viewer, const Sky::SolarObject* obj,
                           const MathLib::QuaternionD& baseRotation, std::optional<MathLib::Vector3D> axis,
                           bool animated);
    // The distance and zoom limits from the controller's design values and mode.
    static void SkyCoreToViewer(SkyCore& core, ObjectViewer& viewer);
    void ResetDistance() {}

    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnMove2(std::array<Engine::Vector2, 2> pos, std::array<Engine::Vector2, 2> deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    void OnWheel(float wheel) override;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Tarq::Zandrel
