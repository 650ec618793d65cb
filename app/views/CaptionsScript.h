#pragma once
// The names in the sky (Glintor): the Sun, the Moon, the planets and their moons (every solar
// object but the Earth), the 30 brightest stars and the tracked satellites, each 12 pixel-scale
// units below its object (30 for the Sun and the Moon), kept upright against the horizon, faded
// out (over 0.5 s) where it would leave the screen, where its object is behind the camera, for
// the selected satellite, and where it overlaps a caption earlier in priority order. Main thread.
#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/math/Vector3.h"
#include "math/Vector3D.h"
#include "sky/SkyObjectType.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Sky {
class SkyObject;
}

namespace Tarq::Zandrel {

class ZandrelObjects;

class Caption : public Interface::SpriteText {
public:
    // Pixels from the screen's bottom-left corner; z +1 in front of the camera, -1 behind.
    Engine::Vector3 center{};
    Sky::SkyObject* captionedObject = nullptr;
    float dstAlpha = 0;

    float Alpha() const { return dstAlpha; }
    void SetAlpha(float value) { alpha = dstAlpha = value; }
    Engine::Vector2 HalfCaptionArea() const { return DesignSize * 0.6f; }
    // pos: pixels from the screen centre; only a shown caption is hit.
    bool Contains(Engine::Vector2 pos);
};

class CaptionsScript : public Interface::Control {
public:
    static constexpr int StarCount = 30;

    // In priority order (by Before), kept so as captions are made.
    std::vector<Caption*> sorted;

    // The solar objects' and the brightest stars' captions, anew.
    void CreateCaptions();
    void CreateSatellitesCaptions();
    Caption* CreateCaption(Sky::SkyObject& obj);
    Sky::SkyObject* FindCaptionedObject(Engine::Vector2 pos);

    static int IsBrighter(const Sky::SkyObject& star1, const Sky::SkyObject& star2);
    // The priority order: a strict weak order (the others by id, then the stars, fainter first),
    // which keeps the old rule's answer for two stars and for two other objects.
    static bool Before(const Sky::SkyObject& a, const Sky::SkyObject& b);
    float Offset(const Sky::SkyObject& obj) const;
    static MathLib::Vector3D CalculateCaptionCenter(const Sky::SkyObject& obj);
    // Degrees: the screen direction of the local vertical in Glintor, else 0.
    static float ZAngle();
    // The per-frame step.
    void UpdateCaptions(float dt);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnObjectsUpdated(Sky::SkyObjectType type);
    void Remove(Caption* caption);
    ZandrelObjects* _objects = nullptr;
    Engine::Connection _updated;
};

}  // namespace Tarq::Zandrel
