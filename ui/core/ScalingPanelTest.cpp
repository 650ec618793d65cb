/*
 * Checks that a resized panel changes its scale and not the size its content sees.
 */
#include "ui/core/ScalingPanel.h"

#include <gtest/gtest.h>

#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

using Engine::Vector2;

class ScalingPanelTest : public Testing::UiTest {};

TEST_F(ScalingPanelTest, ContentKeepsTheInitialSizeAndIsScaledToTheLaidOutSize) {
    ScalingPanel& panel = Make<ScalingPanel>("panel");
    panel.InitialSize = {100, 50};
    panel.DesignSize = {200, 100};
    Control& content = Make("content", &panel);
    content.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    Frame();
    EXPECT_EQ(panel.transform().localScale(), Engine::Vector3(2, 2, 1));
    // Comes from the initial size times the scale, 100 * 2 by 50 * 2, while the content below
    // still measures 100 by 50.
    EXPECT_EQ(panel.size(true), Vector2(200, 100));
    EXPECT_EQ(content.size(), Vector2(100, 50));
    EXPECT_EQ(content.transform().lossyScale(), Engine::Vector3(2, 2, 1));

    // Uneven stretching scales each axis on its own.
    panel.DesignSize = {300, 50};
    // Now 300 / 100 = 3 across and 50 / 50 = 1 down.
    Frame();
    EXPECT_EQ(panel.transform().localScale(), Engine::Vector3(3, 1, 1));
}

}  // namespace
}  // namespace Tarq::Interface
