/*
 * Checks the web view control through its logging platform view, and the local page copy through
 * real files in a scratch folder. The fixture points the packaged and cache paths into that folder
 * and resets the process-wide state before and after each test. Tests then load addresses, tap or
 * lay out a view, and look at the platform view, the recorded browser openings or the files on
 * disk.
 */
#include "content/web/WebView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/UrlOpener.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

namespace fs = std::filesystem;

class WebViewTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::UrlOpener::ResetForTesting();
        folder = Tarq::Testing::ScratchFolder("webview");
        Paths::StreamingAssetsPath = folder + "/packaged";
        Paths::TemporaryCachePath = folder + "/cache";
        fs::create_directories(Paths::StreamingAssetsPath + "/HTML/help");
        fs::create_directories(Paths::TemporaryCachePath);
        // The "already copied" flag outlives a test; left set, it could keep this test's pages
        // from being copied.
        LocalHtmlWebViewExtensions::ResetForTesting();
    }
    void TearDown() override {
        // An empty path makes the next use look up the application's own paths, so later tests
        // don't inherit this scratch folder.
        Paths::StreamingAssetsPath.clear();
        Paths::TemporaryCachePath.clear();
        LocalHtmlWebViewExtensions::ResetForTesting();
        Engine::UrlOpener::ResetForTesting();
        UiTest::TearDown();
    }
    WebView& MakeView() {
        WebView& v = Make<WebView>("web");
        // The platform view is made in Start, which needs a frame to run; before it Impl() is
        // null.
        Frame();
        return v;
    }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string folder;
};

TEST_F(WebViewTest, TheFrameIsTheControlsRectangleInScreenPixelsFromTheTopLeft) {
    using Engine::Vector2;
    // Left is 540 - 100 = 440 and top is 960 - 50 = 910.
    EXPECT_EQ(WebView::FrameOf({0, 0}, {200, 100}, 1080, 1920), (Web::WebRect{440, 910, 200, 100}));
    // Half a pixel is cut to 0 and then raised to 1.
    EXPECT_EQ(WebView::FrameOf({0, 0}, {0.5f, 100}, 1080, 1920).width, 1);
    // Moving the centre 100 right and 200 up takes left from 440 to 540 and top from 910 down to
    // 710, which shows y being turned over.
    EXPECT_EQ(WebView::FrameOf({100, 200}, {200, 100}, 1080, 1920), (Web::WebRect{540, 710, 200, 100}));
    EXPECT_EQ(WebView::FrameOf({0, 0}, {INFINITY, 100}, 1080, 1920).width, 1);
    // A laid-out control hands its rectangle to the platform view.
    WebView& v = MakeView();
    Place(v, {0, 0}, {200, 100});
    Frame();
    ASSERT_NE(v.Impl(), nullptr);
    EXPECT_EQ(v.Impl()->Frame(), (Web::WebRect{ScreenWidth / 2 - 100, ScreenHeight / 2 - 50, 200, 100}));
}

TEST_F(WebViewTest, LoadsKeepTheLastAddressAskTheOwnerAndRefuseAnEmptyOne) {
    WebView& v = MakeView();
    ASSERT_NE(v.Impl(), nullptr);
    EXPECT_TRUE(v.LoadURL("https://example.org/a")) << "without an owner every address may load";
    EXPECT_TRUE(v.LoadURL("about:blank"));
    // The blank page loaded, yet the address before it is still the one kept.
    EXPECT_EQ(v.LoadedUrl(), "https://example.org/a");
    std::vector<std::string> asked;
    v.OnUrlLoading = [&](WebView* who, const std::string& url) {
        EXPECT_EQ(who, &v);
        asked.push_back(url);
        return url.find("blocked") == std::string::npos;
    };
    EXPECT_TRUE(v.LoadURL("https://example.org/b"));
    EXPECT_FALSE(v.LoadURL("https://example.org/blocked"));
    // The refused address was asked about as well: the owner's false is what made LoadURL return
    // false.
    EXPECT_EQ(asked, (std::vector<std::string>{"https://example.org/b", "https://example.org/blocked"}));
    Tarq::Testing::LogCapture log;
    EXPECT_FALSE(v.LoadURL(""));
    EXPECT_TRUE(log.HasInfo("WebView loadURL url is empty or null"));
}

