/*
 * Flings a text drum with simulated touches, lets it come to rest and reads back the texture its
 * own camera fills, to check that the item at rest is drawn whole and centred. The fixture builds
 * the drum, that camera and the DrumRender with its sprite, and undoes the texture links in
 * TearDown. The drum's scroll state is checked before the picture, so a fault in scrolling shows
 * apart from one in drawing.
 */
#include "app_interface/pickers/DrumRender.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "menus/alerts/testing/DrumTestSupport.h"

namespace Tarq::Interface {
namespace {

using Alerts::TextDrum;

// The drums' own layer: only the drum camera draws it.
constexpr int DrumLayer = 8;

class DrumRenderTest : public Alerts::Testing::DrumsTest {
protected:
    void SetUp() override {
        DrumsTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        Control& holder = MakeAt<Control>("Holder", {0, 0}, {120, 200});
        auto& drumNode = Engine::GameObject::Create("Drum", &holder.gameObject());
        drumNode.SetLayer(DrumLayer);
        // Inactive until its fields are set, so that activation finds them complete; the camera
        // and render nodes below follow the same order.
        drumNode.SetActive(false);
        drum = &drumNode.AddComponent<TextDrum>();
        drum->Anchor = {Control::CENTER, Control::CENTER};
        drum->DesignSize = {60, 200};  // radius 100
        drum->font = DrumFont();
        drum->fontSize = 20;
        drum->itemHeight = 30;
        drum->SetMouseControl(true);
        drumNode.SetActive(true);

        auto& camNode = Engine::GameObject::Create("DrumCamera");
        camNode.SetActive(false);
        Engine::Camera& cam = camNode.AddComponent<Engine::Camera>();
        cam.orthographic = true;
        // Half the holder's 200 units: the view spans its whole height and one unit is one texture
        // row, which lets the test compare ItemHeight with pixel rows directly.
        cam.orthographicSize = 100;
        // One bit per layer: 1 << 8 is 256. The sprite that shows the texture is on the UI layer
        // and so stays out of the picture it displays.
        cam.cullingMask = 1 << DrumLayer;
        cam.clearFlags = Engine::CameraClearFlags::SolidColor;
        cam.backgroundColor = Engine::Color::clear();
        cam.nearClipPlane = 1;
        cam.farClipPlane = 2000;
        cam.depth = -5;
        // With clip planes at 1 and 2000 the view covers depths from -999 to 1000, ample for a
        // drum of radius 100 around 0.
        camNode.transform().SetLocalPosition({0, 0, -1000});
        camNode.SetActive(true);

        auto& renderNode = Engine::GameObject::Create("DrumRender", &holder.gameObject());
        renderNode.SetActive(false);
        render = &renderNode.AddComponent<DrumRender>();
        render->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto& spriteNode = Engine::GameObject::Create("Sprite", &renderNode);
        spriteNode.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        Sprite& sprite = spriteNode.AddComponent<Sprite>();
        sprite.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        sprite.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Mask@1"), true);
        render->sprite = &sprite;
        render->cam = &cam;
        renderNode.SetActive(true);
        Frames(2);
    }
    void TearDown() override {
        // The target goes before the camera that draws into it.
        if (render && render->cam) render->cam->targetTexture = nullptr;
        // render is still null when SetUp stopped at its graphics device assertion, since TearDown
        // runs even then.
        if (render) {
            render->sprite->SetTexture(nullptr, true);
            render->texture.reset();
        }
        DrumsTest::TearDown();
    }
    TextDrum* drum = nullptr;
    DrumRender* render = nullptr;
};

TEST_F(DrumRenderTest, AFlungDrumRestsWithAnItemCentredInTheCentralBand) {
    ASSERT_TRUE(render->texture);
    EXPECT_EQ(render->texture->width(), 120);
    EXPECT_EQ(render->texture->height(), 200);
    EXPECT_EQ(render->cam->targetTexture, render->texture.get());
    const Engine::Vector2 at = Screen({0, 0});
    Press(at);
    // Four steps of 25 units bring the pointer to 100, where it lifts.
    for (int i = 1; i <= 4; ++i) MoveTo(at + Engine::Vector2(0, 25.0f * i));
    Lift(at + Engine::Vector2(0, 100));
    Rest(*drum);
    ASSERT_GT(drum->CurrentIndex(), 1);  // flung on past the items the finger turned
    EXPECT_NEAR(drum->ScrollPosition(), drum->CurrentIndex() * drum->ItemSpan(), 1e-3);
    Engine::RenderPipeline::RenderFrame();
    const Engine::RenderTexture& t = *render->texture;
    Engine::Testing::SavePicture(t, "drum-render");
    // The full-strength glyphs are the central item's: all inside the band, centred on it.
    const float central = drum->ItemHeight() * 0.5f;
    const float centre = t.height() / 2.0f;
    double rows = 0, weight = 0;
    int outside = 0, faint = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const Engine::Color c = t.GetPixel(x, y);
            if (c.r > 0.6f) {
                // Pixel y covers y to y + 1, so its middle counts: rows 99 and 100 lie 0.5 either
                // side of the centre at 100.
                rows += y + 0.5;
                weight += 1;
                if (std::abs(y + 0.5f - centre) > central) ++outside;
            } else if (c.r > 0.1f) {
                ++faint;  // the other items, dimmed
            }
        }
    // An empty picture would make the mean below 0 / 0, so the test stops here first.
    ASSERT_GT(weight, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_NEAR(rows / weight, centre, 3);
    EXPECT_GT(faint, 20);
}

}  // namespace
}  // namespace Tarq::Interface
