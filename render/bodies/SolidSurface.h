#pragma once
// A lit, textured body surface: its loader fetches the mesh ("Planets/<tag>" for a body with its
// own model, else "Planets/Default"; moons under "Moons") and the textures (texturePath/<tag>, or
// "Moons/<tag>" for a moon) at the host's level of detail; each frame it writes "_LightDir"
// (toward the light, local frame), "_Color" (main colour, alpha × opacity × the object's external
// alpha) and "_ShadowIntensity" (s, 1 − s, 0, 0), s from 0.2 for a small body to 0.5 for one
// that fills the view, into its own material instance. While enabled it follows the host's
// transparent order: render queue = 2000 + 10 × order + RenderQueueOffset on the shared material.
// A body on the default sphere draws, each frame once its mesh is shown, the shared sphere of the
// level its pixel size asks (GlobeDetail), so a small planet costs a few hundred triangles and a
// close one keeps a smooth limb; a body's own model is drawn as loaded. Main thread.
#include <string>

#include "engine/core/Signal.h"
#include "math/Vector3D.h"
#include "render/bodies/BaseLoadingSurface.h"
#include "render/bodies/TransparentSorter.h"
#include "resources/loader/LodResourceLoaderObject.h"
#include "sky/BaseSolarObject.h"

namespace Tarq::Sky::Bodies {

class SolidSurface : public BaseLoadingSurface {
public:
    static constexpr int BaseRenderQueue = 2000;
    static constexpr int RenderQueueStep = 10;

    // Also follows the host's transparent order when the surface was enabled before it had a host
    // (main surfaces are made active).
    void Init(BaseBody* body) override;
    void UpdateMaterial() override;
    void ConfigureLoader() override;
    void LoadingComplete(int lod) override;
    virtual void OnTransparentSorted(TransparentOrderInfo info);
    virtual void UpdateShadowIntensity(BaseSolarObject& obj, const MathLib::Vector3D& observer);
    // "_Color" into the own material instance.
    virtual void UpdateColors(Engine::Color color);
    virtual void UpdateShadowIntensity(float shadow);
    virtual void UpdateLightDir(const MathLib::Vector3D& light);

    // On the default sphere: the shared sphere of the host's pixel size in place of the shown mesh
    // (nothing before a mesh is shown, nor for a body's own model).
    void ChooseGlobe();

    // The loader as a mesh-and-material loader; null for another kind.
    LodResourceLoaderObject* lodLoader() const;
    float Shadow() const { return _shadow; }

    // Set on the template.
    int RenderQueueOffset = 0;
    std::string texturePath;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    float _shadow = 0.2f;

private:
    void FollowTransparentOrder();
    Engine::Connection _sortConnection;
};

}  // namespace Tarq::Sky::Bodies
