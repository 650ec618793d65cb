/*
 * Creates the views under the interface's root and, each frame, fits them to the viewer's mode and
 * hands them the selected object. Create only wires things up and leaves the bands and overlays
 * inactive; Update calls LayOut to size and activate them, then gives the visible band its line.
 * LayOut is skipped when laidOutByInterface is set.
 */
#include "app/views/SkyViews.h"

#include <cmath>

#include "app/core/ObjectViewerControl.h"
#include "app/core/SkyCore.h"
#include "app/views/AltitudeGraphControl.h"
#include "app/views/CaptionsScript.h"
#include "app/views/CardinalLabelsScript.h"
#include "app/views/MapControl.h"
#include "app/views/PointerArrow.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "framework/UtilsDisplay.h"
#include "satellites/Satellite.h"
#include "sky/PlanetNavigator.h"

namespace Tarq::Zandrel {

// Rounded to whole pixels; LayOut gives the sky the rest, so the two always fill the height: 721
// gives a band of 361 and leaves 360.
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
    Engine::GameObject& stripNode = Engine::GameObject::Create("AltitudeGraph", &interfaceRoot);
    views.strip = &stripNode.AddComponent<AltitudeGraphControl>();
    views.strip->mainCamera = core.mainCamera;
    views.strip->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::MAX_SIDE};
    views.strip->SetActive(false);
    auto overlay = [&](const char* name) -> Engine::GameObject& {
        Engine::GameObject& o = Engine::GameObject::Create(name, &interfaceRoot);
        // Inactive before its component is added, so an overlay stays hidden until LayOut first
        // sees Glintor.
        o.SetActive(false);
        return o;
    };
    views.captions = &overlay("Captions").AddComponent<CaptionsScript>();
    views.captions->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    views.cardinals = &overlay("CardinalLabels").AddComponent<CardinalLabelsScript>();
    views.cardinals->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    views.arrow = &overlay("PointerArrow").AddComponent<PointerArrow>();
    // The sky's touch area, below the map band when it shows.
    Engine::GameObject& viewerNode = Engine::GameObject::Create("ObjectViewerControl", &interfaceRoot);
    views.viewerControl = &viewerNode.AddComponent<ObjectViewerControl>();
    views.viewerControl->skyCore = &core;
    views.viewerControl->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    return views;
}

void SkyViews::Update() {
    // The pointers are filled in after the component is added, so an update before that does
    // nothing.
    if (core == nullptr || map == nullptr || strip == nullptr) return;
    const SkyCore::Mode mode = core->ViewerMode();
    // Comes before the selection is handed on, because the map's line waits for a height that this
    // call sets.
    if (!laidOutByInterface) LayOut(mode);
    // Each band follows the selection once it has its size (its line is sampled at its scale).
    if (mode == SkyCore::Mode::Map && core->Object() != _tracked && map->size().y > 0) {
        // Remembered only when the line is really set: a selection made in another mode, or before
        // the map has a height, is picked up on a later frame.
        _tracked = core->Object();
        map->SetLineObject(core->Object());
    }
    if (mode == SkyCore::Mode::Big && core->Object() != _graphed) {
        _graphed = core->Object();
        // The navigator goes in before the line is set. It stays owned by SkyCore; the strip gets
        // a plain pointer.
        strip->navigator = SkyCore::navigator.get();
        strip->SetLineObject(core->Object());
    }
}

void SkyViews::LayOut(SkyCore::Mode mode) {
    const float H = static_cast<float>(Engine::Screen::height());
    const float band = mode == SkyCore::Mode::Glintor ? 0 : MapBandHeight(H);
    // The band is in pixels for the sky's controller and in points for the controls. On a 720
    // pixel screen with a pixel scale of 2 it is 360 pixels, or 180 points; in Glintor it is 0 and
    // the sky has the full height.
    const float points = band / UtilsDisplay::PixelScale(1);
    core->earchPixelSize = H - band;
    core->Shift(0, band);
    if (viewerControl) viewerControl->BorderMax = {0, points};
    map->DesignSize = strip->DesignSize = {0, points};
    // This runs every frame, so SetActive is called only when the state really changes.
    if (map->gameObject().activeSelf() != (mode == SkyCore::Mode::Map)) map->SetActive(mode == SkyCore::Mode::Map);
    if (strip->gameObject().activeSelf() != (mode == SkyCore::Mode::Big)) strip->SetActive(mode == SkyCore::Mode::Big);
    const bool glintor = mode == SkyCore::Mode::Glintor;
    for (Interface::Control* overlay : std::initializer_list<Interface::Control*>{captions, cardinals, arrow})
        if (overlay && overlay->gameObject().activeSelf() != glintor) overlay->SetActive(glintor);
    // Done after the loop above has activated the captions, and once in this component's life;
    // returning to Glintor later does not make them again.
    if (!_captionsMade && captions && glintor) {
        _captionsMade = true;
        captions->CreateCaptions();
    }
}

}  // namespace Tarq::Zandrel
