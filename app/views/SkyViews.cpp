#include "app/views/SkyViews.h"

#include <cmath>

#include "app/core/ObjectViewerControl.h"
#include "app/core/SkyCore.h"
#include "app/views/MapControl.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "framework/UtilsDisplay.h"
#include "satellites/Satellite.h"

namespace Tarq::Zandrel {

float SkyViews::MapBandHeight(float screenHeight) { return std::round(screenHeight * MapBandShare); }

SkyViews& SkyViews::Create(Engine::GameObject& interfaceRoot, SkyCore& core) {
    Engine::GameObject& node = Engine::GameObject::Create(ObjectName, &interfaceRoot);
    auto& views = node.AddComponent<SkyViews>();
    views.core = &core;
    Engine::GameObject& mapNode = Engine::GameObject::Create("EarthMap", &interfaceRoot);
    views.map = &mapNode.AddComponent<MapControlWithLine>();
    views.map->mainCamera = core.mainCamera;
    views.map->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::MAX_SIDE};
    views.map->SetActive(false);
    // The sky's touch area, below the map band when it shows.
    Engine::GameObject& viewerNode = Engine::GameObject::Create("ObjectViewerControl", &interfaceRoot);
    views.viewerControl = &viewerNode.AddComponent<ObjectViewerControl>();
    views.viewerControl->skyCore = &core;
    views.viewerControl->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    return views;
}

void SkyViews::Update() {
    if (core == nullptr || map == nullptr) return;
    const float H = static_cast<float>(Engine::Screen::height());
    const bool showMap = core->ViewerMode() == SkyCore::Mode::Map;
    if (showMap) {
        const float band = MapBandHeight(H);
        map->DesignSize = {0, band / UtilsDisplay::PixelScale(1)};
        if (!map->gameObject().activeSelf()) map->SetActive(true);
        core->earchPixelSize = H - band;
        if (viewerControl) viewerControl->BorderMax = {0, map->DesignSize.y};
        core->Shift(0, band);
        // The track is sampled at the map's scale: once the map has its size.
        if (core->Object() != _tracked && map->size().y > 0) {
            _tracked = core->Object();
            map->SetLineObject(core->Object());
        }
    } else {
        if (map->gameObject().activeSelf()) map->SetActive(false);
        core->earchPixelSize = H;
        if (viewerControl) viewerControl->BorderMax = {0, 0};
        core->Shift(0, 0);
    }
}

}  // namespace Tarq::Zandrel
