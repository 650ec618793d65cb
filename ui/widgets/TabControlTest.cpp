/*
 * These tests build tab controls from small in-memory templates and drive them with simulated
 * taps, direct calls and frames of chosen length. Selections and the start and finish of
 * animations are written to a shared log, so a test can compare the exact order of events as well
 * as the resulting states. Frames matter throughout: layouts advance the animation, so offsets,
 * alphas and finish events are checked only after enough time has passed.
 */
#include "ui/widgets/TabControl.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface {
namespace {

using Engine::Vector2;
using Lines = std::vector<std::string>;

class TabControlTest : public Testing::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        // The template mirrors what Init looks for: a check box on the root and texts on objects
        // named "off" and "on". The object is switched on only after its parts are set up.
        tabPrefab = std::make_shared<Engine::ObjectTemplate>("Tab", [](Engine::GameObject& parent) {
            auto& o = Engine::GameObject::Create("Tab", &parent);
            o.SetActive(false);
            for (const char* look : {"off", "on"}) {
                auto& l = Engine::GameObject::Create(look, &o);
                auto& t = l.AddComponent<SpriteText>();
                t.forcedScale = 1;
                t.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
                t.font = SpriteFontDefinition::Measured(std::make_shared<Engine::FixedAdvanceMeasurer>(10, 20));
            }
            auto& box = o.AddComponent<CheckBox>();
            box.forcedScale = 1;
            // The ratio anchor lets the width of 1 and the offset set by Init count as shares of
            // the container.
            box.Anchor = {Control::RATIO, Control::BOTH_SIDE};
            o.SetActive(true);
            return &o;
        });
        separatorPrefab = std::make_shared<Engine::ObjectTemplate>("Sep", [](Engine::GameObject& parent) {
            auto& o = Engine::GameObject::Create("Sep", &parent);
            auto& c = o.AddComponent<Control>();
            c.forcedScale = 1;
            c.Anchor = {Control::RATIO, Control::BOTH_SIDE};
            auto& line = Engine::GameObject::Create("line", &o);
            line.AddComponent<Sprite>().forcedScale = 1;
            return &o;
        });
    }
    // A 300 x 40 animated tab control at the screen centre with these titles.
    AnimatedTabControl& MakeTabs(std::vector<std::string> titles, bool switcher = false) {
        auto& node = Engine::GameObject::Create("tabs", &root->gameObject());
        // Kept inactive until the container, highlight and templates are assigned. With neither
        // tags nor check boxes given, activation builds no tabs; the explicit Init below does.
        node.SetActive(false);
        auto& tabs = node.AddComponent<AnimatedTabControl>();
        tabs.forcedScale = 1;
        auto& container = Engine::GameObject::Create("container", &node).AddComponent<Control>();
        container.forcedScale = 1;
        container.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto& slider = Engine::GameObject::Create("slider", &container.gameObject()).AddComponent<BridgeControl>();
        slider.forcedScale = 1;
        slider.Anchor = {Control::RATIO, Control::BOTH_SIDE};
        slider.DesignSize = {1, 0};
        slider.destination = &tabs;
        tabs.checkBoxContainer = &container;
        tabs.slider = &slider;
        tabs.checkBoxPrefab = tabPrefab;
        tabs.separatorPrefab = separatorPrefab;
        tabs.switcherMode = switcher;
        node.SetActive(true);
        Place(tabs, {0, 0}, {300, 40});
        tabs.SetMouseControl(true);
        tabs.Init(titles);
        tabs.OnElementSelected.push_back(
            [this](TabControl*, CheckBox* box) { log.push_back("selected " + box->gameObject().name()); });
        tabs.OnTabAnimationStart = [this](TabControl*, CheckBox* box) { log.push_back("start " + box->gameObject().name()); };
        tabs.OnTabAnimationFinish = [this](TabControl*, CheckBox* box) { log.push_back("finish " + box->gameObject().name()); };
        // One frame lays out the new tabs, so that taps and hit tests find them in place.
        Frame();
        return tabs;
    }
    // The centre of tab i of n (screen pixels).
    static Vector2 TabAt(int i, int n) { return Screen({-150 + 300.0f / n * (i + 0.5f), 0}); }
    // Covers only the tabs of the last Init; hidden ones kept for reuse are left out.
    static std::vector<bool> States(AnimatedTabControl& tabs) {
        std::vector<bool> on;
        for (int i = 0; i < tabs.TabCount(); ++i) on.push_back(tabs.elements.at(std::to_string(i))->GetOn());
        return on;
    }

    std::shared_ptr<Engine::ObjectTemplate> tabPrefab, separatorPrefab;
};

