#pragma once
// The high-resolution view of a planet: a tiled sphere (HiRes::Obj6) beside the body's main
// surface, with a layer of the planet's surface images and, when the main surface is a cloud
// globe or a globe that draws its own clouds (the Earth's, "CLOUDS_ON"), a layer of cloud images.
// The draw level stops at the deepest level of which the planet's folder holds images. While the planet is larger on screen than half the screen's
// shorter side and every level-0 tile image of every layer is loaded, the main surface's renderer
// is off and the tiles are drawn; otherwise the main surface is drawn. The tiles keep refining
// and loading in either case, so that the switch happens as soon as they are ready. Main thread.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "render/bodies/BaseSurface.h"

namespace Tarq::Sky {

namespace HiRes {
class Obj6;
}
namespace Bodies {
class SolidSurface;
}
class CloudsSurface;

class HDSurface : public Bodies::BaseSurface {
public:
    // The host, its loader, and (once) the main surface this one stands in for.
    void Init(Bodies::BaseBody* body) override;
    // "mvp1_global", and with a cloud layer "mvp1_global_cloud".
    void UpdateTransformation() override;
    using Bodies::BaseSurface::UpdateTransformation;
    bool IsReady() const override { return true; }

    HiRes::Obj6* sphere() const { return _hdSurfaceImpl; }
    int cloudsLayer() const { return _cloudsLayer; }

    Bodies::BaseSurface* owner = nullptr;
    CloudsSurface* ownerCloudsSurface = nullptr;
    Bodies::SolidSurface* ownerSolidSurface = nullptr;
    Engine::Matrix4x4 mvp_cloud = Engine::Matrix4x4::zero();
    Engine::Color currentColor{0, 0, 0, 1};
    // The main surface draws the clouds itself (the Earth's globe): its tiles get a clouds layer
    // too, tinted as a cloud globe over the body colour would be, without drift.
    bool ownerDrawsClouds = false;

    static constexpr int MaxTexLevel = 4;
    static constexpr int MaxMeshLevel = 5;
    // Pixels of planet size per draw level.
    static constexpr float PixelsPerDrawLevel = 512;
    // The shadow intensity when the main surface is not a solid one.
    static constexpr float DefaultShadow = 0.2f;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetOwnerRendererEnabled(bool enabled);
    bool HasCloudsLayer() const { return ownerCloudsSurface != nullptr || ownerDrawsClouds; }
    HiRes::Obj6* _hdSurfaceImpl = nullptr;
    int _cloudsLayer = 0;
};

}  // namespace Tarq::Sky
