// What the panels, rows, tabs, sliders and text fields draw, probed in offscreen pictures.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "ui/core/ListItem.h"
#include "ui/core/Panel.h"
#include "ui/text/SpriteBase.h"
#include "ui/widgets/EditText.h"
#include "ui/widgets/Slider.h"
#include "ui/widgets/TabControl.h"
#include "ui/widgets/testdata/PictureTest.h"

namespace Tarq::Interface {
namespace {

using Engine::Vector2;

class SidePanel : public Panel {};

// Shared setup for the picture tests below: each one builds its widgets under root by hand,
// advances frames with chosen time steps, then probes single pixels of the result.
class WidgetPicturesTest : public Testing::PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        // An ASSERT in the base SetUp returns from that function alone, so without this check the
        // code below would still run when no graphics device is available.
        if (HasFatalFailure()) return;
        Panel::ResetForTesting();
        Engine::DeviceInfo::SetDpi(400);
        Device::ResetForTesting();
        ui = Engine::LayerMask::NameToLayer("UI");
    }
    void TearDown() override {
        // Panel state is static, so it is reset on both sides of a test and no panel carries over
        // into the next one.
        Panel::ResetForTesting();
        TextTest::TearDown();
    }
    // A sprite filling its parent with one of the interface's materials ("ButtonNormal" is blue,
    // "ButtonPressed" orange, both rounded by 8 pixels).
    Sprite& Fill(Control& parent, const char* material) {
        // The layer is set on the new object itself. A failed material load is recorded with
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        auto& o = Engine::GameObject::Create(std::string("fill ") + material, &parent.gameObject());
        o.SetLayer(ui);
        Sprite& s = o.AddComponent<Sprite>();
        s.forcedScale = 1;
        s.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        s.uv_width = 64;
        s.uv_height = 32;
        EXPECT_TRUE(s.SetMaterial(Engine::Resources::Load<Engine::Material>(std::string("Materials/Interface/") + material + "@1"), true));
        return s;
    }
    // Cannot overlap with Blue, which needs red below 0.4. White fails on its blue channel, and
    // green is not looked at.
    static bool Orange(Engine::Color c) { return c.r > 0.7f && c.b < 0.4f; }
    int ui = 0;
};

TEST_F(WidgetPicturesTest, ALeftPanelHalfOpenCoversHalfItsWidthAtTheLeftEdge) {
    auto& node = Engine::GameObject::Create("panel", &root->gameObject());
    node.SetLayer(ui);
    SidePanel& p = node.AddComponent<SidePanel>();
    p.forcedScale = 1;
    p.Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
    Fill(p, "ButtonNormal");
    // The panel starts inactive and the test never activates it directly, so the blue probes also
    // depend on Open showing it.
    node.SetActive(false);
    p.Open();
    Frame(0.125);
    // Checked with ASSERT because the pixel positions below hold just for a progress of 0.5. The
    // zero-length frame after it gives the layout another pass without advancing time.
    ASSERT_FLOAT_EQ(p.Progress(), 0.5f);
    Frame(0);
    const auto& screen = Draw("panel-half-open");
    // 320 points wide, half of it on the screen: pixels 0 to 160 from the left edge.
    EXPECT_TRUE(Blue(screen.GetPixel(20, Y(0))));
    // The probes use raw pixels from the left edge, not X(), which counts from the centre. Pixel
    // 180 would be covered by a fully open panel; 400 lies beyond even its full 320.
    EXPECT_TRUE(Blue(screen.GetPixel(140, Y(0))));
    EXPECT_FALSE(Blue(screen.GetPixel(180, Y(0))));
    EXPECT_FALSE(Blue(screen.GetPixel(400, Y(0))));
}