TEST_F(TabControlTest, SeparatorsOnlyFromThreeTabs) {
    AnimatedTabControl& two = MakeTabs({"A", "B"});
    EXPECT_TRUE(two.separators.empty());
    EXPECT_EQ(two.checkBoxContainer->DesignSize.x, 2);
    AnimatedTabControl& three = MakeTabs({"A", "B", "C"});
    ASSERT_EQ(three.separators.size(), 2u);
    EXPECT_EQ(three.separators[1]->gameObject().name(), "sep1");
    // Separator i has offset i, the same as tab i, whose neighbour on the right is tab i + 1.
    EXPECT_EQ(three.separators[1]->BorderMin.x, 1);
    EXPECT_EQ(three.elements.at("2")->BorderMin.x, 2);
    auto* on = three.elements.at("2")->gameObject().FindDescendant("on")->GetComponent<SpriteText>();
    EXPECT_EQ(on->Text(), "C");
    // The row runs from -150 to 150, so the middle tab covers -50 to 50 and its centre is 0.
    EXPECT_FLOAT_EQ(three.elements.at("1")->position().x, 0);  // a third of 300 each
}

TEST_F(TabControlTest, TheHighlightMovesInAQuarterSecond) {
    AnimatedTabControl& tabs = MakeTabs({"A", "B", "C"});
    tabs.SelectElement("0", true);
    Frame();
    // The first selection jumps into place, yet its finish is still reported at the next frame
    // because animation was asked for.
    EXPECT_EQ(log, (Lines{"start 0", "finish 0"}));
    EXPECT_FLOAT_EQ(tabs.slider->BorderMin.x, 0);
    log.clear();
    Tap(TabAt(2, 3));  // press, hold and lift: three frames of 0.02 s
    // The start comes first, since SelectElement runs before the selection handlers are raised.
    EXPECT_EQ(log, (Lines{"start 2", "selected 2"}));
    EXPECT_EQ(States(tabs), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(tabs.Moving());
    Frame(0.125 - 0.02);  // half-way since the click's frame: NonLinear gives 0.5
    // The highlight travels from 0 to 2, so half of the way is 1.
    EXPECT_NEAR(tabs.slider->BorderMin.x, 1, 1e-4);
    Frame(0.125);
    EXPECT_FLOAT_EQ(tabs.slider->BorderMin.x, 2);
    // One more frame before the check, so the test does not depend on whether the finish is
    // reported in the very frame of arrival.
    Frame();
    EXPECT_EQ(log.back(), "finish 2");
    EXPECT_FALSE(tabs.Moving());
    log.clear();
    tabs.SelectElement("2", true);  // already under the highlight
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(tabs.Moving());
}

TEST_F(TabControlTest, SeparatorsFadeBesideTheOldAndTheNewTab) {
    AnimatedTabControl& tabs = MakeTabs({"A", "B", "C", "D"});
    // Without animation the separators have their final alphas as soon as the call returns.
    tabs.SelectElement("1", false);
    ASSERT_EQ(tabs.separators.size(), 3u);
    EXPECT_EQ(tabs.separators[0]->alpha, 0);  // beside tab 1
    EXPECT_EQ(tabs.separators[1]->alpha, 0);
    // Made visible first, so that the 0 expected at the end has to come from the fade.
    tabs.separators[2]->alpha = 1;
    tabs.SelectElement("2", true);
    // Tab 1 lies between separators 0 and 1, tab 2 between 1 and 2. The shared separator 1 is
    // taken out of both pairs, which leaves 0 to fade in and 2 to fade out.
    EXPECT_EQ(tabs.prevSepL, tabs.separators[0]);
    EXPECT_EQ(tabs.currSepR, tabs.separators[2]);
    EXPECT_EQ(tabs.prevSepR, nullptr);  // the one between them
    Frames(20);
    EXPECT_FLOAT_EQ(tabs.separators[0]->alpha, 1);  // far side of the old tab: faded in
    EXPECT_FLOAT_EQ(tabs.separators[1]->alpha, 0);  // between them: stays hidden
    EXPECT_FLOAT_EQ(tabs.separators[2]->alpha, 0);  // far side of the new tab: faded out
}

TEST_F(TabControlTest, ShouldSelectAnsweredAtOnceLaterAndNo) {
    AnimatedTabControl& tabs = MakeTabs({"A", "B", "C"});
    tabs.SelectElement("0", false);
    AnimatedTabControl::ShouldSelectCompletionHandler pending;
    Lines asked;
    tabs.ShouldSelect = [&](const std::string& name, AnimatedTabControl::ShouldSelectCompletionHandler done) {
        asked.push_back(name);
        // Three kinds of answer, chosen by tab name: yes at once, kept for later, and no at once.
        if (name == "1") done(true);
        if (name == "2") pending = std::move(done);
        if (name == "0") done(false);
    };
    Tap(TabAt(1, 3));
    EXPECT_EQ(tabs.Selected, "1");
    EXPECT_EQ(log.back(), "selected 1");
    // The move to tab 1 has to end here, because the refusal below does not move the highlight and
    // it is then expected at exactly 1.
    Frames(20);
    Tap(TabAt(2, 3));  // asked, no answer yet: the tapped box flipped itself
    EXPECT_EQ(tabs.Selected, "1");
    ASSERT_TRUE(pending);
    pending(false);
    // The refusal turns the tapped box off again and the selected one back on.
    EXPECT_EQ(States(tabs), (std::vector<bool>{false, true, false}));
    EXPECT_FLOAT_EQ(tabs.slider->BorderMin.x, 1);
    // A refusal is not remembered: a new tap asks again and yields a new handler.
    Tap(TabAt(2, 3));
    pending(true);  // later, yes
    EXPECT_EQ(tabs.Selected, "2");
    EXPECT_EQ(log.back(), "selected 2");
    // The direct selection of "0" at the start is missing here, since only clicks and scrubbing
    // ask the owner.
    EXPECT_EQ(asked, (Lines{"1", "2", "2"}));
}

TEST_F(TabControlTest, ALateAnswerAfterTheControlIsGoneDoesNothing) {
    AnimatedTabControl& tabs = MakeTabs({"A", "B", "C"});
    tabs.SelectElement("0", false);
    AnimatedTabControl::ShouldSelectCompletionHandler pending;
    tabs.ShouldSelect = [&](const std::string&, AnimatedTabControl::ShouldSelectCompletionHandler done) {
        pending = std::move(done);
    };
    Tap(TabAt(1, 3));
    ASSERT_TRUE(pending);
    Engine::GameObject::DestroyImmediate(&tabs.gameObject());
    // Cleared after the destruction, so any entry found below could only come from the late
    // answer.
    log.clear();
    pending(true);
    EXPECT_TRUE(log.empty());
}

TEST_F(TabControlTest, SwitcherModeCyclesOverTheTabsOfTheLastInit) {
    AnimatedTabControl& tabs = MakeTabs({"A", "B", "C", "D"}, true);
    ASSERT_NE(tabs.switcherButton, nullptr);
    // A shorter second Init keeps the fourth tab stored but takes it out of the cycle.
    tabs.Init({"A", "B", "C"});  // tab "3" stays, hidden, for reuse
    EXPECT_FALSE(tabs.elements.at("3")->gameObject().activeSelf());
    tabs.SelectElement("2", false);
    Frame();
    log.clear();
    // The place of the tap does not matter: it lands on tab 1, but the step from tab 2 is (2 + 1)
    // % 3 = 0.
    Tap(TabAt(1, 3));
    EXPECT_EQ(tabs.Selected, "0");
    // The finish is missing too, because the tap's few short frames end before the animation does.
    EXPECT_EQ(log, (Lines{"start 0"}));  // no selection event from the switcher
    std::vector<std::string> errors;
    auto c = Engine::Log::MessageReceived().Subscribe([&](Engine::LogLevel, const std::string& line) { errors.push_back(line); });
    // Written directly to get a name that is not a number, which SelectElement would have ignored
    // here.
    tabs.Selected = "x";
    tabs.SwitcherClick(tabs.switcherButton);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("AnimatedTabControl: can't parse Selected item!"), std::string::npos);
    EXPECT_EQ(tabs.Selected, "x");
}

