/*
 * Keeps the style-change signal in a function-local static, so it is constructed on first use,
 * whichever caller comes first.
 */
#include "sky/VisualState.h"

namespace Tarq::Sky {

Engine::Signal<>& VisualState::OnStyleChanged() {
    static Engine::Signal<> signal;
    return signal;
}

void VisualState::StyleChanged() {
    if (OnStyleChanged().HasHandlers()) OnStyleChanged().Raise();
}

}  // namespace Tarq::Sky
