#pragma once
// Tests: widgets drawn offscreen on the GPU and probed in the screen's picture. Set up as a text
// test with the singletons reset and the dispatcher running; Draw renders a frame and saves it.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Dispatcher.h"
#include "framework/Singleton.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface::Testing {

class PictureTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
    }
    // Renders a frame and saves the screen's picture under `name`.
    static const Engine::RenderTexture& Draw(const std::string& name) { return Engine::Testing::DrawScreen(name); }
    // Screen pixels of a point in screen-centred coordinates.
    static int X(float x) { return static_cast<int>(x + ScreenWidth / 2.0f); }
    static int Y(float y) { return static_cast<int>(y + ScreenHeight / 2.0f); }
    // The interface's "ButtonNormal" blue.
    static bool Blue(Engine::Color c) { return c.b > 0.5f && c.r < 0.4f; }
};

}  // namespace Tarq::Interface::Testing