TEST_F(WebViewTest, ATapOpensTheShownPageInTheSystemBrowserAndAHiddenViewOpensNothing) {
    WebView& v = MakeView();
    v.LoadURL("https://example.org/help");
    // The platform view starts hidden, so this tap does nothing although an address is already
    // kept.
    v.OnClick({0, 0});
    EXPECT_TRUE(Engine::UrlOpener::Opened().empty()) << "a hidden view";
    v.SetVisibility(true);
    v.OnClick({0, 0});
    EXPECT_EQ(Engine::UrlOpener::Opened(), (std::vector<std::string>{"https://example.org/help"}));
    // Deactivating the object reaches OnDisable, which hides the platform view.
    v.gameObject().SetActive(false);
    EXPECT_FALSE(v.Impl()->Visible()) << "a disabled view hides its platform view";
}

TEST_F(WebViewTest, TheListedLocalPagesAreCopiedIntoTheCacheWithTheirFoldersAndNothingLeavesIt) {
    // Each entry takes its own path through the copy: a page in a subfolder, a blank line, a path
    // that leaves the folder, and a line with a Windows ending.
    Write(Paths::StreamingAssetsPath + "/html.txt", "help/a.html\n\n../outside.html\nindex.html\r\n");
    Write(Paths::StreamingAssetsPath + "/HTML/help/a.html", "<p>a</p>");
    Write(Paths::StreamingAssetsPath + "/HTML/index.html", "<p>index</p>");
    // This file really exists where "HTML/../outside.html" would lead, so only the path check can
    // keep it out of the cache.
    Write(Paths::StreamingAssetsPath + "/outside.html", "<p>out</p>");
    WebView& v = MakeView();
    // No explicit preparation is needed: LoadLocalURL copies the pages before it loads.
    EXPECT_TRUE(LocalHtmlWebViewExtensions::LoadLocalURL(v, LocalHtmlWebViewExtensions::LocalHtmlUrl() + "/help/a.html"));
    const std::string cache = LocalHtmlWebViewExtensions::LocalHtmlPath();
    EXPECT_EQ(cache, Paths::TemporaryCachePath + "/HTML");
    EXPECT_EQ(Utils::ReadAllTextSafe(cache + "/help/a.html"), "<p>a</p>");
    EXPECT_EQ(Utils::ReadAllTextSafe(cache + "/index.html"), "<p>index</p>");
    EXPECT_FALSE(fs::exists(Paths::TemporaryCachePath + "/outside.html"));
    EXPECT_EQ(v.LoadedUrl(), "file://" + cache + "/help/a.html");
    // The copy is not renewed within the run unless forced.
    Write(Paths::StreamingAssetsPath + "/HTML/index.html", "<p>new</p>");
    // Returns before reading the list, as this run has already copied and the folder exists.
    LocalHtmlWebViewExtensions::PrepareLocalHtmlData(false);
    EXPECT_EQ(Utils::ReadAllTextSafe(cache + "/index.html"), "<p>index</p>");
    LocalHtmlWebViewExtensions::PrepareLocalHtmlData(true);
    EXPECT_EQ(Utils::ReadAllTextSafe(cache + "/index.html"), "<p>new</p>");
}

TEST_F(WebViewTest, AnHtmlTextBecomesATemporaryPageDeletedWhenTheViewMovesOn) {
    Write(Paths::StreamingAssetsPath + "/html.txt", "");
    WebView& v = MakeView();
    ASSERT_TRUE(LocalHtmlWebViewExtensions::LoadHtmlStringWithLocalHtmlResources(v, "<p>hello</p>"));
    // Cuts the scheme off to get the file's path, and does so now because LoadedUrl changes with
    // the next load.
    const std::string page = v.LoadedUrl().substr(std::string("file://").size());
    EXPECT_EQ(Utils::ReadAllTextSafe(page), "<p>hello</p>");
    // The new address differs from the temporary page's, so LoadURL deletes that file before it
    // records the new one.
    v.LoadURL("https://example.org/");
    EXPECT_FALSE(fs::exists(page));
}

}  // namespace
}  // namespace Tarq::Interface