TEST_F(WidgetPicturesTest, ARowDrawsItsTextsInTheirBandsAndItsSeparatorByState) {
    auto& node = Engine::GameObject::Create("row", &root->gameObject());
    // Kept inactive while the fields are wired, so that activation finds the texts, separator and
    // spacings in place.
    node.SetActive(false);
    node.SetLayer(ui);
    ListItem& row = node.AddComponent<ListItem>();
    row.forcedScale = 1;
    Place(row, {0, 0}, {400, 80});
    auto& cell = Engine::GameObject::Create("cell", &node).AddComponent<Control>();
    cell.forcedScale = 1;
    cell.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    row._cellContainer = &cell;
    // The return type is spelled out because a deduced one would drop the reference and try to
    // return a copy of the component.
    auto text = [&](const char* name) -> SpriteText& {
        auto& o = Engine::GameObject::Create(name, &cell.gameObject());
        o.SetLayer(ui);
        SpriteText& t = o.AddComponent<SpriteText>();
        t.forcedScale = 1;
        t.font = DejaVu();
        t.characterSize = t._realCharacterSize = 20;
        t.SetText("");
        return t;
    };
    row._title = &text("title");
    row._comment = &text("comment");
    auto& sep = Engine::GameObject::Create("bottom", &node);
    Control& line = sep.AddComponent<Control>();
    line.forcedScale = 1;
    line.Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
    line.DesignSize = {0, 4};
    Fill(line, "ButtonPressed").uv_height = 4;
    row._separatorBottom = &line;
    row._defaultBorder = 30;
    row._spaceBeforeTitle = 8;
    row._spaceAfterComment = 8;
    row._floatingItemHeight = true;
    node.SetActive(true);
    Frame();
    row.SetTitle("HHHHHH");
    row.SetComment("IIIIII");
    row.UpdateBottomSeparator(Menu::SeparatorState::Bordered);
    Frames(3);
    // Measured after the frames, since the row's height floats with its texts. The position is the
    // row's centre and y grows upwards, so half the height is added to reach the top edge.
    const float top = row.position().y + row.size().y / 2;
    const float h = row.GetHeight();
    ASSERT_GT(h, 40);
    const auto& screen = Draw("row-bordered");
    // Centre of the title: down past the 8 of space, then half the title's height. With top at 40
    // and both texts 24 high, the title's band is at 20 and the comment's, directly below it, at
    // -4.
    const float titleBand = top - 8 - row._title->DesignSize.y / 2;
    const float commentBand = top - 8 - row._title->DesignSize.y - row._comment->DesignSize.y / 2;
    // Brightest value near height y over the columns from the 30-point border to 150 points into
    // the row. One lit glyph pixel is enough, so exact letter positions don't matter.
    auto glyphsIn = [&](float y) {
        float best = 0;
        for (int x = X(-200 + 30); x < X(-200 + 150); ++x) best = std::max(best, Engine::Testing::BrightestNear(screen, x, Y(y), 3));
        return best;
    };
    EXPECT_GT(glyphsIn(titleBand), 0.5f);
    EXPECT_GT(glyphsIn(commentBand), 0.5f);
    EXPECT_LT(glyphsIn(top + 10), 0.1f);  // nothing above the row
    // Middle of the 4-point line at the row's bottom: with top 40 and height 80 the line covers
    // -40 to -36, and this gives -38.
    const float lineY = top - h + 2;
    EXPECT_TRUE(Orange(screen.GetPixel(X(0), Y(lineY))));
    EXPECT_FALSE(Orange(screen.GetPixel(X(-200 + 10), Y(lineY))));  // inset by the border
    row.UpdateBottomSeparator(Menu::SeparatorState::None);
    Frame();
    const auto& hidden = Draw("row-no-separator");
    EXPECT_FALSE(Orange(hidden.GetPixel(X(0), Y(lineY))));
}

TEST_F(WidgetPicturesTest, TheTabHighlightMovesFromTabZeroToTabTwoInAQuarterSecond) {
    // The tabs carry no sprite, so the orange found below can come from the highlight alone. The
    // lambda captures nothing and so depends on no local of this test.
    auto tab = std::make_shared<Engine::ObjectTemplate>("Tab", [](Engine::GameObject& parent) {
        auto& o = Engine::GameObject::Create("Tab", &parent);
        auto& box = o.AddComponent<CheckBox>();
        box.forcedScale = 1;
        box.Anchor = {Control::RATIO, Control::BOTH_SIDE};
        return &o;
    });
    auto& node = Engine::GameObject::Create("tabs", &root->gameObject());
    node.SetActive(false);
    node.SetLayer(ui);  // the row takes the control's layer
    auto& tabs = node.AddComponent<AnimatedTabControl>();
    tabs.forcedScale = 1;
    auto& container = Engine::GameObject::Create("container", &node).AddComponent<Control>();
    container.forcedScale = 1;
    container.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto& sliderNode = Engine::GameObject::Create("slider", &container.gameObject());
    sliderNode.SetLayer(ui);
    auto& slider = sliderNode.AddComponent<BridgeControl>();
    slider.forcedScale = 1;
    slider.Anchor = {Control::RATIO, Control::BOTH_SIDE};
    slider.DesignSize = {1, 0};
    slider.destination = &tabs;
    Fill(slider, "ButtonPressed");
    tabs.checkBoxContainer = &container;
    tabs.slider = &slider;
    tabs.checkBoxPrefab = tab;
    node.SetActive(true);
    // Three tabs share 300 points, 100 each, which puts their centres at -100, 0 and 100, the
    // places probed below.
    Place(tabs, {0, 0}, {300, 40});
    tabs.Init({"A", "B", "C"});
    tabs.SelectElement("0", false);
    Frame();
    const auto& before = Draw("tabs-at-0");
    EXPECT_TRUE(Orange(before.GetPixel(X(-100), Y(0))));
    EXPECT_FALSE(Orange(before.GetPixel(X(100), Y(0))));
    tabs.SelectElement("2", true);
    Frame(0.125);
    const auto& half = Draw("tabs-half-way");
    // Half of the quarter second has passed, so the highlight is midway between -100 and 100.
    // Being about 100 wide, it still covers 0 if the motion is not quite linear.
    EXPECT_TRUE(Orange(half.GetPixel(X(0), Y(0))));  // under the middle tab half-way
    Frame(0.125);
    Frame(0);
    const auto& after = Draw("tabs-at-2");
    EXPECT_TRUE(Orange(after.GetPixel(X(100), Y(0))));
    EXPECT_FALSE(Orange(after.GetPixel(X(-100), Y(0))));
}

