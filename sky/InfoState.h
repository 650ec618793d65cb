#pragma once
// The fade and the objects of the information view, and the per-object opacity derived from them.
// Shared state; main thread.

namespace Tarq::Sky {

class SkyObject;

class InfoState {
public:
    // The fade of the information view, read by the renderers as a brightness factor.
    static inline float infoFade = 1.0f;
    static inline float solarInfoFade = 1.0f;
    static inline bool isInfoMode = false;
    // The object the information view shows, and the one it showed before.
    static inline const SkyObject* skyObject = nullptr;
    static inline const SkyObject* prevSkyObject = nullptr;
    // Progress (0 to 1) of the flight from prevSkyObject to skyObject.
    static inline float FlyProgress = 0.0f;
    static inline bool IsAnimating = false;

    // max(screen width, height) x 1.5 / min(screen width, height).
    static double InfoScreenGap();
    static float CommonAnimationAlpha(const SkyObject* obj, float objInfoFade);
    // The opacity of an object while the information view animates. Solar objects and stars
    // raise the shared infoFade to their renderers' fade on the way.
    static float AnimationAlpha(const SkyObject& obj);
};

}  // namespace Tarq::Sky
