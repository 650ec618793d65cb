#pragma once
// The tap selection of the sky view: a tap selects the tracked satellite drawn nearest to it. A
// disc under the tap beats anything beside it and, of two discs under it, the one nearer to the
// viewer wins; beside the discs a satellite is taken only within 10 large-UI pixels of its
// disc's edge. Satellites behind the camera are never taken, nor objects that are not tracked
// satellites. The choice is announced through ObjectSelected; whoever owns the selection (the
// main scene) changes it. Main thread.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "math/Vector3D.h"
#include "sky/ISelection.h"

namespace Engine {
class Camera;
}
namespace Tarq::Interface {
class InterfaceRoot;
}
namespace Tarq::Sky {
class IViewer;
}

namespace Tarq::Zandrel {

class SkyCore;

class SelectionScript : public Engine::Component, public Sky::ISelection {
public:
    // Made on the interface's object after the controller: the interface hands it the taps on
    // the sky, and a satellite it announces becomes the controller's selection.
    static SelectionScript& Install(Interface::InterfaceRoot& interface, Engine::Camera& mainCamera, SkyCore& core);

    static constexpr float ReachInLargePixels = 10;

    // Scene data, set before Create.
    Engine::Camera* hudCamera = nullptr;
    // The sky camera; its viewport may be shorter than the screen (from the bottom edge).
    Engine::Camera* mainCamera = nullptr;
    std::shared_ptr<Sky::IViewer> skyViewer;

    Engine::Signal<Sky::SkyObject*> ObjectSelected;
    // The scene's subscription to ObjectSelected, kept for this component's life.
    Engine::Connection sceneSelection;

    // Takes the main scene's viewer; the main scene's controller must exist.
    void Create();

    Sky::SkyObject* SelectedObject() const override;
    void SetSelectedObject(Sky::SkyObject* value) override;
    Sky::SkyObjectType SelectedObjectType() const override;
    bool UnselectWhenOffscreen() const override { return false; }
    // A tap at a screen position in pixels from the bottom-left corner.
    void OnClick(Engine::Vector2 pos) override;

    // The tracked satellite a tap at p (pixels from the sky view's centre) selects, or none.
    Sky::SkyObject* CalcNearestSatelliteObject(Engine::Vector2 p) const;
    // Pixels from the sky view's centre (z > 0 in front of the camera) and the squared distance
    // from the viewer (0 behind the camera).
    MathLib::Vector3D CalcObjectScreenPositionAndDepth(const Sky::SkyObject& obj, double& depth) const;

private:
    float ScreenHeight() const;
};

}  // namespace Tarq::Zandrel
