// What the search panel draws in a 1080 x 1920 frame, probed in offscreen pictures: the tab bar's
// check boxes with their icons, the result rows of a typed text, and the pages mid-slide.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "ui/search/SearchViewTestSupport.h"

namespace Tarq::Interface {
namespace {

constexpr int W = 1080, H = 1920;

class SearchPicturesTest : public Testing::SearchPanelTest {
protected:
    void SetUp() override {
        SearchPanelTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        Engine::Screen::SetSize(W, H);
        // One point to the pixel, templates' objects included.
        Engine::DeviceInfo::SetDpi(20);  // both pixel scales round to 1 on this screen
        Device::ResetForTesting();
        Utils::ResetPixelScale();
        Engine::RenderPipeline::Install();
    }
    void TearDown() override {
        Engine::RenderPipeline::Uninstall();
        SearchPanelTest::TearDown();
    }
    static const Engine::RenderTexture& Draw(const std::string& name) { return Engine::Testing::DrawScreen(name); }
    // Whether some pixel of the square of half-size r about (x, yFromTop) passes the test.
    static bool Any(const Engine::RenderTexture& s, int x, int yFromTop, int r, const std::function<bool(Engine::Color)>& test) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int px = x + dx, py = H - 1 - (yFromTop + dy);
                if (px >= 0 && px < W && py >= 0 && py < H && test(s.GetPixel(px, py))) return true;
            }
        return false;
    }
    static Engine::Color At(const Engine::RenderTexture& s, int x, int yFromTop) { return s.GetPixel(x, H - 1 - yFromTop); }
    // The tab bar's band: 80 pixels at the bottom, four boxes of 270 pixels, icons at their centres.
    static int BoxX(int i) { return 135 + 270 * i; }
    static constexpr int BoxY = H - 40;
    static bool Yellow(Engine::Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.35f; }
    static bool Cyan(Engine::Color c) { return c.b > 0.8f && c.g > 0.6f && c.r < 0.35f; }
    static bool DimCyan(Engine::Color c) { return c.b > c.r + 0.2f && c.b < 0.6f; }
    static bool DimOrange(Engine::Color c) { return c.r > c.b + 0.2f && c.r < 0.6f; }
    static bool Grey(Engine::Color c, float level) {
        return std::abs(c.r - level) < 0.06f && std::abs(c.g - level) < 0.06f && std::abs(c.b - level) < 0.06f;
    }
    static bool Blue(Engine::Color c) { return c.b > 0.6f && c.r < 0.3f && c.g < 0.45f; }
    static bool Green(Engine::Color c) { return c.g > 0.45f && c.r < 0.25f && c.b < 0.35f; }
    static bool Bright(Engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; }
};

TEST_F(SearchPicturesTest, EachTabHasACheckBoxWithItsIconAndTheSelectedOneIsLit) {
    SearchView& view = BuildPanel(provider);
    Frame();
    ASSERT_FLOAT_EQ(view._tabBar->elements.at("Check Box 0")->PixelScale(), 1);
    const auto& s = Draw("search-tabs");
    EXPECT_TRUE(Any(s, BoxX(0), BoxY, 14, Yellow));      // the star, on
    EXPECT_TRUE(Any(s, BoxX(1), BoxY, 14, DimCyan));     // the satellite's panels, off
    EXPECT_FALSE(Any(s, BoxX(1), BoxY, 14, Cyan));
    EXPECT_TRUE(Any(s, BoxX(2), BoxY, 14, DimOrange));   // the planet, off
    EXPECT_TRUE(Any(s, BoxX(3), BoxY, 14, [](Engine::Color c) { return Grey(c, 0.45f); }));  // the magnifier, off
    // Between the icons: the bar itself.
    EXPECT_TRUE(Grey(At(s, 270, BoxY), 0.3f)) << At(s, 270, BoxY).r;
    view._tabBar->elements.at("Check Box 1")->OnClick({});  // as the touch dispatch clicks it
    Frames(2);
    const auto& t = Draw("search-tabs-second");
    EXPECT_TRUE(Any(t, BoxX(1), BoxY, 14, Cyan));
    EXPECT_FALSE(Any(t, BoxX(0), BoxY, 14, Yellow));
    EXPECT_EQ(view.CurrentTab(), provider.GetTab(1));
}

TEST_F(SearchPicturesTest, TypingShowsResultRowsAndHidesTheTabBarUntilCleared) {
    SearchView& view = BuildPanel(provider);
    Type(view, "sir");
    Frame();
    ASSERT_EQ(Rows(*view.CurrentList()).front(), "Sirius");
    const auto& s = Draw("search-typed");
    // Rows of 48 pixels under the 60-pixel edit bar, each with its white title at the left.
    for (int row = 0; row < 2; ++row) {
        const int y = 60 + 48 * row + 24;
        EXPECT_TRUE(Any(s, 60, y, 40, Bright)) << "row " << row;
        EXPECT_TRUE(Grey(At(s, 900, y), 0.12f)) << "row " << row << ": " << At(s, 900, y).r;
    }
    EXPECT_TRUE(Blue(At(s, 540, 30)));
    // The tab bar's pixels are gone: the panel's background shows there.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Grey(At(s, BoxX(i), BoxY), 0.05f)) << i;
    EXPECT_TRUE(Grey(At(s, 270, BoxY), 0.05f));
    Type(view, "");
    Frame();
    const auto& t = Draw("search-cleared");
    EXPECT_TRUE(Any(t, BoxX(0), BoxY, 14, Yellow));
    EXPECT_TRUE(Grey(At(t, 270, BoxY), 0.3f));
}

TEST_F(SearchPicturesTest, MidSlideTheChildPageComesInFromTheRight) {
    SearchView& view = BuildPanel(provider);
    auto& before = Draw("search-before-slide");
    EXPECT_TRUE(Blue(At(before, 20, 30)) && Blue(At(before, 1060, 30)));
    view.CurrentList()->OnItemDetailButtonClick(0, 3);  // Sirius, sorted by name
    Frames(7);
    ASSERT_TRUE(view.IsSwitchingTabs());
    const auto& s = Draw("search-mid-slide");
    // The top bar: the leaving page's blue edit bar at the left, the child's green title bar at
    // the right, one edge between them.
    EXPECT_TRUE(Blue(At(s, 20, 30)));
    EXPECT_TRUE(Green(At(s, 1060, 30)));
    int edge = -1;
    for (int x = 0; x < W; x += 4)
        if (Green(At(s, x, 30))) {
            edge = x;
            break;
        }
    EXPECT_GT(edge, 100);
    EXPECT_LT(edge, 980);
    // Where the arriving page was last laid out: its left edge in screen pixels.
    const float left = view._nextTab->position().x - view._nextTab->size().x / 2 + W / 2.0f;
    EXPECT_NEAR(static_cast<float>(edge), left, 6);
    Frames(30);
    const auto& after = Draw("search-after-slide");
    EXPECT_TRUE(Green(At(after, 20, 30)) && Green(At(after, 1060, 30)));
}

}  // namespace
}  // namespace Tarq::Interface
