#pragma once
// A comet drawn as a sprite with its tail: a line of points from the comet straight away from
// the Sun, as long as an empirical brightness law of comets gives for its distance from the Sun,
// fading out between 0.8 and 1 astronomical unit and absent beyond. Main thread.
//
// The law works in astronomical units: the scene's distance (Earth radii) is divided by the
// Earth radii of one unit, and the coma width and tail length it gives are turned back into
// scene units. The tail is the length L less the coma's share w² / (4 L) (weight 1), never
// below zero, laid out on the anti-Sun side.
#include <map>

#include "math/Vector3D.h"
#include "render/effects/SpriteSurface.h"
#include "render/trails/PlainLineMesh.h"

namespace Tarq::Sky {

class CometTailSurface : public SpriteSurface {
public:
    // Coma diameter and tail length, in astronomical units, at a distance from the Sun in scene
    // units (Earth radii).
    struct Coma {
        float diameter = 0;
        double tailLength = 0;
    };
    static Coma ComaParameters(double distance, float absMagnitude = 8.5f, float slope = 4);

    // The drawn tail's length (scene units) at distance d from the Sun, with the surface's
    // opacity and the viewer's zoom; 0 at or beyond one astronomical unit.
    float TailLength(double d, float zoom) const;

    void Init(Bodies::BaseBody* body) override;

    Trails::PlainLineMesh* tail = nullptr;
    static constexpr float absMagnitude = 8.5f;
    static constexpr float slope = 4;
    float scaleDistanceKoef = 1;
    float fadeDistanceKoef = 0.8f;
    std::map<int, MathLib::Vector3D> tailPath;
    int32_t tailSigmentLength = 8;
    SolarObject* _sun = nullptr;

protected:
    void Update() override;
};

}  // namespace Tarq::Sky
