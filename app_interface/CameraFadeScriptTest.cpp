/*
 * Renders a camera that carries the fade and checks the result in two ways: by reading pixels of
 * the drawn picture, and by counting the batches that the GL record has collected. The fixture
 * puts the camera and the fade on one object, and each test then changes colour, Rect or the
 * enabled state between draws.
 */
#include "app_interface/CameraFadeScript.h"

#include <gtest/gtest.h>

#include "app_interface/testing/InterfaceTestSupport.h"
#include "engine/render/GL.h"

namespace Tarq {
namespace {

class CameraFadeScriptTest : public Zandrel::Testing::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        Engine::GameObject& node = Engine::GameObject::Create("Main Camera");
        camera = &node.AddComponent<Engine::Camera>();
        camera->clearFlags = Engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = Sky;
        // With an empty culling mask this camera contributes only its background colour, so the
        // fade shows as a change from Sky.
        camera->cullingMask = 0;
        camera->depth = -10;
        fade = &node.AddComponent<CameraFadeScript>();
    }
    static constexpr Engine::Color Sky{0.1f, 0.2f, 0.8f, 1};
    Engine::Camera* camera = nullptr;
    CameraFadeScript* fade = nullptr;
};

TEST_F(CameraFadeScriptTest, CoversExactlyItsRectAndLeavesTheRowsAboveUnchanged) {
    fade->color = Engine::Color(0, 0, 0, 0.5f);
    fade->Rect = {0, 0, 1, 0.5f};  // the bottom half, as below the info panel's top
    Frame();
    const Engine::RenderTexture& screen = Draw("camera-fade-half");
    const int edge = ScreenHeight / 2;
    // Black at alpha 0.5 leaves half of what lies beneath: 0.1, 0.2, 0.8 becomes 0.05, 0.1, 0.4.
    const Engine::Color faded = Sky * 0.5f;
    for (int x : {2, ScreenWidth / 2, ScreenWidth - 3}) {
        EXPECT_TRUE(Near(screen.GetPixel(x, 2), faded)) << x;
        EXPECT_TRUE(Near(screen.GetPixel(x, edge - 1), faded)) << x;
        EXPECT_TRUE(Near(screen.GetPixel(x, edge), Sky)) << x;
        EXPECT_TRUE(Near(screen.GetPixel(x, ScreenHeight - 2), Sky)) << x;
    }
}

TEST_F(CameraFadeScriptTest, TransparentBlackDrawsNothingButAnyOtherColourDraws) {
    Frame();
    // Drops what earlier frames recorded, so that the counts below belong to the draws that
    // follow.
    Engine::GL::ClearRecord();
    Draw("camera-fade-none");
    EXPECT_TRUE(Engine::GL::Recorded().empty());
    fade->color = Engine::Color(1, 0, 0, 0);  // alpha 0 with red: drawn (and invisible)
    Draw("camera-fade-red0");
    ASSERT_EQ(Engine::GL::Recorded().size(), 1u);
    EXPECT_EQ(Engine::GL::Recorded()[0].vertices.size(), 4u);
    fade->color = Engine::Color(1, 0, 0, 1);
    // The colour changes while drawing is off.
    fade->SetEnabled(false);
    EXPECT_TRUE(Near(Draw("camera-fade-off").GetPixel(10, 10), Sky));
    fade->SetEnabled(true);
    EXPECT_TRUE(Near(Draw("camera-fade-red").GetPixel(10, 10), Engine::Color(1, 0, 0)));
}

}  // namespace
}  // namespace Tarq
