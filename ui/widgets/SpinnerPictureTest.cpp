// What a spinner draws: its strip scrolls with the position, wraps at the period and shows its
// blurred copies by speed, probed in offscreen pictures.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Texture2D.h"
#include "ui/widgets/Spinner.h"
#include "ui/widgets/testdata/PictureTest.h"

namespace Tarq::Interface {
namespace {

// A 144 x 320 strip: the sharp copy (columns 96 to 143) in bands of 40 rows, red then green from
// the top, period 80; the first blurred copy (48 to 95) blue, the second (0 to 47) white.
std::shared_ptr<Engine::Texture2D> Strip() {
    auto t = std::make_shared<Engine::Texture2D>(144, 320);
    for (int y = 0; y < 320; ++y) {
        const int fromTop = 319 - y;
        for (int x = 0; x < 144; ++x) {
            Engine::Color c = x >= 96 ? ((fromTop / 40) % 2 == 0 ? Engine::Color(1, 0, 0, 1) : Engine::Color(0, 1, 0, 1))
                              : x >= 48 ? Engine::Color(0, 0, 1, 1)
                                        : Engine::Color(1, 1, 1, 1);
            t->SetPixel(x, y, c);
        }
    }
    t->Apply();
    return t;
}

class SpinnerPictureTest : public Testing::PictureTest {
protected:
    static char Kind(Engine::Color c) {
        if (c.r > 0.7f && c.g > 0.7f && c.b > 0.7f) return 'w';
        if (c.r > 0.7f && c.g < 0.3f && c.b < 0.3f) return 'r';
        if (c.g > 0.7f && c.r < 0.3f && c.b < 0.3f) return 'g';
        if (c.b > 0.7f && c.r < 0.3f && c.g < 0.3f) return 'b';
        return '?';
    }
};

TEST_F(SpinnerPictureTest, TheStripScrollsWrapsAndBlurs) {
    Spinner& s = MakeAt<Spinner>("spinner", {0, 0}, {48, 80});
    s.gameObject().SetLayer(Engine::LayerMask::NameToLayer("UI"));
    s.physicsType = Spinner::NO_INNERTION;
    s.uv_left = 96;
    s.uv_width = 48;
    s.uv_height = 80;
    s.uv_blur_levels = 2;
    ASSERT_TRUE(s.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Sprite@1"), true));
    s.SetTexture(Strip(), true);
    Frames(2);
    struct Case {
        double pos, speed;
        const char* name;
        char top, bottom;
    };
    const Case cases[] = {
        {0, 0, "spinner-0", 'r', 'g'},
        {40, 0, "spinner-40", 'g', 'r'},
        {120, 0, "spinner-120", 'g', 'r'},  // wrapped: the same as 40
        {0, 150, "spinner-blur1", 'b', 'b'},
        {0, 500, "spinner-blur2", 'w', 'w'},
    };
    for (const Case& c : cases) {
        s.sliderPos = c.pos;
        s.sliderSpeed = c.speed;
        s.SetUV();
        const auto& screen = Draw(c.name);
        EXPECT_EQ(Kind(screen.GetPixel(X(0), Y(20))), c.top) << c.name;
        EXPECT_EQ(Kind(screen.GetPixel(X(0), Y(-20))), c.bottom) << c.name;
    }
}

}  // namespace
}  // namespace Tarq::Interface