TEST_F(TabControlTest, ScrubbingSelectsTheTabUnderTheFingerUnlessTheHighlightMoves) {
    AnimatedTabControl& tabs = MakeTabs({"A", "B", "C"});
    tabs.SelectElement("0", false);
    // The finger is on tab 1 while the highlight is still on tab 0, so the move counts as a click
    // on tab 1.
    tabs.OnMove(TabAt(1, 3), {100, 0});
    EXPECT_EQ(tabs.Selected, "1");
    EXPECT_TRUE(tabs.Moving());
    tabs.OnMove(TabAt(2, 3), {100, 0});  // still moving: ignored
    EXPECT_EQ(tabs.Selected, "1");
    Frames(20);
    tabs.OnMove(TabAt(1, 3), {0, 0});  // under the highlight: nothing
    // The first selection has no finish because it was not animated. The single start and
    // selection of tab 1 show that the two moves after it had no effect.
    EXPECT_EQ(log, (Lines{"start 0", "start 1", "selected 1", "finish 1"}));
    tabs.OnMove(TabAt(2, 3), {100, 0});
    EXPECT_EQ(tabs.Selected, "2");
}

TEST_F(TabControlTest, APlainTabControlKeepsItsChildren) {
    auto& node = Engine::GameObject::Create("plain", &root->gameObject());
    node.SetActive(false);
    for (const char* name : {"left", "right"}) Engine::GameObject::Create(name, &node).AddComponent<CheckBox>();
    TabControl& tabs = node.AddComponent<TabControl>();
    // Set while the node is inactive, so that Start finds the name and turns the box on.
    tabs.Selected = "right";
    node.SetActive(true);
    Frame();
    EXPECT_TRUE(tabs.elements.at("right")->GetOn());
    EXPECT_FALSE(tabs.elements.at("left")->GetOn());
    // The plain control records even an unknown name, so GetSelected finds nothing while the box
    // that was on stays on.
    tabs.SelectElement("nothing", false);
    EXPECT_EQ(tabs.GetSelected(), nullptr);
    EXPECT_TRUE(tabs.elements.at("right")->GetOn());
}

}  // namespace
}  // namespace Tarq::Interface
