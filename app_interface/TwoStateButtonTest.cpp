#include "app_interface/TwoStateButton.h"

#include <gtest/gtest.h>

#include "app_interface/ControlExtension.h"
#include "app_interface/testing/InterfaceTestSupport.h"

namespace Tarq::Zandrel {
namespace {

using Interface::Control;

class TwoStateButtonTest : public Testing::InterfaceTest {
protected:
    TwoStateButton& MakeButton(bool initiallyOn) {
        Engine::GameObject& node = Engine::GameObject::Create("Mode", &root->gameObject());
        node.SetActive(false);
        TwoStateButton& b = node.AddComponent<TwoStateButton>();
        b.forcedScale = 1;
        Place(b, {0, 0}, {100, 50});
        b.on = initiallyOn;
        for (auto [look, name] : {std::pair{&b.offNormal, "offNormal"}, std::pair{&b.offPressed, "offPressed"},
                                  std::pair{&b.onNormal, "onNormal"}, std::pair{&b.onPressed, "onPressed"}})
            *look = &Child(node, name, Control::BOTH_SIDE, Control::BOTH_SIDE);
        node.SetActive(true);
        Frame();  // laid out, so that touches find it
        return b;
    }
    static bool Shown(Control* c) { return c->gameObject().activeSelf(); }
};

TEST_F(TwoStateButtonTest, ShowsOnlyTheLookOfItsStateAndPressesThatLook) {
    TwoStateButton& b = MakeButton(true);
    EXPECT_TRUE(b.MouseControl());
    EXPECT_TRUE(Shown(b.onNormal));
    EXPECT_FALSE(Shown(b.onPressed) || Shown(b.offNormal) || Shown(b.offPressed));
    Press(Screen({0, 0}));
    EXPECT_TRUE(Shown(b.onPressed));
    EXPECT_FALSE(Shown(b.onNormal) || Shown(b.offNormal) || Shown(b.offPressed));
    Lift(Screen({0, 0}));
    EXPECT_TRUE(b.On());  // a tap does not switch it
    EXPECT_TRUE(Shown(b.onNormal));
    b.SetOn(false);
    EXPECT_TRUE(Shown(b.offNormal));
    EXPECT_FALSE(Shown(b.onNormal) || Shown(b.onPressed) || Shown(b.offPressed));
    Press(Screen({0, 0}));
    EXPECT_TRUE(Shown(b.offPressed));
    EXPECT_FALSE(Shown(b.offNormal));
}

TEST_F(TwoStateButtonTest, TheTemplateStateIsAppliedAtCreation) {
    TwoStateButton& b = MakeButton(false);
    EXPECT_FALSE(b.On());
    EXPECT_TRUE(Shown(b.offNormal));
    EXPECT_FALSE(Shown(b.onNormal));
}

TEST_F(TwoStateButtonTest, SetAllCaptionsReachesEveryTextBelowInactiveOnesToo) {
    Control& panel = Child(root->gameObject(), "Panel", Control::BOTH_SIDE, Control::BOTH_SIDE);
    Interface::SpriteText& own = panel.gameObject().AddComponent<Interface::SpriteText>();
    Control& inner = Child(panel.gameObject(), "Inner", Control::BOTH_SIDE, Control::BOTH_SIDE);
    Interface::SpriteText& deep = Child<Interface::SpriteText>(inner.gameObject(), "Deep", Control::BOTH_SIDE, Control::BOTH_SIDE);
    inner.gameObject().SetActive(false);
    Interface::SpriteText& outside = Child<Interface::SpriteText>(root->gameObject(), "Outside", Control::BOTH_SIDE, Control::BOTH_SIDE);
    ControlExtension::SetAllCaptions(panel, "Continue");
    EXPECT_EQ(own.Text(), "Continue");
    EXPECT_EQ(deep.Text(), "Continue");
    EXPECT_NE(outside.Text(), "Continue");
}

}  // namespace
}  // namespace Tarq::Zandrel
