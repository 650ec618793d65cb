#include "ui/core/FadeClippingPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

class FadeClippingPanelTest : public Testing::UiTest {
protected:
    // Alpha rises from 0 at an edge to 1 over that edge's fraction of the picture.
    static void RegisterEdgeFade() {
        Engine::ShaderPass pass;
        pass.fragment = [](const Engine::RenderTexture& src, float u, float v, const Engine::Material& m) {
            auto ramp = [](float distance, float band) { return band > 0 ? std::min(1.0f, distance / band) : 1.0f; };
            float a = std::min({ramp(1 - v, m.GetFloat("_FadeTop")), ramp(v, m.GetFloat("_FadeBottom")),
                                ramp(u, m.GetFloat("_FadeLeft")), ramp(1 - u, m.GetFloat("_FadeRight"))});
            Engine::Color c = src.Sample(u, v);
            c.a *= a;
            return c;
        };
        Engine::Shader shader;
        shader.name = "Test/EdgeFade";
        shader.passes = {pass};
        Engine::Shader::Register(shader);
    }
};

TEST_F(FadeClippingPanelTest, ThePictureFadesOverEachEdgesBand) {
    RegisterEdgeFade();
    FadeClippingPanel& panel = Make<FadeClippingPanel>("fade");
    EXPECT_EQ(panel.clippingCamera.clearFlags, LayerCamera::Clear::SolidColor);
    EXPECT_EQ(panel.clippingCamera.backgroundColor, Engine::Color(0, 0, 0, 0));
    panel.forcedScale = 2;
    panel.topFade = 10;  // 20 px of a 100-px high picture
    panel.leftFade = 5;  // 10 px of a 200-px wide one

    Engine::RenderTexture picture(200, 100, Engine::RenderTextureFormat::ARGBFloat);
    picture.Clear(Engine::Color(1, 1, 1, 1));
    Engine::RenderTexture shown(200, 100, Engine::RenderTextureFormat::ARGBFloat);

    // Without a shader the picture passes unchanged.
    panel.OnRenderImage(picture, &shown);
    EXPECT_FLOAT_EQ(shown.GetPixel(100, 99).a, 1);

    panel.fadeShader = Engine::Shader::Find("Test/EdgeFade");
    panel.OnRenderImage(picture, &shown);
    EXPECT_FLOAT_EQ(panel.material()->GetFloat("_FadeTop"), 0.2f);
    EXPECT_FLOAT_EQ(panel.material()->GetFloat("_FadeLeft"), 0.05f);
    EXPECT_LT(shown.GetPixel(100, 99).a, 0.1f);  // the top row is almost clear
    EXPECT_NEAR(shown.GetPixel(100, 90).a, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(shown.GetPixel(100, 50).a, 1);  // the middle is untouched
    EXPECT_FLOAT_EQ(shown.GetPixel(100, 0).a, 1);   // no band at the bottom
    EXPECT_LT(shown.GetPixel(0, 50).a, 0.1f);
    EXPECT_FLOAT_EQ(shown.GetPixel(199, 50).a, 1);
}

}  // namespace
}  // namespace Tarq::Interface
