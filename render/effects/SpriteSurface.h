#pragma once
// The simplest surface: a body drawn as a screen-facing sprite of a fixed pixel size (its solar
// object's MinAllowablePixelSize), tinted with the body's colour and faded with its opacity and
// external alpha. While enabled on a body it takes the body's transparent order as its render
// queue (2000 + 10 × order). Always ready. Main thread.
#include "engine/core/Signal.h"
#include "render/bodies/BaseSurface.h"
#include "render/bodies/TransparentSorter.h"

namespace Tarq::Sky {

class SpriteSurface : public Bodies::BaseSurface, public Engine::RenderObjectEvents {
public:
    // Whether "_Scale" follows the drawing camera's pixel height instead of the screen's.
    static inline bool noPixelScale = false;

    void Init(Bodies::BaseBody* body) override;
    void UpdateMaterial() override;
    bool IsReady() const override { return true; }

    // With noPixelScale: "_Scale" for the camera that is about to draw.
    void OnWillRenderObject() override;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FollowTransparentOrder();
    Engine::Connection _sortConnection;
};

}  // namespace Tarq::Sky
