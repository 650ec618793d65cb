/*
 * Drives buttons, check boxes and switchers with scripted touches and checks the order of their
 * events, the look that is active and, in the last group, the pixels on screen. The fixtures build
 * on each other: ButtonTest makes widgets with named child looks, SwitcherTest assembles a track
 * with two thumbs, and ButtonPictureTest adds rendering. Handlers append words to a shared log, so
 * one comparison checks both which events came and in what order.
 */
#include "ui/widgets/Button.h"

#include <gtest/gtest.h>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "ui/core/UiTestSupport.h"
#include "ui/text/SpriteBase.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/Switcher.h"

namespace Tarq::Interface {
namespace {

class ButtonTest : public Testing::UiTest {
protected:
    static int UI() { return Engine::LayerMask::NameToLayer("UI"); }
    // A look filling its parent: a sprite of an interface picture, or a plain control.
    static Control& Look(Engine::GameObject& parent, const std::string& name, const char* picture = nullptr,
                         Engine::Vector2 size = {}) {
        auto& node = Engine::GameObject::Create(name, &parent);
        node.SetLayer(UI());
        Control* c;
        if (picture) {
            Sprite& s = node.AddComponent<Sprite>();
            s.forcedScale = 1;
            auto m = Engine::Resources::Load<Engine::Material>(std::string("Materials/Interface/") + picture + "@1");
            s.SetMaterial(m, true);
            s.uv_width = static_cast<float>(s.ScaledUVSize().x);
            s.uv_height = static_cast<float>(s.ScaledUVSize().y);
            c = &s;
        } else {
            c = &node.AddComponent<Control>();
        }
        c->forcedScale = 1;
        // A zero width means "fill the parent". The switch track passes {64, 32} and so keeps a
        // fixed size.
        if (size.x == 0) {
            c->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        } else {
            c->DesignSize = size;
        }
        return *c;
    }
    // A button of type T whose children the build function makes before the button wakes.
    template <typename T>
    T& MakeButton(const std::string& name, Engine::Vector2 centre, Engine::Vector2 size,
                  const std::function<void(Engine::GameObject&)>& build = {}) {
        auto& node = Engine::GameObject::Create(name, &root->gameObject());
        node.SetLayer(UI());
        // The children must exist before AddComponent, because Awake looks the looks up by name
        // and does not search again later.
        if (build) build(node);
        T& b = node.AddComponent<T>();
        b.forcedScale = 1;
        Place(b, centre, size);
        // Button::Awake does not switch input on, while CheckBox::Awake does, so the helper does
        // it for every type.
        b.SetMouseControl(true);
        return b;
    }
    // The handlers are appended, not assigned, so a handler the widget installed for itself keeps
    // working.
    void Record(Button& b) {
        b.OnButtonDown.push_back([this](Button*) { log.push_back("Down"); });
        b.OnButtonClick.push_back([this](Button*) { log.push_back("Click"); });
        b.OnButtonUp.push_back([this](Button*) { log.push_back("Up"); });
    }
};

TEST_F(ButtonTest, ATapGivesDownClickUpAndSwapsTheLooksWhileHeld) {
    Button& b = MakeButton<Button>("b", {0, 0}, {100, 50}, [](Engine::GameObject& n) {
        Look(n, "normal");
        Look(n, "pressed");
    });
    Record(b);
    Frame();
    EXPECT_TRUE(b.normal->activeSelf());
    EXPECT_FALSE(b.pressed->activeSelf());
    Press(Screen({0, 0}));
    // Checked between press and lift, since after the lift the looks are back as they were at
    // rest.
    EXPECT_FALSE(b.normal->activeSelf());
    EXPECT_TRUE(b.pressed->activeSelf());
    Hold(Screen({0, 0}));
    Lift(Screen({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Down", "Click", "Up"}));
    EXPECT_TRUE(b.normal->activeSelf());
    EXPECT_FALSE(b.pressed->activeSelf());
}

TEST_F(ButtonTest, WithoutLooksEveryEventStillComes) {
    // With no children both looks stay null. Show skips them, and the events must not depend on
    // that.
    Button& b = MakeButton<Button>("b", {0, 0}, {100, 50});
    Record(b);
    Frame();
    Tap(Screen({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Down", "Click", "Up"}));
}

TEST_F(ButtonTest, AFingerThatTravelsTooFarDoesNotClick) {
    Button& b = MakeButton<Button>("b", {0, 0}, {300, 50});
    Record(b);
    Frame();
    // The finger travels 200 units, yet both ends lie within the 300 wide button (-150 to 150).
    // The click is therefore missing because of the distance and not because the finger left the
    // button.
    Drag(Screen({-100, 0}), Screen({100, 0}), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(ButtonTest, OnlyAPressureAboveOneIsAHardPress) {
    Button& b = MakeButton<Button>("b", {0, 0}, {100, 50});
    std::vector<float> pressures;
    b.OnButton3DTouch.push_back([&](Button*, float p, float) { pressures.push_back(p); });
    // Called directly, without the touch dispatch: 1 is dropped and 1.5 passes. The value 1.5 is
    // exact in a float, so the comparison below can be exact too.
    b.On3DTouch({0, 0}, 1, 6);
    b.On3DTouch({0, 0}, 1.5f, 6);
    EXPECT_EQ(pressures, std::vector<float>{1.5f});
}

TEST_F(ButtonTest, ACheckBoxFlipsOnEveryClickBeforeItsHandlersRun) {
    CheckBox& c = MakeButton<CheckBox>("c", {0, 0}, {50, 50}, [](Engine::GameObject& n) {
        Look(n, "off");
        Look(n, "on");
    });
    // Keeps the state each handler call saw. True and then false proves that the flip comes first;
    // a flip after the handlers would give false and then true.
    std::vector<bool> seen;
    c.OnButtonClick.push_back([&](Button* who) { seen.push_back(static_cast<CheckBox*>(who)->GetOn()); });
    EXPECT_FALSE(c.GetOn());
    EXPECT_TRUE(c.off->gameObject().activeSelf());
    Frame();
    Tap(Screen({0, 0}));
    EXPECT_TRUE(c.on->gameObject().activeSelf());
    EXPECT_FALSE(c.off->gameObject().activeSelf());
    Frame();
    Tap(Screen({0, 0}));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(c.GetOn());
}

TEST_F(ButtonTest, ADisabledButtonShowsItsLookAndTakesNoInput) {
    ButtonDisabled& b = MakeButton<ButtonDisabled>("b", {0, 0}, {100, 50}, [](Engine::GameObject& n) {
        Look(n, "normal");
        Look(n, "pressed");
        Look(n, "disabled");
    });
    Record(b);
    EXPECT_TRUE(b.Enabled());
    // The "disabled" look is inactive and true is asked for, so SetEnabled returns early and mouse
    // control stays as MakeButton left it.
    b.SetEnabled(true);  // already enabled: nothing changes
    EXPECT_TRUE(b.MouseControl());
    b.SetEnabled(false);
    EXPECT_FALSE(b.Enabled());
    EXPECT_FALSE(b.MouseControl());
    EXPECT_FALSE(b.normal->activeSelf());
    Tap(Screen({0, 0}));
    // Not even "Down" arrives: the button gets no touch at all, rather than suppressing its click.
    EXPECT_TRUE(log.empty());
    // Enabling must bring back both the normal look and the input, so the same tap now gives the
    // full sequence.
    b.SetEnabled(true);
    EXPECT_TRUE(b.normal->activeSelf());
    Tap(Screen({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Down", "Click", "Up"}));
}

class SwitcherTest : public ButtonTest {
protected:
    // A 64 x 32 track with 32 x 32 thumbs "off" and "on", each a button with its own look.
    Switcher& MakeSwitch(Engine::Vector2 centre = {0, 0}) {
        Switcher& s = MakeButton<Switcher>("switch", centre, {64, 32}, [](Engine::GameObject& n) {
            // The switch is itself a button, and its "normal" look is the track.
            Look(n, "normal", "SwitchTrack", {64, 32});
            for (const char* name : {"off", "on"}) {
                auto& thumb = Engine::GameObject::Create(name, &n);
                thumb.SetLayer(UI());
                // The thumb's look is made before the thumb's Button, and both thumbs before the
                // switch, so each Awake finds its children.
                Look(thumb, "normal", "SwitchThumb");
                Button& b = thumb.AddComponent<Button>();
                b.forcedScale = 1;
                // Anchored to the left side, so BorderMin.x is the thumb's distance from the
                // track's left end: 0 when off and 64 - 32 = 32 when on.
                b.Anchor = {Control::MIN_SIDE, Control::CENTER};
                b.DesignSize = {32, 32};
            }
        });
        s.OnStateChanged.push_back([this](Switcher*, bool on) { log.push_back(on ? "On" : "Off"); });
        return s;
    }
};

TEST_F(SwitcherTest, SetOnShowsTheThumbOfTheStateWithoutAnEvent) {
    Switcher& s = MakeSwitch();
    s.SetOn(true, false);
    Frame();
    EXPECT_TRUE(s.onButton->gameObject().activeSelf());
    EXPECT_FALSE(s.offButton->gameObject().activeSelf());
    // Already 1 after a single frame: the state was set without a slide.
    EXPECT_FLOAT_EQ(s.switcherAnimation.Current(), 1);
    EXPECT_FLOAT_EQ(s.onButton->BorderMin.x, 32);  // its right edge at the track's right end
    // The switch is already on, so asking for the same state again reports nothing.
    s.UserSetOn(true, true);
    EXPECT_TRUE(log.empty());
}

TEST_F(SwitcherTest, ATapTogglesAndTheThumbArrivesWithinAQuarterSecond) {
    Switcher& s = MakeSwitch();
    Frame();
    EXPECT_FLOAT_EQ(s.offButton->BorderMin.x, 0);
    Tap(Screen({0, 0}));
    EXPECT_EQ(log, std::vector<std::string>{"On"});
    EXPECT_TRUE(s.GetOn());
    // A frame lasts 0.02 s, so 13 of them just pass the quarter second in which the thumb must
    // arrive.
    Frames(13);  // 0.26 s
    EXPECT_FLOAT_EQ(s.onButton->BorderMin.x, 32);
}

TEST_F(SwitcherTest, OnlyAFlickFasterThanTenWhileTheThumbRestsSwitches) {
    Switcher& s = MakeSwitch();
    Frame();
    // The speed is the distance over the time: 0.2 / 0.02 = 10 does not switch, while 0.3 / 0.02 =
    // 15 below does.
    s.OnSlide({0, 0}, {0.2f, 0}, 0.02f);  // exactly 10 per second
    EXPECT_FALSE(s.GetOn());
    s.OnSlide({0, 0}, {0.3f, 0}, 0.02f);
    EXPECT_TRUE(s.GetOn());
    // Fast enough at 15 per second to the left, but the thumb is still sliding from the flick
    // before, so it is ignored.
    s.OnSlide({0, 0}, {-0.3f, 0}, 0.02f);  // still moving
    EXPECT_TRUE(s.GetOn());
    // 15 frames are 0.3 s, enough for the thumb to come to rest, after which the same flick
    // counts.
    Frames(15);
    s.OnSlide({0, 0}, {-0.3f, 0}, 0.02f);
    EXPECT_FALSE(s.GetOn());
    // A time of zero must not turn into an endless speed. The log ends with "Off", so this flick
    // did nothing.
    s.OnSlide({0, 0}, {5, 0}, 0);  // no time: no speed
    EXPECT_EQ(log, (std::vector<std::string>{"On", "Off"}));
}

TEST_F(SwitcherTest, AScriptedFlickToTheRightSwitchesOn) {
    Switcher& s = MakeSwitch();
    Frame();
    Drag(Screen({-30, 0}), Screen({30, 0}), 2);
    EXPECT_TRUE(s.GetOn());
    // Exactly one "On": the drag must not count as a tap as well, which would toggle the switch
    // back.
    EXPECT_EQ(log, std::vector<std::string>{"On"});
}

class ButtonPictureTest : public SwitcherTest {
protected:
    void SetUp() override {
        SwitcherTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test renders without a
        // device.
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
    }
    // The result refers to the pipeline's own screen and not to the saved picture, so the tests
    // read their pixels before they render again.
    const Engine::RenderTexture& Picture(const char* name) {
        Engine::RenderPipeline::RenderFrame();
        Engine::Testing::SavePicture(Engine::RenderPipeline::screen(), name);
        return Engine::RenderPipeline::screen();
    }
};

// Blue at rest, orange under the finger until it lifts.
TEST_F(ButtonPictureTest, ThePressedLookShowsUnderTheFingerUntilRelease) {
    MakeButton<Button>("b", {0, 0}, {128, 64}, [](Engine::GameObject& n) {
        Look(n, "normal", "ButtonNormal");
        Look(n, "pressed", "ButtonPressed");
    });
    const Engine::Vector2 at = Screen({0, 0});
    Frame();
    Engine::Color c = Picture("button-normal").GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(c.b, 0.7f);
    EXPECT_LT(c.r, 0.3f);
    Press(at);
    // Several held frames show that the look lasts as long as the touch and is not a flash on the
    // first frame. The index in the message tells which round failed.
    for (int i = 0; i < 3; ++i) {
        c = Picture("button-pressed").GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_GT(c.r, 0.9f) << i;
        EXPECT_LT(c.b, 0.2f) << i;
        Hold(at);
    }
    Lift(at);
    Frame();
    c = Picture("button-released").GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(c.b, 0.7f);
}

// The white thumb stands at the track's left end, and a quarter second after a tap at its right.
TEST_F(ButtonPictureTest, TheThumbSlidesFromTheOffEndToTheOnEnd) {
    MakeSwitch();
    Frame();
    // The samples at -16 and 16 are the middles of the track's halves. A 32 wide thumb covers -32
    // to 0 when off and 0 to 32 when on, so just one sample is white.
    auto white = [](const Engine::RenderTexture& p, float x) {
        const Engine::Color c = p.GetPixel(static_cast<int>(Screen({x, 0}).x), static_cast<int>(Screen({x, 0}).y));
        return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
    };
    const Engine::RenderTexture& before = Picture("switch-off");
    EXPECT_TRUE(white(before, -16));
    EXPECT_FALSE(white(before, 16));
    Tap(Screen({0, 0}));
    // Without these frames the picture would catch the thumb on its way.
    Frames(13);
    const Engine::RenderTexture& after = Picture("switch-on");
    EXPECT_TRUE(white(after, 16));
    EXPECT_FALSE(white(after, -16));
}

}  // namespace
}  // namespace Tarq::Interface
