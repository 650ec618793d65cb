/*
 * Checks Control's arithmetic against exact pixels, then the helpers around it: child lookup,
 * recolouring, link markup and input bridging. The layout tests build a small tree below the
 * fixture's root, run root->Layout(nullptr) and compare size() and position(); both hold the
 * results of the last pass, so a changed field has to be followed by a new pass before it shows.
 * The numbers assume a 1000 x 800 screen, and pixel scale 1 unless a test sets another.
 */
#include "ui/core/Control.h"

#include <gtest/gtest.h>

#include "ui/core/BridgeControl.h"
#include "ui/core/Colored.h"
#include "ui/core/ControlExtensions.h"
#include "ui/core/UIUtils.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

using Engine::Vector2;

class ControlTest : public Testing::UiTest {
protected:
    // A 400 x 300 px frame in the middle of the screen.
    Control& Frame400() {
        Control& frame = Make("frame");
        frame.DesignSize = {400, 300};
        return frame;
    }
};

TEST_F(ControlTest, RootStretchedOnBothAxesIsTheScreenCentredAtTheOrigin) {
    root->Layout(nullptr);
    EXPECT_EQ(root->size(), Vector2(1000, 800));
    EXPECT_EQ(root->position(), Vector2(0, 0));
}

TEST_F(ControlTest, EachAnchorSizesAndPlacesTheControlInsideItsParent) {
    // design and the borders are points, size and offset the expected pixels along x. The RATIO
    // row, for example, is 2 * 50 * 2 = 200 wide, with its centre at 2 * 35 * 2 - 200 = -60.
    struct Case {
        Control::anchor anchor;
        float design, borderMin, borderMax;
        float size, offset;
    };
    // Pixel scale 2 inside a 400-pixel parent (whose initial size is 200 points, ratio 2).
    const Case cases[] = {
        {Control::MIN_SIDE, 50, 10, 0, 100, 50 - 200 + 20},
        {Control::MAX_SIDE, 50, 0, 10, 100, 200 - 50 - 20},
        {Control::BOTH_SIDE, 50, 10, 30, 400 - 80, 2 * (5 - 15)},
        {Control::CENTER, 50, 10, 30, 100, 2 * (5 - 15)},
        {Control::RATIO, 50, 10, 0, 2 * 50 * 2, 2 * ((25 + 10) * 2) - 200},
    };
    Control& frame = Frame400();
    // The frame's ratio is 400 / 200 = 2; a ratio of 1 would hide a missing factor in the RATIO
    // row.
    frame.InitialSize = {200, 150};
    frame.transform().SetLocalPosition({0, 0, 5});
    for (const Case& c : cases) {
        Control& child = Make("child", &frame);
        child.forcedScale = 2;
        child.Anchor = {c.anchor, Control::CENTER};
        child.DesignSize = {c.design, 10};
        child.BorderMin = {c.borderMin, 0};
        child.BorderMax = {c.borderMax, 0};
        root->Layout(nullptr);
        EXPECT_FLOAT_EQ(child.size().x, c.size) << "anchor " << c.anchor;
        EXPECT_FLOAT_EQ(child.position().x - frame.position().x, c.offset) << "anchor " << c.anchor;
        // The node sits at its rectangle's centre in the world.
        EXPECT_FLOAT_EQ(child.transform().position().x, child.position().x) << "anchor " << c.anchor;
        Engine::GameObject::DestroyImmediate(&child.gameObject());
    }
}

TEST_F(ControlTest, KeepProportionsFitsTheInitialShapeIntoTheFrame) {
    Control& frame = Make("frame");
    frame.DesignSize = {300, 300};
    Control& child = Make("child", &frame);
    child.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    child.keepProportions = true;
    // Stretching gives 300 x 300 first; the factor min(300 / 2, 300 / 1) = 150 then makes it 300 x
    // 150.
    child.InitialSize = {2, 1};
    root->Layout(nullptr);
    EXPECT_EQ(child.size(), Vector2(300, 150));
}