TEST_F(WidgetPicturesTest, ASlidersThumbStandsAtItsValue) {
    auto& node = Engine::GameObject::Create("slider", &root->gameObject());
    node.SetActive(false);
    // The thumb is never handed to the slider in code, so the slider has to reach it through the
    // hierarchy; keep its name and parent.
    auto& thumb = Engine::GameObject::Create("normal", &node).AddComponent<Control>();
    thumb.forcedScale = 1;
    thumb.DesignSize = {20, 20};
    Fill(thumb, "ButtonNormal");
    Slider& s = node.AddComponent<Slider>();
    s.forcedScale = 1;
    node.SetActive(true);
    Place(s, {0, 0}, {400, 40});
    // The track runs from -200 to 200, so a quarter is at -100 and the 20-point thumb covers about
    // -110 to -90. The probe at -130 is clear of it, and 0 is where a value of 0.5 would stand.
    s.Progress = 0.25;
    Frames(2);
    const auto& screen = Draw("slider-quarter");
    EXPECT_TRUE(Blue(screen.GetPixel(X(-100), Y(0))));
    EXPECT_FALSE(Blue(screen.GetPixel(X(-130), Y(0))));
    EXPECT_FALSE(Blue(screen.GetPixel(X(0), Y(0))));
}

TEST_F(WidgetPicturesTest, TypedGlyphsAppearAndThePlaceholderShowsOnlyWhileEmpty) {
    // Installed before any frame runs, as the pictures here are read from the pipeline's screen
    // and not through Draw. The test uses EXPECT throughout, so a failed check still reaches
    // Uninstall at the end.
    Engine::RenderPipeline::Install();
    Engine::GUI::ResetForTesting();
    Engine::GUI::skin().font = Engine::Font::DejaVuSans(20);
    auto& node = Engine::GameObject::Create("field", &root->gameObject());
    node.SetActive(false);
    auto& hintNode = Engine::GameObject::Create("PlaceHolder", &node);
    hintNode.SetLayer(ui);
    auto& hint = hintNode.AddComponent<SpriteText>();
    hint.forcedScale = 1;
    hint.font = DejaVu();
    hint.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // The field spans -120 to 120, so this border leaves the placeholder 0 to 120. Each half then
    // answers for one text.
    hint.BorderMin = {120, 0};  // the right half, where typed text never reaches here
    hint.characterSize = hint._realCharacterSize = 20;
    hint.SetText("HHHH");
    EditText& f = node.AddComponent<EditText>();
    f.forcedScale = 1;
    f.viaGUI = true;
    f.color = Engine::Color::white();
    node.SetActive(true);
    Place(f, {0, 0}, {240, 40});
    Frames(2);
    // Highest green value in the strip from x0 up to x1, 20 pixels tall around the field's middle;
    // a single glyph pixel decides it.
    auto bright = [&](const Engine::RenderTexture& screen, float x0, float x1) {
        float best = 0;
        for (int x = X(x0); x < X(x1); ++x)
            for (int y = Y(-10); y < Y(10); ++y) best = std::max(best, screen.GetPixel(x, y).g);
        return best;
    };
    const auto& empty = Engine::RenderPipeline::screen();
    EXPECT_LT(bright(empty, -115, -20), 0.2f);  // nothing typed
    EXPECT_GT(bright(empty, 5, 115), 0.5f);     // the placeholder
    // The reference is to the pipeline's screen, so probing and saving come before further frames
    // can draw over it.
    Engine::Testing::SavePicture(empty, "field-empty");
    Engine::InputFrame click;
    click.mousePosition = Screen({-100, 0});
    // Press and release arrive in one frame, making a complete click inside the field. It gets a
    // frame of its own so that the field has focus before the letters are applied.
    click.mouseButtonsPressed[0] = click.mouseButtonsReleased[0] = true;
    Engine::Input::Apply(click);
    Frame();
    Engine::InputFrame typed;
    typed.inputString = "WWW";
    Engine::Input::Apply(typed);
    Frames(3);
    const auto& full = Engine::RenderPipeline::screen();
    Engine::Testing::SavePicture(full, "field-typed");
    EXPECT_GT(bright(full, -120, -40), 0.5f);  // the typed glyphs
    EXPECT_LT(bright(full, 5, 115), 0.2f);     // no placeholder now
    Engine::RenderPipeline::Uninstall();
}

}  // namespace
}  // namespace Tarq::Interface
