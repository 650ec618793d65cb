#pragma once
// The Earth's globe: the night side's city lights fading in with the apparent size (heard from
// the host's will-render event, GlobeParameters::NightColor), two cloud phases while the device
// supports the detailed Earth, and the Moon's shadow at true sizes (off in orrery and exaggerated
// views, "FakeSizeProgress" not 0, or without an object registry that tells it). Main thread.
#include "engine/core/Signal.h"
#include "render/surfaces/NewSolidSurface.h"
#include "sky/IObjects.h"

namespace Tarq::Sky {

class EarthSurface : public NewSolidSurface {
public:
    // That of NewSolidSurface, then the object registry and the shadow lookup.
    void Init(Bodies::BaseBody* body) override;
    void UpdateMaterial() override;
    void OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info);

    float cloudsSpeed = 10;
    IObjects* _objects = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    Engine::Connection _willRender;
};

// The eclipse choice shared by the Earth and the Moon: the shadow of `occluder` in the Sun's
// light when the registry tells bodies are at their true sizes, else no shadow.
void WriteTrueSizeShadows(NewSolidSurface& surface, IObjects* objects, SolarObject* occluder);

}  // namespace Tarq::Sky
