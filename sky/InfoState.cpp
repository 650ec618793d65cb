/*
 * Turns the shared state of the information view into one object's opacity: AnimationAlpha
 * refreshes the shared fade and picks which objects count, and CommonAnimationAlpha crossfades the
 * shown object with the previous one.
 */
#include "sky/InfoState.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "sky/BaseSolarObject.h"
#include "sky/BaseSurface.h"
#include "sky/SkyObject.h"
#include "sky/StarMesh.h"
#include "sky/TimeManager.h"

namespace Tarq::Sky {

double InfoState::InfoScreenGap() {
    double w = Engine::Screen::width(), h = Engine::Screen::height();
    return std::max(w, h) * 1.5 / std::min(w, h);
}

// At FlyProgress 0.25 the shown object gets 0.25 and the previous one 0.75; when both are the same
// object the first test wins.
float InfoState::CommonAnimationAlpha(const SkyObject* obj, float objInfoFade) {
    if (obj == skyObject) return isInfoMode ? FlyProgress : 1.0f;
    if (obj == prevSkyObject && isInfoMode) return 1.0f - FlyProgress;
    return objInfoFade;
}

float InfoState::AnimationAlpha(const SkyObject& obj) {
    // Kept because the shared fade may be overwritten next, while objects outside the flight still
    // take the value from before the call.
    float f0 = infoFade;
    if (obj.SolarBody())
        infoFade = BaseSurface::infoFade;
    else if (obj.type() == SkyObjectType::Star)
        infoFade = StarMesh::infoFade;
    if (obj.type() != SkyObjectType::Mission) return CommonAnimationAlpha(&obj, f0);

    // A mission is at least as opaque as its parent body when that body is the shown or the
    // previous object.
    float a = 0;
    const SkyObject* s1 = skyObject && skyObject->SolarBody() ? skyObject : nullptr;
    const SkyObject* s2 = prevSkyObject && prevSkyObject->SolarBody() ? prevSkyObject : nullptr;
    const BaseSolarObject* parent = obj.SolarBody() ? obj.SolarBody()->Parent(TimeManager::Instance().JD()) : nullptr;
    if (s1 && s1->SolarBody() == parent) a = CommonAnimationAlpha(s1, infoFade);
    if (s2 && s2->SolarBody() == parent) a = std::max(a, CommonAnimationAlpha(s2, f0));
    return std::max(a, CommonAnimationAlpha(&obj, f0));
}

}  // namespace Tarq::Sky
