#include "render/surfaces/CloudsSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "render/surfaces/GlobeParameters.h"

namespace Tarq::Sky {

void CloudsSurface::UpdateMaterial() {
    SolidSurface::UpdateMaterial();
    // The engine's clock starts with the scene: its time is the time since the scene was loaded.
    _cloudsOffset = GlobeParameters::CloudsOffset(Engine::Time::timeAsDouble());
    if (auto* material = OwnMaterial()) material->SetTextureOffset("_CloudsTex", _cloudsOffset);
}

void CloudsSurface::UpdateColors(Engine::Color color) {
    SolidSurface::UpdateColors(color);
    SetCloudsColor(color);
    if (auto* material = OwnMaterial()) material->SetColor("_CloudsColor", _cloudsColor);
}

void CloudsSurface::SetCloudsColor(Engine::Color color) { _cloudsColor = GlobeParameters::CloudsTint(color); }

}  // namespace Tarq::Sky
