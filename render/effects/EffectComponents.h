#pragma once
// Registers the sky effects of this folder for the object templates, with their shaders and the
// line meshes they draw with; idempotent. Main thread.
//   "SpriteSurface": the surface fields ("meshFilter", "meshRenderer", "keywordsOn", "keywordsOff").
//   "CometTailSurface": those, and "tail" (the path of the object with the tail's PlainLineMesh),
//     "scaleDistanceKoef", "fadeDistanceKoef", "tailSigmentLength".
//   "Flares": "items" (a list of flare items), "baseBody" (the path of the object with the Sun's
//     body host), "immediateFlares", "opacity". An item is
//       {"sprite": {"texture": "Textures/Flares", "rect": [x, y, width, height]}, "position": 0.3,
//        "size": 0.2, "color": [r, g, b, a], "useLightColor": true, "rotate": false, "zoom": true,
//        "fade": true}
//     with the rectangle in the texture's pixels; every key but "sprite" may be left out.
namespace Tarq::Sky {

void RegisterEffectComponents();

}  // namespace Tarq::Sky
