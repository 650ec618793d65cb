#include "engine/platform/Screen.h"

namespace Engine {
namespace {
int screenWidth = 1920;
int screenHeight = 1080;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

}  // namespace Engine
