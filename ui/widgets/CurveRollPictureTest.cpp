// What a curve roll draws: its items sit on its curve (here a half circle), a roll half an item
// on shows the gaps where items stood, and a released roll comes to rest with an item on each
// place again; probed in offscreen pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/render/LayerMask.h"
#include "ui/text/SpriteBase.h"
#include "ui/widgets/testdata/ArcRoll.h"
#include "ui/widgets/testdata/PictureTest.h"

namespace Tarq::Interface {
namespace {

using Engine::Vector2;
using Testing::ArcRoll;

class CurveRollPictureTest : public Testing::PictureTest {
protected:
    // A roll whose items are blue squares ("ButtonNormal").
    ArcRoll& MakeRoll() {
        const int ui = Engine::LayerMask::NameToLayer("UI");
        // Drawn on the interface's layer, which its items take; placed once it can make them.
        ArcRoll& r = Make<ArcRoll>("roll");
        r.gameObject().SetLayer(ui);
        r.makeItem = [ui](int index) -> Control* {
            auto& node = Engine::GameObject::Create("item" + std::to_string(index));
            node.SetLayer(ui);
            Sprite& s = node.AddComponent<Sprite>();
            s.forcedScale = 1;
            s.uv_width = 64;
            s.uv_height = 32;
            EXPECT_TRUE(s.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/ButtonNormal@1"), true));
            return &s;
        };
        Place(r, {0, 0}, {300, 160});
        Frames(2);
        return r;
    }
    // The arc's point at t, screen pixels from the bottom-left corner (the roll is centred).
    static Vector2 Point(ArcRoll& r, float t) {
        return r.CurveOffset(t) - Vector2(150, 80) + Vector2(ScreenWidth / 2.0f, ScreenHeight / 2.0f);
    }
    static bool BlueAt(const Engine::RenderTexture& screen, Vector2 p) {
        return Blue(screen.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
};

TEST_F(CurveRollPictureTest, ItemsSitOnTheArcAndAReleasedRollRestsOnAnItem) {
    ArcRoll& r = MakeRoll();
    // Five items along the arc, item k at (k + 0.5) / 5.
    {
        const auto& screen = Draw("curve-roll-0");
        for (int k = 0; k < 5; ++k) EXPECT_TRUE(BlueAt(screen, Point(r, (k + 0.5f) / 5))) << "item " << k;
        for (int k = 1; k < 5; ++k) EXPECT_FALSE(BlueAt(screen, Point(r, k / 5.0f))) << "between items " << k;
        EXPECT_FALSE(BlueAt(screen, Point(r, 0) + Vector2(140, 0))) << "the circle's centre";
    }
    // Half an item on: the items stand between the places.
    r.scrollPosition = 0.5f;
    Frames(2);
    {
        const auto& screen = Draw("curve-roll-half");
        for (int k = 1; k < 4; ++k) {
            EXPECT_FALSE(BlueAt(screen, Point(r, (k + 0.5f) / 5))) << "place " << k;
            EXPECT_TRUE(BlueAt(screen, Point(r, k / 5.0f))) << "item at " << k;
        }
    }
    // Released with some speed it glides and rests on whole items.
    r.scrollSpeed = 2.0f;
    r.OnSlide(Point(r, 0.5f), {}, 0);
    for (int i = 0; i < 1000 && r.scrollTime >= 0; ++i) Frame();
    Frames(2);
    {
        const auto& screen = Draw("curve-roll-rest");
        for (int k = 0; k < 5; ++k) EXPECT_TRUE(BlueAt(screen, Point(r, (k + 0.5f) / 5))) << "place " << k;
        for (int k = 1; k < 5; ++k) EXPECT_FALSE(BlueAt(screen, Point(r, k / 5.0f))) << "between " << k;
    }
}

}  // namespace
}  // namespace Tarq::Interface
