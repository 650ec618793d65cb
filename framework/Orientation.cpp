/*
 * Compares the screen size with the stored pair and raises the signal when either dimension
 * differs, storing the new size after the Raise call.
 */
#include "framework/Orientation.h"

#include "engine/platform/Screen.h"

namespace Tarq {

void Orientation::Update() {
    int width = Engine::Screen::width();
    int height = Engine::Screen::height();
    if (width == _previousScreenWidth && height == _previousScreenHeight) return;
    if (_previousScreenWidth != UNDEFINED_SIZE && _previousScreenHeight != UNDEFINED_SIZE) OrientationChanged.Raise();
    _previousScreenWidth = width;
    _previousScreenHeight = height;
}

}  // namespace Tarq