TEST_F(ControlTest, ATransparentSubtreeIsLaidOutOnceThenLeftAlone) {
    Control& faded = Make("faded");
    faded.DesignSize = {100, 100};
    faded.alpha = 0;
    Control& inner = Make("inner", &faded);
    inner.DesignSize = {10, 10};
    // finalAlpha is still 1 here, so the first pass goes through and gives inner its size although
    // nothing shows.
    root->Layout(nullptr);
    EXPECT_EQ(faded.FinalAlpha(), 0);
    EXPECT_EQ(inner.size(), Vector2(10, 10));

    faded.DesignSize = {200, 200};
    inner.DesignSize = {20, 20};
    // Now both the new and the stored opacity are 0, and Layout returns before it reads the new
    // sizes.
    root->Layout(nullptr);
    EXPECT_EQ(faded.size(), Vector2(100, 100));
    EXPECT_EQ(inner.size(), Vector2(10, 10));

    // Two halves multiply down the tree to 0.25, and the sizes set above take effect in this pass.
    faded.alpha = 0.5f;
    root->alpha = 0.5f;
    root->Layout(nullptr);
    EXPECT_EQ(inner.size(), Vector2(20, 20));
    EXPECT_FLOAT_EQ(inner.FinalAlpha(), 0.25f);
}

TEST_F(ControlTest, RatioUnderAParentWithoutInitialSizeIsOne) {
    Control& frame = Frame400();
    Control& child = Make("child", &frame);
    child.Anchor = {Control::RATIO, Control::RATIO};
    // ratio() answers 1 for an InitialSize of 0 instead of dividing, so 1 * 30 and 1 * 40 leave
    // the design size as it is.
    child.DesignSize = {30, 40};
    root->Layout(nullptr);
    EXPECT_EQ(frame.ratio(), Vector2(1, 1));
    EXPECT_EQ(child.size(), Vector2(30, 40));
}

TEST_F(ControlTest, WholePixelRoundsToTheNearestWholeNumberOfPixels) {
    Control& c = Make("c");
    c.forcedScale = 2;
    EXPECT_FLOAT_EQ(c.WholePixel(10.25), 10.5f);  // 20.5 px rounds up to 21 px
    EXPECT_FLOAT_EQ(c.WholePixel(10.5), 10.5f);   // already 21 px
    EXPECT_FLOAT_EQ(c.WholePixel(10.1), 10.0f);
    EXPECT_EQ(c.WholeVector(10.25f, 3.3f), Vector2(10.5f, 3.5f));
}

TEST_F(ControlTest, InRectHoldsTheLeftAndBottomEdgesButNotTheRightAndTop) {
    // Centre (0, 0), 100 x 50: screen x 450..550, y 375..425.
    const Vector2 pos(0, 0), size(100, 50);
    EXPECT_TRUE(Control::InRect(pos, size, {450, 375}));
    EXPECT_TRUE(Control::InRect(pos, size, {549.9f, 424.9f}));
    // The right edge is out, so two rectangles side by side never both hold a point on the edge
    // they share.
    EXPECT_FALSE(Control::InRect(pos, size, {550, 400}));
    EXPECT_FALSE(Control::InRect(pos, size, {500, 425}));
    EXPECT_FALSE(Control::InRect(pos, size, {449.9f, 400}));
}

TEST_F(ControlTest, SetActiveLaysOutOnlyWhenItSwitchesTheObjectOn) {
    Control& c = Make("c");
    c.DesignSize = {10, 10};
    root->Layout(nullptr);
    c.DesignSize = {20, 20};
    // Already active, so SetActive returns before Layout and the size of the last pass stays.
    c.SetActive(true);
    EXPECT_EQ(c.size(), Vector2(10, 10));
    c.SetActive(false);
    c.SetActive(true);
    EXPECT_EQ(c.size(), Vector2(20, 20));
}

