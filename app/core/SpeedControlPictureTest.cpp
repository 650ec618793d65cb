// What a speed control draws: its thumb stands at its progress along the control, on the upper
// track for a forward speed, on the pause button at zero and on the lower track for a backward
// speed; probed in offscreen pictures.
#include <gtest/gtest.h>

#include <string>

#include "app/core/SpeedControl.h"
#include "engine/assets/Resources.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Dispatcher.h"
#include "framework/Singleton.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Mirosa {
namespace {

using Interface::Control;

class SpeedControlPictureTest : public Interface::Testing::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
    }
    const Engine::RenderTexture& Draw(const std::string& name) {
        Engine::RenderPipeline::RenderFrame();
        const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
        Engine::Testing::SavePicture(screen, name);
        return screen;
    }
    static int X(float x) { return static_cast<int>(x + ScreenWidth / 2.0f); }
    static int Y(float y) { return static_cast<int>(y + ScreenHeight / 2.0f); }
    static bool Blue(Engine::Color c) { return c.b > 0.5f && c.r < 0.4f; }
};

// A 40 x 200 control: upper track 60 high, lower track 50, pause at 0.4 (radius 0.15); its thumb
// a 20 x 20 blue square.
TEST_F(SpeedControlPictureTest, TheThumbStandsAtItsProgress) {
    const int ui = Engine::LayerMask::NameToLayer("UI");
    auto& node = Engine::GameObject::Create("speed", &root->gameObject());
    node.SetActive(false);
    auto& thumb = Engine::GameObject::Create("normal", &node).AddComponent<Control>();
    thumb.forcedScale = 1;
    thumb.DesignSize = {20, 20};
    auto& fill = Engine::GameObject::Create("fill", &thumb.gameObject());
    fill.SetLayer(ui);
    auto& sprite = fill.AddComponent<Interface::Sprite>();
    sprite.forcedScale = 1;
    sprite.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    sprite.uv_width = 64;
    sprite.uv_height = 32;
    ASSERT_TRUE(sprite.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/ButtonNormal@1"), true));
    auto track = [&node](const char* name, float height) -> Control& {
        auto& c = Engine::GameObject::Create(name, &node).AddComponent<Control>();
        c.forcedScale = 1;
        c.DesignSize = {40, height};
        return c;
    };
    SpeedControl& s = node.AddComponent<SpeedControl>();
    s.forcedScale = 1;
    s.horizontal = false;
    s.upperTrack = &track("upperTrack", 60);
    s.lowerTrack = &track("lowerTrack", 50);
    node.SetActive(true);
    Place(s, {0, 0}, {40, 200});
    Frames(2);

    struct Case {
        double speed;
        float y;  // the thumb's centre about the control's centre: −100 + 200 × position
        const char* name;
    };
    // Forward half speed at 0.55 + 0.3 × 0.5 = 0.7; zero at 0.4; backward half at 0.25 − 0.25 × 0.5.
    const Case cases[] = {{0.5, 40, "speed-forward"}, {0, -20, "speed-zero"}, {-0.5, -75, "speed-backward"}};
    for (const Case& c : cases) {
        s.SetProgressWithSign(c.speed);
        Frames(2);
        const auto& screen = Draw(c.name);
        EXPECT_TRUE(Blue(screen.GetPixel(X(0), Y(c.y)))) << c.name;
        EXPECT_FALSE(Blue(screen.GetPixel(X(0), Y(c.y + 15)))) << c.name;
        EXPECT_FALSE(Blue(screen.GetPixel(X(0), Y(c.y - 15)))) << c.name;
    }
}

}  // namespace
}  // namespace Tarq::Mirosa
