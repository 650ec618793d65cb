/*
 * Connects touch input and the sky core to the orbit viewer. Pointer events are passed straight to
 * the viewer, which stores them until the next Update. Each frame the framing (distance and zoom
 * limits) is derived again from the core's mode and screen, then the viewer advances, then the
 * result is applied to the core.
 */
#include "app/core/ObjectViewerControl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/core/SkyCore.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "satellites/Satellite.h"
#include "sky/SolarObject.h"

namespace Tarq::Zandrel {

// Null until a core is set; the handlers below then skip the viewer.
ObjectViewer* ObjectViewerControl::Viewer() const { return skyCore ? &skyCore->viewer : nullptr; }

void ObjectViewerControl::InitViewer(SkyCore& core, ObjectViewer& viewer, const Sky::SolarObject* obj,
                                     const MathLib::QuaternionD& baseRotation, std::optional<MathLib::Vector3D> axis,
                                     bool animated) {
    // Reset comes first because it sets the ColliderRadius that SkyCoreToViewer multiplies and
    // because it stops animations, which would end the one started last.
    viewer.Reset(baseRotation, axis, obj ? obj->SurfaceRadiusAtMaximalZoom() : 1, animated);
    SkyCoreToViewer(core, viewer);
    viewer.AnimatedRotation(baseRotation, 0.5f);
}

void ObjectViewerControl::SkyCoreToViewer(SkyCore& core, ObjectViewer& viewer) {
    viewer.baseFov = core.baseFOV;
    const double h = core.mainViewer ? core.mainViewer->Height() : std::max(1, Engine::Screen::height());
    const double w = std::max(1, Engine::Screen::width());
    double c = 0, a = 1;
    const bool big = core.ViewerMode() == SkyCore::Mode::Big && core.Object() != nullptr;
    if (big) {
        // The model's bounding sphere fits the view.
        c = core.satelliteDistanceCoef * std::max(1.0, h / w);
        // A sphere of radius R touches the edges of the view at distance R / sin(half angle). On a
        // square screen with baseFov 45 and c = 1 that is R / 0.383 = 2.61 R.
        a = std::sin(NaturalViewer::cameraFOVbyUniversal(viewer.baseFov, h / w) * std::numbers::pi / 360);
    } else {
        // The Earth's radius spans earchPixelSize / earthDistanceCoef pixels.
        c = core.earthDistanceCoef * h / std::max(1.0f, core.earchPixelSize);
        const float fov = static_cast<float>(NaturalViewer::cameraFOVbyUniversal(viewer.baseFov, h / w));
        a = std::tan(fov * static_cast<float>(std::numbers::pi) / 360);
    }
    viewer.CameraDistance = c / a * viewer.ColliderRadius * viewer.CameraDistanceCoef;
    if (big) {
        // At userTan = a / c the eye distance CameraDistance x userTan is ColliderRadius x
        // CameraDistanceCoef, so with a coefficient of 1 this limit lies at the sphere's surface.
        viewer.MinUserTan = std::max(0.25, a / c);
        viewer.MaxUserTan = 5;
    } else {
        // Equal limits fix the zoom at 1: a pinch stretches it elastically and it springs back on
        // release.
        viewer.MinUserTan = viewer.MaxUserTan = 1;
    }
}

void ObjectViewerControl::Awake() { SetMouseControl(true); }

void ObjectViewerControl::Update() {
    ObjectViewer* viewer = Viewer();
    if (viewer == nullptr || skyCore->ViewerMode() == SkyCore::Mode::Glintor) return;
    // Repeated every frame so that a resized screen or a changed core setting takes effect at
    // once.
    SkyCoreToViewer(*skyCore, *viewer);
    // A StopAnimation callback that returns true holds the viewer and the countdown still, while
    // ApplyViewer below still runs with the new distance.
    if (!(StopAnimation && StopAnimation())) {
        if (StartAnimationTime > 0) StartAnimationTime -= Engine::Time::deltaTime();
        viewer->Update(Engine::Time::deltaTime());
    }
    skyCore->ApplyViewer(*viewer);
}

void ObjectViewerControl::OnBegin(Engine::Vector2 pos) {
    if (OnTouch) OnTouch();
    if (auto* v = Viewer()) v->OnBegin(pos);
}

void ObjectViewerControl::OnEnd() {
    if (auto* v = Viewer()) v->touched = false;
}

void ObjectViewerControl::OnClick(Engine::Vector2 pos) {
    if (Clicked) Clicked(pos);
}

void ObjectViewerControl::OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) {
    if (auto* v = Viewer()) v->OnMove(pos, deltaPos);
}

void ObjectViewerControl::OnMove2(std::array<Engine::Vector2, 2> pos, std::array<Engine::Vector2, 2> deltaPos) {
    if (auto* v = Viewer()) v->OnMove2(pos, deltaPos);
}

void ObjectViewerControl::OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float) {
    if (auto* v = Viewer()) v->OnSlide(pos, deltaPos);
}

void ObjectViewerControl::OnWheel(float wheel) {
    if (auto* v = Viewer()) v->OnWheel(wheel);
}

}  // namespace Tarq::Zandrel
