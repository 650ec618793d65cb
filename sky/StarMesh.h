#pragma once
// The shared state of the star meshes that the sky engine reads. The renderer's star mesh keeps
// it: the first layer copies InfoState's infoFade into it while that is below 1 and a
// constellation is the object of the information view.

namespace Tarq::Sky {

class StarMesh {
public:
    static inline float infoFade = 1.0f;
};

}  // namespace Tarq::Sky
