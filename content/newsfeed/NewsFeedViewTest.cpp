// The news screen made from its packaged template: the slide to an item and back, the back key,
// taps during the slide, opening by id, the translation switch and the links in the text, the
// share sheet, the picture sizing; and what it draws at 360 x 640 with pictures from a server.
#include "content/newsfeed/NewsFeedView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/media/BlurredSequentialView.h"
#include "content/newsfeed/NewsFeedTestSupport.h"
#include "engine/platform/SharePlugin.h"
#include "ui/core/ControlExtensions.h"

namespace Tarq::Interface::NewsFeed {
namespace {

using Testing::NewsScreenTest;

const Engine::Color32 Red{220, 30, 30, 255}, Green{30, 200, 60, 255}, Yellow{230, 210, 40, 255};

class NewsFeedViewTest : public NewsScreenTest {
protected:
    void SetUp() override {
        NewsScreenTest::SetUp();
        provider.items = {Item("a1", "Comet seen", Red), Item("b2", "Station reboost", Green),
                          Item("c3", "Eclipse path", Yellow)};
    }
    // The top of row i of the feed, points from the top of the screen (below the 48-point bar).
    static float RowTop(int i) { return 48.0f + 64.0f * static_cast<float>(i); }
    void TapRow(int i) { Tap(FromTop(180, RowTop(i) + 32)); }
    void SlideEnds() {
        ASSERT_TRUE(FramesUntil([&] { return !view->IsSliding(); }));
        Frame();
    }
    // Every block view and copyright row under the detail column, shown or not.
    static int Count(Engine::GameObject& node, const std::string& name) {
        int n = node.name() == name ? 1 : 0;
        for (Engine::GameObject* child : node.children()) n += Count(*child, name);
        return n;
    }
    static int BlockViews(Engine::GameObject& node) {
        int n = node.GetComponent<InfoBlock>() ? 1 : 0;
        for (Engine::GameObject* child : node.children()) n += BlockViews(*child);
        return n;
    }
};

TEST_F(NewsFeedViewTest, OpeningAnItemSlidesTheDetailInAndTheBackKeySlidesBackThenCloses) {
    NewsFeedView& v = OpenScreen();
    ASSERT_NE(v.list, nullptr);
    ASSERT_NE(v.detail, nullptr);
    EXPECT_EQ(v.Shift(), 0);
    EXPECT_FALSE(v.detail->gameObject().activeSelf());
    TapRow(1);
    EXPECT_TRUE(v.IsSliding());
    EXPECT_TRUE(v.detail->gameObject().activeSelf());
    Frames(3);
    EXPECT_GT(v.Shift(), 0);
    EXPECT_LT(v.Shift(), 1);
    SlideEnds();
    EXPECT_EQ(v.Shift(), 1);
    EXPECT_FALSE(v.list->gameObject().activeSelf());  // the list is parked once out of sight
    EXPECT_EQ(v.LastOpenedId, "b2");
    ASSERT_NE(v.detail->item, nullptr);
    EXPECT_EQ(v.detail->item->Name, "Station reboost");
    EXPECT_TRUE(provider.read["news_item_b2"]);
    // The detail page stands where the list stood.
    EXPECT_NEAR(v.detail->BorderMin.x, 0, 1e-3);
    EXPECT_NEAR(v.list->BorderMax.x, W, 1e-3);

    v.OnBackButtonPressed();
    EXPECT_TRUE(v.IsSliding());
    EXPECT_TRUE(v.list->gameObject().activeSelf());
    SlideEnds();
    EXPECT_EQ(v.Shift(), 0);
    EXPECT_FALSE(v.detail->gameObject().activeSelf());
    EXPECT_EQ(BlockViews(v.detail->gameObject()), 0);  // the item's blocks go with it
    EXPECT_TRUE(v.IsOpened());

    v.OnBackButtonPressed();
    EXPECT_TRUE(FramesUntil([&] { return v.IsClosed(); }));
}

TEST_F(NewsFeedViewTest, ASecondRowTappedDuringTheSlideOpensNothing) {
    NewsFeedView& v = OpenScreen();
    TapRow(0);
    ASSERT_TRUE(v.IsSliding());
    ASSERT_LT(v.Shift(), 0.5f);
    TapRow(2);
    SlideEnds();
    EXPECT_EQ(v.LastOpenedId, "a1");
    EXPECT_EQ(v.detail->item->Name, "Comet seen");
}

TEST_F(NewsFeedViewTest, AnIdToOpenWaitsForTheSlideBackAndTheShownItemsIdIsDropped) {
    NewsFeedView& v = OpenScreen();
    v.SetItemIdToOpen("a1");  // on the list: at once
    EXPECT_TRUE(v.IsSliding());
    SlideEnds();
    EXPECT_EQ(v.LastOpenedId, "a1");

    v.SetItemIdToOpen("a1");  // the item shown: nothing moves, the request is gone
    EXPECT_FALSE(v.IsSliding());
    EXPECT_EQ(v.ItemIdToOpen(), "");
    EXPECT_EQ(v.Shift(), 1);

    v.SetItemIdToOpen("c3");  // another: back to the list, then in again with it
    EXPECT_TRUE(v.IsSliding());
    ASSERT_TRUE(FramesUntil([&] { return v.LastOpenedId == "c3"; }));
    SlideEnds();
    EXPECT_EQ(v.Shift(), 1);
    EXPECT_EQ(v.detail->item->Name, "Eclipse path");

    v.CloseItem(true);
    v.SetItemIdToOpen("zz");  // not in the feed: logged and kept
    EXPECT_EQ(v.ItemIdToOpen(), "zz");
    EXPECT_EQ(v.Shift(), 0);
}

TEST_F(NewsFeedViewTest, TheTranslationSwitchRebuildsOneSetOfBlocksAndOtherLinksOpen) {
    provider.items[0] = Item("a1", "Comet seen", Red, "## Tail\n\nA paragraph.\n\n- one\n- two\n\nThe end.");
    NewsFeedView& v = OpenScreen();
    TapRow(0);
    SlideEnds();
    NewsFeedDetailInfo* info = v.detail->infoControl;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(BlockViews(info->gameObject()), 5);
    EXPECT_EQ(Count(info->gameObject(), "Copyright"), 1);
    EXPECT_TRUE(v.detail->isTranslated);

    // The column's own link, tapped in the text, switches; twice is back where it began.
    auto tapLink = [&](const std::string& href) {
        InfoBlock* first = info->BlockViews().front();
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(first->isActiveAndEnabled());
        first->text->OpenHref.Raise(first->text, OpenHrefEventsArg(href));
        Frame();
    };
    tapLink(NewsFeedDetailMetrics::TranslateHref);
    EXPECT_FALSE(v.detail->isTranslated);
    tapLink(NewsFeedDetailMetrics::TranslateHref);
    EXPECT_TRUE(v.detail->isTranslated);
    EXPECT_EQ(BlockViews(info->gameObject()), 5);
    EXPECT_EQ(Count(info->gameObject(), "Copyright"), 1);
    EXPECT_TRUE(provider.opened.empty());

    // An address that merely contains the word opens like any other.
    tapLink("https://example.org/translate?x=1");
    EXPECT_TRUE(v.detail->isTranslated);
    ASSERT_EQ(provider.opened.size(), 1u);
    EXPECT_EQ(provider.opened[0].url, "https://example.org/translate?x=1");
    EXPECT_EQ(provider.opened[0].source, "TextHref");
    EXPECT_EQ(provider.opened[0].label, "a1");
}

TEST_F(NewsFeedViewTest, TheShareSheetGetsTheItemsAddressAndTags) {
    auto item = std::const_pointer_cast<Service::NewsFeed::NewsFeedItem>(provider.items[1]);
    item->Tags = {"space", "iss"};
    item->ShareURL = "https://news.example.org/b2";
    Engine::SharePlugin::Reset();
    NewsFeedView& v = OpenScreen();
    TapRow(1);
    SlideEnds();
    ASSERT_NE(v.detail->shareButton, nullptr);
    EXPECT_TRUE(v.detail->shareButton->gameObject().activeSelf());
    const size_t before = Engine::SharePlugin::Entries().size();
    v.detail->Share();
    const auto entries = Engine::SharePlugin::Entries();
    ASSERT_EQ(entries.size(), before + 1);
    const auto entry = nlohmann::json::parse(std::ifstream(entries.back()));
    EXPECT_EQ(entry["method"], "openSharePanel");
    EXPECT_EQ(entry["contentType"], "text/plain");
    const std::string message = entry["message"];
    EXPECT_NE(message.find(" #space #iss https://news.example.org/b2"), std::string::npos) << message;

    // An item without an address has no share button.
    v.OnBackButtonPressed();
    SlideEnds();
    TapRow(0);
    SlideEnds();
    EXPECT_FALSE(v.detail->shareButton->gameObject().activeSelf());
}

TEST_F(NewsFeedViewTest, ThePictureTakesTheWidthTimesItsAspectBelowTheBarInPortraitOnly) {
    struct Case {
        int w, h;
        float height, top;
    };
    for (const Case& c : {Case{360, 640, 202, 32}, Case{640, 360, 360, 0}}) {
        Engine::Screen::SetSize(c.w, c.h);
        if (!view) OpenScreen();
        if (view->Shift() == 0) {
            TapRow(0);
            SlideEnds();
        }
        Frames(2);
        ASSERT_NE(view->detail->pictureControl, nullptr);
        EXPECT_EQ(view->detail->pictureControl->DesignSize.y, c.height) << c.w << " x " << c.h;
        EXPECT_EQ(view->detail->pictureControl->BorderMax.y, c.top) << c.w << " x " << c.h;
        EXPECT_EQ(view->detailBarBackground->gameObject().activeSelf(), c.w > c.h);
    }
}

// The link buttons of the detail column (three slots in the template): the item's actions when
// it has any (its links then unused), else its related links in order, each at most once.
TEST_F(NewsFeedViewTest, TheLinkButtonsShowTheActionsElseTheRelatedLinks) {
    using Gallery = Service::Gallery::MediaLink;
    auto withActions = std::const_pointer_cast<Service::NewsFeed::NewsFeedItem>(provider.items[0]);
    withActions->Actions.resize(2);
    withActions->Actions[0].Title = "Watch";
    withActions->Actions[0].Url = "https://example.org/watch";
    withActions->Actions[0].IconName = "Video";
    withActions->Actions[1].Url = "https://example.org/untitled";
    withActions->Links = {Gallery("Ignored", "https://example.org/ignored", {"related"})};
    auto withLinks = std::const_pointer_cast<Service::NewsFeed::NewsFeedItem>(provider.items[1]);
    withLinks->Links = {Gallery("Author", "https://example.org/author", {"author"}),
                        Gallery("First", "https://example.org/first", {"related"}),
                        Gallery("Plain", "https://example.org/plain", {}),
                        Gallery("Second", "https://example.org/second", {"related"})};
    NewsFeedView& v = OpenScreen();
    struct Case {
        int row;
        std::vector<std::string> urls;  // per slot, empty: hidden
    };
    const Case cases[] = {{0, {"https://example.org/watch", "https://example.org/untitled", ""}},
                          {1, {"https://example.org/first", "https://example.org/second", ""}},
                          {2, {"", "", ""}}};
    for (const Case& c : cases) {
        TapRow(c.row);
        SlideEnds();
        NewsFeedDetailInfo* info = v.detail->infoControl;
        ASSERT_EQ(info->buttons.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            Button* b = info->buttons[i];
            EXPECT_EQ(b->gameObject().activeSelf(), !c.urls[i].empty()) << "row " << c.row << " slot " << i;
            if (c.urls[i].empty()) continue;
            provider.opened.clear();
            for (auto& handler : std::vector(b->OnButtonClick)) handler(b);
            ASSERT_EQ(provider.opened.size(), 1u);
            EXPECT_EQ(provider.opened[0].url, c.urls[i]);
            EXPECT_EQ(provider.opened[0].source, "ButtonOld");
        }
        v.OnBackButtonPressed();
        SlideEnds();
    }
    // The untitled action is labelled by the item's short id; the video action has its icon.
    TapRow(0);
    SlideEnds();
    NewsFeedDetailInfo* info = v.detail->infoControl;
    provider.opened.clear();
    for (auto& handler : std::vector(info->buttons[1]->OnButtonClick)) handler(info->buttons[1]);
    ASSERT_EQ(provider.opened.size(), 1u);
    EXPECT_EQ(provider.opened[0].label, "a1");
    EXPECT_NE(ControlExtensions::GetChild<Control>(*info->buttons[0], "Icon"), nullptr);
    EXPECT_EQ(ControlExtensions::GetChild<Control>(*info->buttons[1], "Icon"), nullptr);
}

// What it draws. The feed: 64-point rows, each with its picture's colour at the left and the
// unread dot at the right until the row is tapped.
TEST_F(NewsFeedViewTest, TheFeedShowsEachRowsPictureAndItsUnreadDot) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    NewsFeedView& v = OpenScreen();
    auto pictureAt = [&](int row) { return At(Draw("news-feed"), 40, static_cast<int>(RowTop(row)) + 32); };
    ASSERT_TRUE(FramesUntil([&] {
        const Engine::Color c = pictureAt(2);
        return c.r > 0.8f && c.g > 0.7f && c.b < 0.3f && pictureAt(0).r > 0.8f && pictureAt(1).g > 0.7f;
    }));
    const Engine::RenderTexture& feed = Draw("news-feed");
    const Engine::Color colours[] = {{220 / 255.0f, 30 / 255.0f, 30 / 255.0f, 1},
                                     {30 / 255.0f, 200 / 255.0f, 60 / 255.0f, 1},
                                     {230 / 255.0f, 210 / 255.0f, 40 / 255.0f, 1}};
    for (int i = 0; i < 3; ++i) {
        const Engine::Color c = At(feed, 40, static_cast<int>(RowTop(i)) + 32);
        EXPECT_NEAR(c.r, colours[i].r, 0.05f) << "row " << i;
        EXPECT_NEAR(c.g, colours[i].g, 0.05f) << "row " << i;
        EXPECT_NEAR(c.b, colours[i].b, 0.05f) << "row " << i;
        const Engine::Color dot = At(feed, W - 19, static_cast<int>(RowTop(i)) + 32);
        EXPECT_GT(dot.r, 0.85f) << "row " << i;
        EXPECT_LT(dot.g, 0.45f) << "row " << i;
    }
    // Below the last row: no picture.
    EXPECT_LT(At(feed, 40, static_cast<int>(RowTop(3)) + 32).r, 0.2f);

