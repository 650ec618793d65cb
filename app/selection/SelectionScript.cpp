/*
 * Turns a tap on the sky into an announced satellite. OnClick converts the screen position to
 * pixels from the sky view's centre, the search projects each tracked satellite into the same
 * pixels and keeps the best match, and SetSelectedObject raises the signal. The selection itself
 * is not stored here: it is read back from the controller's satelliteID, which the subscription
 * made in Install updates.
 */
#include "app/selection/SelectionScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/core/SkyCore.h"
#include "app/core/ZandrelObjects.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/UtilsDisplay.h"
#include "math/MathEx.h"
#include "satellites/Satellite.h"
#include "sky/IObjects.h"
#include "sky/IViewer.h"
#include "ui/core/InterfaceRoot.h"

namespace Tarq::Zandrel {

using MathLib::Vector3D;

namespace {
struct SearchSelectionObject {
    Sky::SkyObject* Obj;
    float Distance;  // pixels from the tap to the disc, 0 inside it
    double Depth;    // squared distance from the viewer
};

std::string Text(const Vector3D& v) {
    char b[96];
    // Four significant digits need at most 11 characters, as in -1.234e+100, so three numbers with
    // their punctuation fit easily.
    std::snprintf(b, sizeof b, "(%.4g, %.4g, %.4g)", v.x, v.y, v.z);
    return b;
}
}  // namespace

SelectionScript& SelectionScript::Install(Interface::InterfaceRoot& interface, Engine::Camera& mainCamera,
                                          SkyCore& core) {
    auto& selection = interface.gameObject().AddComponent<SelectionScript>();
    selection.hudCamera = interface.interfaceCamera;
    selection.mainCamera = &mainCamera;
    selection.Create();
    // The controller is captured by reference, so it must outlive this connection. A null
    // announcement leaves its satellite as it was.
    selection.sceneSelection = selection.ObjectSelected.Subscribe([&core](Sky::SkyObject* obj) {
        if (obj != nullptr) core.SetSatellite(obj->id());
    });
    interface.SetSelection(&selection);
    return selection;
}

void SelectionScript::Create() {
    // Without a controller skyViewer stays null, and the search then finds nothing for any tap.
    if (SkyCore::Instance != nullptr) skyViewer = SkyCore::Instance->mainViewer;
}

Sky::SkyObject* SelectionScript::SelectedObject() const {
    if (SkyCore::Instance == nullptr || SkyCore::Objects == nullptr) return nullptr;
    return SkyCore::Objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, SkyCore::Instance->satelliteID).get();
}

void SelectionScript::SetSelectedObject(Sky::SkyObject* value) {
    Sky::SkyObject* selected = SelectedObject();
    if (value == selected) return;
    // A different object with the same id and type counts as the current selection, so it is not
    // announced again.
    if (value != nullptr && selected != nullptr && value->id() == selected->id() && value->type() == selected->type()) return;
    ObjectSelected.Raise(value);
}

Sky::SkyObjectType SelectionScript::SelectedObjectType() const {
    Sky::SkyObject* selected = SelectedObject();
    return selected ? selected->type() : Sky::SkyObjectType::None;
}

float SelectionScript::ScreenHeight() const {
    const float a = mainCamera ? mainCamera->rect.height : 1;
    return a * static_cast<float>(Engine::Screen::height());
}

void SelectionScript::OnClick(Engine::Vector2 pos) {
    // With an 800 pixel screen and HUD and a sky viewport of 0.8, a tap at y = 320 gives 320 + 80
    // - 400 = 0, the sky's centre.
    const float a = mainCamera ? mainCamera->rect.height : 1;
    const float H = static_cast<float>(Engine::Screen::height());
    const float w = hudCamera ? static_cast<float>(hudCamera->pixelWidth()) : static_cast<float>(Engine::Screen::width());
    const float h = hudCamera ? static_cast<float>(hudCamera->pixelHeight()) : H;
    // Measured from the centre of the sky viewport, which starts at the screen's bottom edge.
    const Engine::Vector2 p(pos.x - w / 2, pos.y + (1 - a) * H * 0.5f - h / 2);
    if (Sky::SkyObject* best = CalcNearestSatelliteObject(p)) SetSelectedObject(best);
}

Vector3D SelectionScript::CalcObjectScreenPositionAndDepth(const Sky::SkyObject& obj, double& depth) const {
    // Depth stays 0 without a viewer or behind the camera, and the search skips such objects.
    depth = 0;
    if (!skyViewer) return Vector3D(0, 0, -1);
    const Vector3D direction = obj.GetDirection(*skyViewer);
    const Vector3D s = MathLib::MathEx::WorldToScreenCenteredPoint(direction, skyViewer->Rotation(), skyViewer->Tan(), ScreenHeight());
    if (s.z > 0) depth = (obj.position - skyViewer->Position()).sqrMagnitude();
    return s;
}

Sky::SkyObject* SelectionScript::CalcNearestSatelliteObject(Engine::Vector2 p) const {
    // The cast gives null both for a missing registry and for one of another type.
    auto* objects = dynamic_cast<ZandrelObjects*>(SkyCore::Objects);
    if (objects == nullptr || !skyViewer) return nullptr;
    const float reach = ReachInLargePixels * UtilsDisplay::PixelScale(1);
    std::optional<SearchSelectionObject> best;
    for (const auto& sat : objects->Tracked()) {
        if (!sat) continue;
        double depth = 0;
        const Vector3D s = CalcObjectScreenPositionAndDepth(*sat, depth);
        Engine::Log::Info("SetIfNear: " + sat->name() + " " + Text(sat->position) + " " + Text(s) + " " + std::to_string(depth));
        if (depth <= 0) continue;
        const float dx = static_cast<float>(s.x) - p.x, dy = static_cast<float>(s.y) - p.y;
        // Distance to the disc's edge: with a pixel size of 12, a tap 20 pixels from the centre
        // gives 14, and one 4 pixels away is clamped to 0.
        const float c = std::max(std::sqrt(dx * dx + dy * dy) - 0.5f * skyViewer->PixelSize(*sat), 0.0f);
        bool take;
        if (c == 0) {
            // Replaces a candidate beside the tap or a farther disc under it; at equal depth the
            // earlier one stays.
            take = !(best && best->Distance == 0 && best->Depth <= depth);
        } else {
            if (c > reach) continue;
            // A best distance of 0 is never above c, so a disc under the tap cannot be displaced
            // from here.
            take = !(best && best->Distance <= c);
        }
        if (take) best = SearchSelectionObject{sat.get(), c, depth};
    }
    return best ? best->Obj : nullptr;
}

}  // namespace Tarq::Zandrel
