#pragma once
// The Sun's halo: one quad of side 2 × Radius ("Tarq/Halo") turned every frame to face the camera
// that is about to draw the body, its glow texture tinted with its own colour (not the body's).
// The quad mesh is shared by every halo of the run. Drawn just before the body's solid surfaces
// of the same order (1999 + 10 × order), which cover its bright core. Main thread.
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "render/surfaces/GlowSurface.h"

namespace Tarq::Sky {

class HaloSurface : public GlowSurface {
public:
    // Set on the template.
    Engine::Texture* texture = nullptr;
    Engine::Color color{1, 1, 1, 1};
    float Radius = 2;

    // The quad, built once and shared (tests reset it to build again).
    static inline std::unique_ptr<Engine::Mesh> planeMesh;

    // The fade advanced, then the halo's parameters and the keyword lists.
    void UpdateMaterial() override;
    int RenderQueueBase() const override { return 1999; }
    // The apparent-size switch, then the quad turned toward the camera.
    void OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info) override;

protected:
    void OnEnable() override;
};

}  // namespace Tarq::Sky