    TapRow(1);
    SlideEnds();
    v.OnBackButtonPressed();
    SlideEnds();
    const Engine::RenderTexture& after = Draw("news-feed-read");
    EXPECT_LT(At(after, W - 19, static_cast<int>(RowTop(1)) + 32).r, 0.3f);  // read: no dot
    EXPECT_GT(At(after, W - 19, static_cast<int>(RowTop(0)) + 32).r, 0.85f);
    EXPECT_GT(At(after, 40, static_cast<int>(RowTop(1)) + 32).g, 0.7f);
}

// The detail page: the picture in the top 202 points below the bar, the title under it, no
// blurred copy at rest; the text pulled up covers the picture, its blurred copy shown beneath.
TEST_F(NewsFeedViewTest, TheDetailPageShowsThePictureSharpAtRestAndBlurredOnceTheTextIsPulledUp) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    std::string body;
    for (int i = 0; i < 30; ++i) body += "A paragraph long enough to take a few lines of the column, number " + std::to_string(i) + ".\n\n";
    provider.items[0] = Item("a1", "Comet seen", Red, body, true, 720, 404);
    NewsFeedView& v = OpenScreen();
    TapRow(0);
    SlideEnds();
    auto* picture = dynamic_cast<BlurredSequentialView*>(v.detail->pictureControl);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(FramesUntil([&] {
        const Engine::RenderTexture& s = Draw("news-detail");
        return At(s, 90, 130).r > 0.8f && At(s, 270, 130).b > 0.8f;
    }));
    const Engine::RenderTexture& rest = Draw("news-detail");
    EXPECT_FALSE(picture->blurImageSprite->gameObject().activeSelf());
    EXPECT_EQ(v.detail->infoControl->FakeOffset(), 0);
    // Sharp halves right up to the middle.
    EXPECT_GT(At(rest, 170, 130).r, 0.8f);
    EXPECT_GT(At(rest, 190, 130).b, 0.8f);
    // Above the picture: the bar; below it (from 32 + 202): the title, light text on the page.
    EXPECT_LT(At(rest, 320, 16).r + At(rest, 320, 16).b, 0.5f);
    float brightest = 0;
    for (int y = 240; y < 272; ++y)
        for (int x = 15; x < 200; ++x) brightest = std::max(brightest, At(rest, x, y).g);
    EXPECT_GT(brightest, 0.7f);

    // Pulled all the way up.
    NewsFeedDetailInfo* info = v.detail->infoControl;
    info->ScrollToPos(info->TotalSpace(), false, false);
    ASSERT_TRUE(FramesUntil([&] { return info->FakeOffset() == 1 && picture->blurImageSprite->alpha == 1; }));
    Frames(2);
    const Engine::RenderTexture& pulled = Draw("news-detail-pulled");
    EXPECT_TRUE(picture->blurImageSprite->gameObject().activeSelf());
    // The text's opaque ground, drawn over the picture in the page's order, covers it: neither of
    // the picture's colours shows through where the text lies.
    const Engine::Color under = At(pulled, 176, 110);
    EXPECT_LT(under.r, 0.15f);
    EXPECT_LT(under.b, 0.15f);
}

}  // namespace
}  // namespace Tarq::Interface::NewsFeed
