#pragma once
// The screen's size in pixels. Headless there is no display: the size is whatever was last set
// (1920 x 1080 until then). Main thread.
namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace Engine
