#pragma once
// The two host events a layer follows while it is enabled: the main surface's will-render record
// (to the layer's OnMainSurfaceWillRender) and the transparent order (to its OnTransparentSorted).
// Following again while linked changes nothing; the links drop with Reset or with this object.
// Main thread.
#include "engine/core/Signal.h"
#include "render/bodies/BaseBody.h"

namespace Tarq::Sky {

class BodyEventLinks {
public:
    template <typename Surface>
    void Follow(Bodies::BaseBody* body, Surface* surface) {
        if (body == nullptr) return;
        if (!_willRender.connected())
            _willRender = body->eventMainSurfaceWillRender.Subscribe(
                [surface](const Bodies::BaseBody::WillRenderInfo& info) { surface->OnMainSurfaceWillRender(info); });
        if (!_sorted.connected())
            _sorted = body->eventTransparentSort.Subscribe(
                [surface](Bodies::TransparentOrderInfo info) { surface->OnTransparentSorted(info); });
    }
    void Reset() {
        _willRender.reset();
        _sorted.reset();
    }

private:
    Engine::Connection _willRender;
    Engine::Connection _sorted;
};

}  // namespace Tarq::Sky