TEST_F(ControlTest, RelativeScaleChoosesBetweenTheFrameworksTwoScales) {
    // 160 dpi on 1000 x 800: small scale 1, big 1.5.
    Engine::DeviceInfo::SetDpi(160);
    Control& smallFrame = Make("small");
    smallFrame.forcedScale = 0;
    smallFrame.relativeScale = Control::small;
    Control& big = Make("big", &smallFrame);
    Control& inherits = Make("inherits", &smallFrame);
    big.forcedScale = inherits.forcedScale = 0;
    // Under a small parent this is 0 + 1 = 1, while inherits stays at 0 + 0 = 0.
    big.relativeScale = Control::big;
    root->Layout(nullptr);
    EXPECT_EQ(smallFrame.ScaleType(), 0);
    EXPECT_EQ(big.ScaleType(), 1);
    EXPECT_EQ(inherits.ScaleType(), 0);
    EXPECT_EQ(inherits.PixelScale(), Utils::PixelScale(0));
    EXPECT_EQ(big.PixelScale(), Utils::PixelScale(1));
    // Were both scales equal, the two checks above could not tell the kinds apart.
    EXPECT_NE(Utils::PixelScale(0), Utils::PixelScale(1));
}

TEST_F(ControlTest, RoundPixelPutsTheRightAndTopEdgesOnWholePixels) {
    Control& c = Make("c");
    c.DesignSize = {101, 51};
    // The borders put the centre at (0.15, 0.25), so the right edge would be at 550.65 and the top
    // at 425.75; rounding makes them 551 and 426.
    c.BorderMin = {0.3f, 0.5f};
    c.roundPixel = true;
    root->Layout(nullptr);
    float right = c.position().x + 500 + 50.5f, top = c.position().y + 400 + 25.5f;
    EXPECT_FLOAT_EQ(right, std::round(right));
    EXPECT_FLOAT_EQ(top, std::round(top));
    EXPECT_NEAR(c.position().x, 0.15f, 0.5f);
}

TEST_F(ControlTest, SufficientSizeHoldsTheActiveChildrenWithTheirBorders) {
    Control& box = Make("box");
    box.DesignSize = {10, 10};
    Control& a = Make("a", &box);
    a.DesignSize = {30, 5};
    a.BorderMin = {2, 1};
    a.BorderMax = {3, 1};
    Control& b = Make("b", &box);
    b.DesignSize = {5, 40};
    Control& hidden = Make("hidden", &box);
    hidden.DesignSize = {500, 500};
    hidden.gameObject().SetActive(false);
    // a needs 30 + 2 + 3 = 35 by 5 + 1 + 1 = 7 and b 5 by 40; the larger wins per axis, and hidden
    // is left out. No layout pass is needed, as only design sizes and borders are read.
    EXPECT_EQ(box.sufficient_size(true, false), Vector2(35, 40));
    EXPECT_EQ(box.sufficient_size(false, true), Vector2(35, 40));
}

TEST_F(ControlTest, ClickLimitFollowsTheScreenDensity) {
    Engine::DeviceInfo::SetDpi(320);
    Device::ResetForTesting();
    Control& c = Make("c");
    EXPECT_FLOAT_EQ(c.ClickLimit(), 64);
    c.SetMoveSensitivity(10);
    EXPECT_FLOAT_EQ(c.ClickLimit(), 32);
}

TEST_F(ControlTest, ForcedScaleReachesInactiveControlsBelow) {
    Control& a = Make("a");
    Control& b = Make("b", &a);
    b.gameObject().SetActive(false);
    // The walk follows nodes and does not ask whether they are active.
    a.SetForcedScaleRecursive(3);
    EXPECT_EQ(a.PixelScale(), 3);
    EXPECT_EQ(b.PixelScale(), 3);
}

TEST_F(ControlTest, ChildControlLookupsAreCachedAndForgetDestroyedControls) {
    Control& a = Make("a");
    Engine::GameObject& plain = Engine::GameObject::Create("plain", &a.gameObject());
    EXPECT_EQ(a.GetComponent(&plain), nullptr);
    // An absent answer is kept: a control added later is not seen through the cache.
    plain.AddComponent<Control>();
    EXPECT_EQ(a.GetComponent(&plain), nullptr);
    Control& b = Make("b", &a);
    EXPECT_EQ(a.GetComponent(&b.gameObject()), &b);
    Engine::GameObject* bNode = &b.gameObject();
    Engine::GameObject::DestroyImmediate(bNode);
    // The new node may get the address of the destroyed one; the expired token then forces a fresh
    // lookup.
    Control& c = Make("c", &a);
    EXPECT_EQ(a.GetComponent(&c.gameObject()), &c);
}

