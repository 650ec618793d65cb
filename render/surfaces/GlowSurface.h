#pragma once
// What the Sun's corona and halo share: a transparent layer drawn with one material of its own
// (planesMaterial, the renderer's shared material), fading in and out on its own over
// animationTime, placed in the drawing order at a fixed offset from its body's transparent order,
// and switched to its shader's FAKE_DISTANCE variant while the body is very small on screen. Both
// are always ready and write no "mvp1": their shaders use the engine's own matrices.
//
// Fades: Show on an active object with no fade running reports at once; otherwise it activates
// the object and fades to 1, reporting when the fade ends. Hide on an inactive object with no
// fade running reports at once; otherwise it fades to 0 and then deactivates the object and
// reports. A fade started during another one reverses it from where it is. The fade advances in
// UpdateMaterial, every frame. Main thread.
#include <memory>

#include "engine/render/Material.h"
#include "math/AnimatedEntity.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/BaseSurface.h"
#include "render/surfaces/BodyEventLinks.h"

namespace Tarq::Sky {

class GlowSurface : public Bodies::BaseSurface {
public:
    // Stores the host, configures the loader (nothing), sets the fade to 1 at once; an enabled
    // surface follows its host's events from here.
    void Init(Bodies::BaseBody* body) override;
    void Show() override;
    void Hide() override;
    // Nothing: these layers take no matrix.
    void UpdateTransformation() override {}
    // "_FadeColor" into planesMaterial.
    void UpdateFadeColor(Engine::Color color) override;
    bool IsReady() const override { return true; }

    // The apparent-size switch, on each will-render of the body's main surface.
    virtual void OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info);
    // Render queue of planesMaterial: RenderQueueBase() + 10 × order.
    void OnTransparentSorted(Bodies::TransparentOrderInfo info);
    virtual int RenderQueueBase() const = 0;

    MathLib::AnimatedFloat alphaAnim;
    float animationTime = 0.3f;
    std::unique_ptr<Engine::Material> planesMaterial;

protected:
    // The per-frame hook: UpdateTransformation (nothing), then UpdateMaterial.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The fade advanced by the frame time.
    float AdvanceFade();
    // "_Color" = color × opacity × fade (all four components), "_WorldPosition", then the keyword
    // lists, into planesMaterial.
    void WritePlaneParameters(Engine::Color color, float fade);
    // The renderer (added if missing) draws planesMaterial.
    void DrawWithPlanesMaterial();
    // The mesh holder (added if missing) holds the mesh.
    void DrawMesh(Engine::Mesh* mesh);
    // The quads pushed to the procedural mesh builder as one mesh (any further ones discarded
    // with the builder's warning), its bounds recalculated.
    static std::unique_ptr<Engine::Mesh> TakeQuads();

private:
    BodyEventLinks _links;
};

}  // namespace Tarq::Sky
