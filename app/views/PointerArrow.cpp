/*
 * Builds an arrowhead mesh on a child node, then each frame decides whether the selected object is
 * out of view, puts the arrow on the border and fades it. Step ties this together: IsArrowVisible
 * sets the fade's direction, Place gives the corner and the turn, and the material's alpha does
 * the showing and hiding. Layout is in points, while the visibility test is in pixels.
 */
#include "app/views/PointerArrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "framework/UtilsDisplay.h"
#include "math/MathEx.h"
#include "services/SafeZones.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyObject.h"

extern const char* const zandrel_app_shaders[];

namespace Tarq::Zandrel {

using MathLib::MathEx;
using MathLib::Vector3D;

void PointerArrow::Awake() {
    // The shaders are registered before the material below asks for one by name.
    Engine::Shader::RegisterEmbedded(zandrel_app_shaders);
    gameObject().SetLayer(std::max(0, Engine::LayerMask::NameToLayer("UI")));
    DesignSize = {24, 24};
    Anchor = {MIN_SIDE, MIN_SIDE};
    // An arrowhead pointing up (+y), in a unit square about the centre.
    Engine::GameObject& node = Engine::GameObject::Create("Arrow", &gameObject());
    node.SetLayer(gameObject().layer());
    auto mesh = std::make_unique<Engine::Mesh>();
    mesh->vertices = std::vector<Engine::Vector3>{{0, 0.5f, 0}, {0.45f, -0.45f, 0}, {0, -0.2f, 0}, {-0.45f, -0.45f, 0}};
    // Two triangles share the edge from the tip to the notch at (0, -0.2), which makes the concave
    // tail.
    mesh->triangles = std::vector<int>{0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    node.AddComponent<Engine::MeshFilter>().SetMesh(std::move(mesh));
    meshRenderer = &node.AddComponent<Engine::MeshRenderer>();
    _material = std::make_unique<Engine::Material>("Zandrel/PlainRect");
    _material->SetColor("_Color", Engine::Color(1, 0.78f, 0.24f, 1));
    // The renderer gets a plain pointer; this component owns the material, so it must live as long
    // as the renderer uses it.
    meshRenderer->SetSharedMaterial(_material.get());
    meshRenderer->SetEnabled(true);
    const float ps = UtilsDisplay::PixelScale(1);
    node.transform().SetLocalScale({DesignSize.x * ps, DesignSize.y * ps, 1});
}

bool PointerArrow::IsArrowVisible(const Sky::SkyObject* obj) const {
    const Sky::IViewer* viewer = Sky::SkyCoreBase::Viewer();
    if (obj == nullptr || viewer == nullptr) return false;
    const float sz = viewer->PixelSize(*obj);
    const float ps = UtilsDisplay::PixelScale(1);
    const Vector3D p = MathEx::WorldToScreenCenteredPoint(obj->GetDirection(*viewer), viewer->Rotation(),
                                                          viewer->UniversalTan());
    const double W = Engine::Screen::width(), H = Engine::Screen::height();
    // The point is measured from the screen's centre, and half the object's size is added so that
    // it counts as gone only when wholly outside. The limits pull the top and bottom edges inward:
    // with H 720, sz 20, borderTopLimit 50 and ps 2, the top one is 360 + 10 - 100 = 270.
    return p.z <= 0 || std::abs(p.x) > W / 2 + sz / 2 || p.y >= H / 2 + sz / 2 - borderTopLimit * ps ||
           -p.y >= H / 2 + sz / 2 - borderBottomLimit * ps;
}

// Follows the ray from the screen's centre along (d.x, d.y) to the border; d.z plays no part. On a
// 360 x 360 point screen with the default border and no insets, xSide is 156, so d = (2, 1) meets
// the right side at y = 78 and gives the corner (324, 246).
void PointerArrow::Place(const Vector3D& d, Engine::Vector2& borderMin, float& angle) const {
    const float ps = UtilsDisplay::PixelScale(1);
    const float W = Engine::Screen::width() / ps, H = Engine::Screen::height() / ps;
    const float w = DesignSize.x, h = DesignSize.y;
    const auto insets = SafeZones::GetInterfaceSafeZoneInsets();
    const float T = border + borderTopLimit + insets.top / ps, B = border + borderBottomLimit + insets.bottom / ps;
    const float yTop = H / 2 - h / 2 - T, yBottom = -(H / 2 - h / 2 - B), xSide = W / 2 - w / 2 - border;
    const double dx = d.x, dy = d.y;
    const auto onSide = [&](double y) { return y >= yBottom && y <= yTop; };
    if (dx > 0 && onSide(xSide * dy / dx)) {
        borderMin = {W - border - w, static_cast<float>(H / 2 + xSide * dy / dx - h / 2)};
    } else if (dx <= 0 && dx != 0 && onSide(-xSide * dy / dx)) {
        borderMin = {border, static_cast<float>(H / 2 - xSide * dy / dx - h / 2)};
    } else {
        // The ray leaves through the top or bottom. A direction straight along the view axis (dx
        // and dy both 0) also ends here, at the bottom centre.
        const float y = dy > 0 ? yTop : yBottom;
        const double x = dy != 0 ? y * dx / dy : 0;
        borderMin = {static_cast<float>(W / 2 + x - w / 2), dy > 0 ? H - T - h : B};
    }
    // The arguments are swapped to measure from +y, where the arrowhead points at rest: a
    // direction to the right gives -90.
    angle = -static_cast<float>(std::atan2(dx, dy) * 180 / std::numbers::pi);
}

void PointerArrow::Step(float dt) {
    const Sky::SkyObject* obj = Sky::SkyCoreBase::SelectedObject();
    const Sky::IViewer* viewer = Sky::SkyCoreBase::Viewer();
    const bool wanted = IsArrowVisible(obj);
    // Placing does not depend on `wanted`, so the arrow keeps following the object while it fades
    // out. With nothing selected it fades where it was last put.
    if (obj != nullptr && viewer != nullptr && meshRenderer != nullptr && meshRenderer->enabled()) {
        const Vector3D d = viewer->Rotation().Inverse() * obj->GetDirection(*viewer);
        float angle = 0;
        Place(d, BorderMin, angle);
        transform().SetRotation(Engine::Quaternion::Euler(0, 0, angle));
    }
    if (meshRenderer != nullptr) meshRenderer->SetEnabled(true);
    MathEx::go_to(selfVisibility, wanted ? 1.0f : 0.0f, (wanted ? 2.0f : 10.0f) * dt);
    alpha = selfVisibility;
    if (_material) _material->SetFloat("_Alpha", FinalAlpha() > 0 ? selfVisibility : 0);
}

void PointerArrow::Update() { Step(Engine::Time::deltaTime()); }

}  // namespace Tarq::Zandrel
