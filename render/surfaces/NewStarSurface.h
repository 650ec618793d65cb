#pragma once
// The globe of a star drawn close up (the star bodies' surface "Sun2", on the shader "Sky/Star"):
// a loading surface on the shared default sphere whose shared material carries the granulation
// (power, density scaled by the opacity, the phases of its animation) and the detail and activity
// colours the application chose for the star's spectral type. Before each camera draws it, it
// fills the same will-render record as the solid globes and raises it on its host, where the
// corona, halo, prominences and flares of the star listen; it listens itself, to switch to the
// distance-compressing variant while the star is smaller than 0.015 of half the screen. While
// enabled on a host it also follows the host's transparent order. Main thread.
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/BaseLoadingSurface.h"
#include "render/bodies/TransparentSorter.h"
#include "render/surfaces/BodyEventLinks.h"
#include "resources/loader/LodResourceLoaderObject.h"

namespace Tarq::Sky {

class NewStarSurface : public Bodies::BaseLoadingSurface, public Engine::RenderObjectEvents {
public:
    // Stores the host, configures the loader, then follows the host's events if enabled.
    void Init(Bodies::BaseBody* body) override;
    // The shared material: "_Density" = opacity × Density, "_AnimPhase" at the running time,
    // then the keyword lists. No "_Color".
    void UpdateMaterial() override;
    // The host's level; the default sphere "Planets/Default"; mesh and material shown apart.
    void ConfigureLoader() override;
    // Transformation, material and colours (the host's loading-complete event is not raised).
    void LoadingComplete(int lod) override;
    // The will-render hook: only a missing current camera stops it.
    void OnWillRenderObject() override;
    // "_Power" and the three colours into the shared material, once the renderer has one.
    void UpdateColors();
    virtual void OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info);
    virtual void OnTransparentSorted(Bodies::TransparentOrderInfo info);

    // The loader as a mesh-and-material loader; null for another kind.
    LodResourceLoaderObject* lodLoader() const;

    // Set on the template.
    int RenderQueueOffset = 0;
    float Power = 3;
    float Density = 10;
    float AnimationSpeed = 10;
    // Written by the star-colour code, which then calls UpdateColors.
    Engine::Vector3 detailColor{1, 1, 1};
    Engine::Vector3 detail2Color{1, 1, 1};
    Engine::Vector3 activityColor{1, 1, 1};
    Bodies::BaseBody::WillRenderInfo info;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BodyEventLinks _links;
};

}  // namespace Tarq::Sky
