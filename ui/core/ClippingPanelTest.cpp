#include "ui/core/ClippingPanel.h"

#include <gtest/gtest.h>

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
    const LayerCamera& camera = panel.clippingCamera;
    EXPECT_EQ(camera.pixelRect(), Engine::Rect(450, 350, 200, 100));
    EXPECT_TRUE(camera.orthographic);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 50);
    EXPECT_EQ(camera.cullingMask, 1 << LayerNames::NameToLayer("List"));
    EXPECT_EQ(camera.depth, 50);
    EXPECT_EQ(camera.clearFlags, LayerCamera::Clear::Depth);
    EXPECT_EQ(camera.camera.nearClipPlane, -10000);
    EXPECT_FALSE(camera.allowHDR || camera.allowMSAA || camera.useOcclusionCulling);
    // The panel's node is at the rectangle's centre, its depth kept.
    EXPECT_EQ(panel.transform().position(), Engine::Vector3(50, 0, 3));
}

}  // namespace
}  // namespace Tarq::Interface
