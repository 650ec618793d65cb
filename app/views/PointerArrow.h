#pragma once
// An arrow on the screen border that points toward the selected object while it is out of view:
// it fades in over 0.5 s when the object leaves the view and out over 0.1 s when it returns.
// Drawn as a triangle of the interface's layer. Main thread.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "math/Vector3D.h"
#include "ui/core/Control.h"

namespace Tarq::Sky {
class SkyObject;
}

namespace Tarq::Zandrel {

class PointerArrow : public Interface::Control {
public:
    // Points.
    float border = 12;
    float borderTopLimit = 0;
    float borderBottomLimit = 0;
    float selfVisibility = 0;
    Engine::MeshRenderer* meshRenderer = nullptr;

    // Whether the object is off screen (the arrow is wanted).
    bool IsArrowVisible(const Sky::SkyObject* obj) const;
    // The arrow's corner (points from the screen's bottom-left) and its turn (degrees about the
    // view axis) for a direction in camera axes.
    void Place(const MathLib::Vector3D& d, Engine::Vector2& borderMin, float& angle) const;
    void Step(float dt);

protected:
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<Engine::Material> _material;
};

}  // namespace Tarq::Zandrel
