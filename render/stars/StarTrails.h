#pragma once
// The star trails: while simulated time runs and the field of view is wide, short arcs about the
// celestial pole show the sky's apparent turning. The star field writes the raw tail angle each
// frame; the trails smooth it, switch their object on while an angle arrives or has not settled
// back to 0, and hand the shader ("Tarq/StarTrails") the arc's rotation and width. The trails
// mesh (Resources/Stars/Trails, StarFieldBuilder.h) is laid out in the equatorial frame: the
// object turns it into the scene's. Main thread.
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace Tarq::Sky::Stars {

class StarTrails : public Engine::Component, public Engine::RenderObjectEvents {
public:
    explicit StarTrails(Engine::MeshRenderer* renderer) : meshRenderer(renderer) {}

    float baseWidth = 4;
    float transparency = 1;
    float maxTailAngle = 4;
    static constexpr float TailFilter = 0.95f;
    Engine::MeshRenderer* meshRenderer;

    // Degrees: the smoothed angle (tending to minus the raw one).
    float TailAngle() const { return tailAngle; }
    void SetTailAngle(float raw);

    void OnWillRenderObject() override;

protected:
    void Start() override;

private:
    float tailAngle = 0;
};

}  // namespace Tarq::Sky::Stars
