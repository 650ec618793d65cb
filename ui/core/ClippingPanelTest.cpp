#include "ui/core/ClippingPanel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

class ClippingPanelTest : public Testing::UiTest {};

TEST_F(ClippingPanelTest, ScreenClippingGivesTheRectangleFromTheBottomLeftCorner) {
    Engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(ClippingPanel::ScreenClipping({0, 0}, {200, 100}), Engine::Rect(440, 910, 200, 100));
    // A negative size still gives a rectangle of positive width and height.
    EXPECT_EQ(ClippingPanel::ScreenClipping({100, -50}, {-200, 100}), Engine::Rect(540, 860, 200, 100));
}

TEST_F(ClippingPanelTest, ItsCameraDrawsOnlyItsLayerExactlyOverThePanel) {
    Control& frame = Make("frame");
    frame.DesignSize = {200, 100};
    frame.BorderMin = {100, 0};  // centre 50 px right of the screen's
    ClippingPanel& panel = Make<ClippingPanel>("ClippingPanel", &frame);
    panel.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    panel.transform().SetLocalPosition({0, 0, 3});
    Frame();
    ASSERT_EQ(panel.clippingCamera, panel.gameObject().GetComponent<Engine::Camera>());
    const Engine::Camera& camera = *panel.clippingCamera;
    EXPECT_EQ(camera.pixelRect(), Engine::Rect(450, 350, 200, 100));
    EXPECT_TRUE(camera.orthographic);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 50);
    EXPECT_EQ(camera.cullingMask, 1 << Engine::LayerMask::NameToLayer("List"));
    EXPECT_EQ(camera.depth, 50);
    EXPECT_EQ(camera.clearFlags, Engine::CameraClearFlags::Depth);
    EXPECT_EQ(camera.nearClipPlane, -10000);
    EXPECT_FALSE(camera.allowHDR || camera.allowMSAA || camera.useOcclusionCulling);
    // The panel's node is at the rectangle's centre, its depth kept.
    EXPECT_EQ(panel.transform().position(), Engine::Vector3(50, 0, 3));
}

// A list's content reaches out of its panel; the interface camera leaves the list layer out, and
// the panel's camera shows it only inside the panel's rectangle, where the interface camera
// would have drawn it.
TEST_F(ClippingPanelTest, ItsCameraDrawsItsContentOnlyInsideItsPixelRectangle) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    Control& frame = Make("frame");
    frame.DesignSize = {200, 100};
    frame.BorderMin = {100, 0};  // centre 50 px right of the screen's: pixels 450..650 by 350..450
    ClippingPanel& panel = Make<ClippingPanel>("ClippingPanel", &frame);
    panel.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Content 400 x 60 at the screen's centre (pixels 300..700 by 370..430) on the panel's layer.
    Paint("content", {0, 0}, {400, 60}, Engine::Color(1, 0, 0, 1), panel.layer());
    // A mark of the interface camera's own layer, left of the panel.
    Paint("mark", {-200, 0}, {20, 20}, Engine::Color(0, 1, 0, 1), Engine::LayerMask::NameToLayer("UI"));
    Frame();
    Engine::RenderPipeline::RenderFrame();
    const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
    Engine::Testing::SavePicture(screen, "clipping-panel");
    auto red = [&](int x, int y) { return screen.GetPixel(x, y).r > 0.9f && screen.GetPixel(x, y).g < 0.1f; };
    auto black = [&](int x, int y) {
        Engine::Color c = screen.GetPixel(x, y);
        return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f;
    };
    EXPECT_TRUE(red(452, 400));
    EXPECT_TRUE(red(647, 400));
    EXPECT_TRUE(red(550, 372));  // the content's lower edge is where the interface puts it
    EXPECT_TRUE(red(550, 427));
    EXPECT_TRUE(black(550, 367));
    EXPECT_TRUE(black(550, 432));
    EXPECT_TRUE(black(447, 400));  // beside the panel the content is cut off
    EXPECT_TRUE(black(652, 400));
    EXPECT_TRUE(black(350, 400));
    EXPECT_GT(screen.GetPixel(300, 400).g, 0.9f);  // the interface camera still draws its layer
}

}  // namespace
}  // namespace Tarq::Interface
