#pragma once
// A drawn body surface, as the sky engine sees it: the renderer's surfaces derive from this type,
// and the facade's surface notifications carry one.

namespace Tarq::Sky {

class BaseSurface {
public:
    virtual ~BaseSurface() = default;
    // The fade of body surfaces; 1, and nothing in the system changes it.
    static inline float infoFade = 1.0f;
};

}  // namespace Tarq::Sky