TEST_F(ControlTest, ChildLookupByPathAndBreadthFirst) {
    Control& a = Make("a");
    Control& bar = Make("SearchBar", &a);
    Control& field = Make("EditField", &bar);
    Control& deep = Make("Deep", &field);
    Control& target = Make("Target", &deep);
    // Two levels below a, against four for the other Target, so breadth first finds this one from
    // a.
    Control& nearTarget = Make("Target", &bar);
    EXPECT_EQ(ControlExtensions::GetChild<Control>(a, "SearchBar/EditField"), &field);
    EXPECT_EQ(ControlExtensions::GetChild<Control>(a, "SearchBar/Missing", true), nullptr);
    // GetChild compares direct children only, and EditField lies one level deeper.
    EXPECT_EQ(ControlExtensions::GetChild<Control>(a, "EditField"), nullptr);
    EXPECT_EQ(ControlExtensions::GetChildRecursively<Control>(a, "Target"), &nearTarget);
    EXPECT_EQ(ControlExtensions::GetChildRecursively<Control>(deep, "Target"), &target);
    EXPECT_EQ(ControlExtensions::GetChildRecursively<Control>(a, "a"), nullptr);
}

TEST_F(ControlTest, ColorizeRecursivelyRestylesEveryTaggedControlIncludingInactiveOnes) {
    Colored& top = Make<Colored>("top");
    Colored& hidden = Make<Colored>("hidden", &top);
    Colored& untagged = Make<Colored>("untagged", &top);
    top.colorTag = "Text";
    hidden.colorTag = "Accent";
    hidden.gameObject().SetActive(false);
    // Every key but Text gives red, so a lookup made for untagged would show as red instead of
    // white.
    auto colors = [](const std::string& key) {
        return key == "Text" ? Engine::Color(0.5f, 0.5f, 0.5f, 0.5f) : Engine::Color(1, 0, 0, 1);
    };
    UIUtils::ColorizeRecursively(&top.gameObject(), colors);
    UIUtils::ColorizeRecursively(nullptr, colors);
    EXPECT_EQ(top.color, Engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(hidden.color, Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(untagged.color, Engine::Color::white());
}

TEST_F(ControlTest, ColorizeHrefsWrapsLinkTextInTheLinkColour) {
    auto red = [](const std::string& key) { return key == "HrefColor" ? Engine::Color(1, 0, 0, 1) : Engine::Color(); };
    // The colour goes inside the link, alpha included, and each link gets its own pair of tags.
    EXPECT_EQ(UIUtils::ColorizeHrefs(std::string("see <a href=x>this</a> and <a href=y>that</a>."), red),
              "see <a href=x><color=#ff0000ff>this</color></a> and <a href=y><color=#ff0000ff>that</color></a>.");
    EXPECT_EQ(UIUtils::ColorizeHrefs(std::string("no links here"), red), "no links here");
    EXPECT_EQ(UIUtils::ColorizeHrefs(std::string("broken <a href=x"), red), "broken <a href=x");
    EXPECT_EQ(UIUtils::ColorizeHrefs(std::nullopt, red), std::nullopt);
}

TEST_F(ControlTest, BridgePassesItsInputToTheDestination) {
    // Placed away from the tapped point, so what it logs can only have come through the bridge.
    Testing::Recorder& target = MakeRecorder("target", {300, 300}, {50, 50});
    BridgeControl& bridge = MakeAt<BridgeControl>("bridge", {0, 0}, {100, 100});
    bridge.destination = &target;
    Frame();
    Tap(Screen({0, 0}));
    // The whole list is compared, so the order of the callbacks counts, and an extra one would
    // fail.
    EXPECT_EQ(log, (std::vector<std::string>{"target.OnBegin", "target.OnClick", "target.OnSlide", "target.OnEnd"}));
}

}  // namespace
}  // namespace Tarq::Interface
