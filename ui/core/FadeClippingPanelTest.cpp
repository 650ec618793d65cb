#include "ui/core/FadeClippingPanel.h"

#include <gtest/gtest.h>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

class FadeClippingPanelTest : public Testing::UiTest {
protected:
    void SetUp() override {
        Testing::UiTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        ASSERT_NE(FadeClippingPanel::EdgeFadeShader(), nullptr);
    }
};

TEST_F(FadeClippingPanelTest, ThePictureFadesOverEachEdgesBand) {
    FadeClippingPanel& panel = Make<FadeClippingPanel>("fade");
    EXPECT_EQ(panel.clippingCamera->clearFlags, Engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(panel.clippingCamera->backgroundColor, Engine::Color(0, 0, 0, 0));
    panel.forcedScale = 2;
    panel.topFade = 10;  // 20 px of a 100-px high picture
    panel.leftFade = 5;  // 10 px of a 200-px wide one

    Engine::RenderTexture picture(200, 100, Engine::RenderTextureFormat::ARGBFloat);
    picture.Clear(Engine::Color(1, 1, 1, 1));
    Engine::RenderTexture shown(200, 100, Engine::RenderTextureFormat::ARGBFloat);

    // Without a shader the picture passes unchanged.
    panel.OnRenderImage(&picture, &shown);
    EXPECT_FLOAT_EQ(shown.GetPixel(100, 99).a, 1);

    panel.fadeShader = FadeClippingPanel::EdgeFadeShader();
    shown.Clear(Engine::Color(0, 0, 0, 0));
    panel.OnRenderImage(&picture, &shown);
    EXPECT_TRUE(panel.hasVertical && panel.hasHorizontal);  // the shader declares all four bands
    EXPECT_FLOAT_EQ(panel.material()->GetFloat("_FadeTop"), 0.2f);
    EXPECT_FLOAT_EQ(panel.material()->GetFloat("_FadeLeft"), 0.05f);
    EXPECT_LT(shown.GetPixel(100, 99).a, 0.1f);  // the top row is almost clear
    EXPECT_NEAR(shown.GetPixel(100, 90).a, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(shown.GetPixel(100, 50).a, 1);  // the middle is untouched
    EXPECT_FLOAT_EQ(shown.GetPixel(100, 0).a, 1);   // no band at the bottom
    EXPECT_LT(shown.GetPixel(0, 50).a, 0.1f);
    EXPECT_FLOAT_EQ(shown.GetPixel(199, 50).a, 1);
}

TEST_F(FadeClippingPanelTest, AShaderWithoutTheBandsOfAnAxisGetsNoneOfThem) {
    ASSERT_TRUE(Engine::Shader::RegisterSource(R"(Shader "Test/TopAndBottomFade"
Property Texture _MainTex white
Property Float _FadeTop 0
Property Float _FadeBottom 0
Pass
GLSLPROGRAM
#ifdef VERTEX
void main() { gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0); }
#endif
#ifdef FRAGMENT
void main() { z_FragColor = vec4(1.0); }
#endif
ENDGLSL
)",
                                               "test"));
    FadeClippingPanel& panel = Make<FadeClippingPanel>("fade");
    panel.fadeShader = Engine::Shader::Find("Test/TopAndBottomFade");
    panel.topFade = panel.leftFade = 5;
    Engine::RenderTexture picture(20, 10), shown(20, 10);
    panel.OnRenderImage(&picture, &shown);
    EXPECT_TRUE(panel.hasVertical);
    EXPECT_FALSE(panel.hasHorizontal);
    // Only the declared bands are set: the material stays drawable by its shader.
    for (const auto& p : panel.material()->properties())
        EXPECT_NE(Engine::Shader::IDToName(p.id), "_FadeLeft");
    EXPECT_FLOAT_EQ(panel.material()->GetFloat("_FadeTop"), 0.5f);
}

// In a frame: the panel's camera draws its layer inside its rectangle, and its picture fades
// there over what the interface camera drew; outside the rectangle nothing of it lands.
TEST_F(FadeClippingPanelTest, InAFrameThePanelsPictureFadesOverWhatIsBehindItInsideItsRectangle) {
    Control& frame = Make("frame");
    frame.DesignSize = {200, 100};  // pixels 400..600 by 350..450
    FadeClippingPanel& panel = Make<FadeClippingPanel>("fade", &frame);
    panel.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    panel.fadeShader = FadeClippingPanel::EdgeFadeShader();
    panel.topFade = 20;  // 20 of the picture's 100 pixels
    Paint("behind", {0, 0}, {1000, 800}, Engine::Color(0, 1, 0, 1), Engine::LayerMask::NameToLayer("UI"));
    Paint("content", {0, 0}, {400, 300}, Engine::Color(1, 0, 0, 1), panel.layer());
    Frame();
    Engine::RenderPipeline::RenderFrame();
    const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
    Engine::Testing::SavePicture(screen, "fade-clipping-panel");
    auto at = [&](int x, int y) { return screen.GetPixel(x, y); };
    EXPECT_GT(at(500, 400).r, 0.95f);  // the middle of the panel: the content
    EXPECT_LT(at(500, 400).g, 0.05f);
    EXPECT_NEAR(at(500, 440).r, 0.45f, 0.1f);  // half-way up the top band: half and half
    EXPECT_NEAR(at(500, 440).g, 0.55f, 0.1f);
    EXPECT_LT(at(500, 449).r, 0.1f);           // its top row: what is behind
    EXPECT_GT(at(500, 355).r, 0.95f);          // no band at the bottom
    for (auto [x, y] : {std::pair{395, 400}, {605, 400}, {500, 345}, {500, 455}}) {  // beside the panel
        EXPECT_LT(at(x, y).r, 0.05f) << x << ", " << y;
        EXPECT_GT(at(x, y).g, 0.95f) << x << ", " << y;
    }
}

}  // namespace
}  // namespace Tarq::Interface
