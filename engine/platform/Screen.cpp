/*
 * Holds the screen's settings in plain variables that the setters overwrite and the getters
 * return. There is no lock, which relies on use from the main thread, and values are stored
 * without a range check.
 */
#include "engine/platform/Screen.h"

namespace Engine {
namespace {
int screenWidth = 1920;
int screenHeight = 1080;
ScreenOrientation screenOrientation = ScreenOrientation::Unknown;
int screenSleepTimeout = Screen::SystemSetting;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

ScreenOrientation Screen::orientation() { return screenOrientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { screenOrientation = orientation; }

int Screen::sleepTimeout() { return screenSleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { screenSleepTimeout = timeout; }

}  // namespace Engine
