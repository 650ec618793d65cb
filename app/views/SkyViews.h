#pragma once
// What the application's interface will do for the sky views, until it lands: under the object
// "Interface" it shows the world map (Map mode) or the altitude strip (Big mode) in a fixed band
// at the top of the screen and gives the sky the height below it (the controller's
// `earchPixelSize` and its picture shift), keeps the band on the selected satellite, and gives the
// whole screen back in Glintor, where it shows the captions, the cardinal letters and the arrow
// toward the selected object (the captions are made at its first frame). Main thread.
#include "app/core/SkyCore.h"
#include "engine/core/Component.h"

namespace Tarq::Sky {
class Satellite;
}

namespace Tarq::Zandrel {

class AltitudeGraphControl;
class CaptionsScript;
class CardinalLabelsScript;
class PointerArrow;
class MapControlWithLine;
class ObjectViewerControl;
class SkyCore;

class SkyViews : public Engine::Component {
public:
    static constexpr const char* ObjectName = "SkyViews";
    // The band's height as a share of the screen height.
    static constexpr float MapBandShare = 0.5f;

    SkyCore* core = nullptr;
    MapControlWithLine* map = nullptr;
    AltitudeGraphControl* strip = nullptr;
    CaptionsScript* captions = nullptr;
    CardinalLabelsScript* cardinals = nullptr;
    PointerArrow* arrow = nullptr;
    ObjectViewerControl* viewerControl = nullptr;
    // The interface's controller lays the bands out and shows them by mode; this then only makes
    // each band follow the selection.
    bool laidOutByInterface = false;

    // Makes the object under the interface's root, with the map.
    static SkyViews& Create(Engine::GameObject& interfaceRoot, SkyCore& core);
    // Pixels of the map band for a screen height.
    static float MapBandHeight(float screenHeight);

protected:
    void Update() override;

private:
    // The bands by mode over the whole screen: the bare interface's layout.
    void LayOut(SkyCore::Mode mode);
    const Sky::Satellite* _tracked = nullptr;
    const Sky::Satellite* _graphed = nullptr;
    bool _captionsMade = false;
};

}  // namespace Tarq::Zandrel
