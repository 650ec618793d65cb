#pragma once
// The animated and size-dependent shader values of the lit globes, computed apart from the
// surfaces that write them so that the numbers can be checked alone.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Tarq::Sky::GlobeParameters {

// "_AnimPhase" of two cloud layers offset by half a period (t in seconds, speed the period's
// double): (p, p + 0.5, w, 0), w moving from 1 to 0 over each period of speed / 2 seconds.
Engine::Vector4 AnimPhase(float t, float speed);

// A scrolled texture's offset (o, 0): o = IEEE remainder of (seconds / 20 * speed) by 1, so the
// texture moves speed / 20 widths a second and o stays in [-0.5, 0.5].
Engine::Vector2 ScrollOffset(double secondsSinceSceneLoad, double speed);

// The cloud layer's texture offset: ScrollOffset at speed 0.07 (0.0035 texture widths a second).
Engine::Vector2 CloudsOffset(double secondsSinceSceneLoad);

// The cloud layer's tint from the body colour: (0.196 r, 0.156 g, 0.117 b, a).
Engine::Color CloudsTint(Engine::Color c);

// The fade of the layers that appear with a body's apparent size (the will-render record's
// verticalScreenSize): 0 up to 0.1, rising linearly to 1 at 0.45: clamp01((size - 0.1) / 0.35).
float ScreenSizeFade(float verticalScreenSize);

// "_NightColor" of the Earth for its apparent size (the will-render record's verticalScreenSize):
// (4b, 2b, b, a) with a = ScreenSizeFade(size) and b = clamp01(8a).
Engine::Vector4 NightColor(float verticalScreenSize);

}  // namespace Tarq::Sky::GlobeParameters
