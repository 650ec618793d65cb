/*
 * Checks when a web row shows its view, which address it loads and what happens to a refused page.
 * The controller serves the row's address as a value, records each page it is asked about and
 * allows only those in a set. Loads are seen in two ways: the view's last address, and the log
 * lines written while the dispatcher runs.
 */
#include "menus/menu/WebMenuItem.h"

#include <gtest/gtest.h>

#include "framework/Dispatcher.h"
#include "framework/Singleton.h"
#include "framework/TestSupport.h"
#include "menus/menu/MenuBuilder.h"
#include "menus/menu/testing/MenuTestSupport.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface::Menu {
namespace {

// The help page's address is a value; the result action lets only the listed pages load.
class WebController : public Testing::TestController {
public:
    WebController() {
        // A getter and a setter over the page member, so a test can change the row's address by
        // assigning to it.
        StringParameters["HelpPage"] = {[this] { return MenuString(page); }, [this](MenuString v) { page = v.value_or(""); }};
        MenuResultActions["HelpPage"] = [this](const MenuString& url) {
            asked.push_back(url.value_or(""));
            return allowed.count(url.value_or("")) > 0;
        };
    }
    bool PerformResultAction(const std::string& name, const MenuString& parameter) override {
        // at() throws for a name without an action, so a wrongly named row would not pass as a
        // plain refusal.
        return MenuResultActions.at(name)(parameter);
    }
    std::string page = "https://help.example/start";
    std::set<std::string> allowed;
    std::vector<std::string> asked;
};

class WebMenuItemTest : public Testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The dispatcher is created anew after the reset, so that no call queued by an earlier
        // test runs in this one.
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
    }
    WebMenuItem& Make(std::string url, bool local, bool request) {
        // The name must match the keys registered in the controller, for both the value and the
        // result action.
        item = std::make_unique<WebMenuItem>(std::move(url), "HelpPage", local, request);
        item->Init(&controller, &MenuBuilder::Instance(), &root->gameObject());
        // Needed because a web row starts invisible, and Open() would then load nothing.
        item->SetIsVisible(true);
        return *item;
    }
    // The pages the platform view was asked to load over a few dispatcher runs.
    std::vector<std::string> LoadsOver(int frames) {
        // Capturing starts here, so loads made before the call, such as the one by Open(), are not
        // counted.
        Tarq::Testing::LogCapture log;
        Frames(frames);
        std::vector<std::string> loads;
        // Keeps the lines that begin with the prefix; its 24 characters are cut off, which leaves
        // the address.
        for (const auto& line : log.infos)
            if (line.rfind("EditorWebViewImpl.Load: ", 0) == 0) loads.push_back(line.substr(24));
        return loads;
    }
    WebController controller;
    std::unique_ptr<WebMenuItem> item;
};

TEST_F(WebMenuItemTest, ARowWithoutRequestsLoadsItsAddressOnOpeningAndLetsEveryPageLoad) {
    WebMenuItem& w = Make("https://site.example/", false, false);
    ASSERT_NE(w.View(), nullptr);
    EXPECT_FALSE(w.View()->Impl()->Visible());
    w.Open();
    EXPECT_TRUE(w.View()->Impl()->Visible());
    EXPECT_EQ(w.View()->LoadedUrl(), "https://site.example/");
    EXPECT_TRUE(w.View()->LoadURL("https://elsewhere.example/"));
    // The row makes no requests, so the controller must not have been asked even for the foreign
    // page.
    EXPECT_TRUE(controller.asked.empty());
    w.Close();
    EXPECT_FALSE(w.View()->Impl()->Visible());
}

TEST_F(WebMenuItemTest, ARowWithRequestsLoadsTheControllersValueAndReplacesARefusedPageOnce) {
    controller.allowed = {"https://help.example/start"};
    // The address given here must never be loaded, as the controller's value takes its place.
    WebMenuItem& w = Make("https://unused.example/", false, true);
    w.Open();
    EXPECT_EQ(w.View()->LoadedUrl(), "https://help.example/start");
    EXPECT_FALSE(w.View()->LoadURL("https://ads.example/"));
    // The refused page is followed by one load of the row's page. Since that page is allowed, the
    // remaining runs bring no further load.
    EXPECT_EQ(LoadsOver(5), (std::vector<std::string>{"https://help.example/start"}));
    EXPECT_EQ(w.View()->LoadedUrl(), "https://help.example/start");
}

TEST_F(WebMenuItemTest, ARefusedOwnAddressIsNotReloadedAtEveryDispatcherRun) {
    WebMenuItem& w = Make("", false, true);  // the controller refuses everything
    Tarq::Testing::LogCapture log;
    w.Open();
    EXPECT_TRUE(log.HasInfo("WebMenuItem.OnUrlLoading: the row's own address is refused: https://help.example/start"));
    EXPECT_TRUE(LoadsOver(10).empty());
    // One question for the load by Open() and none after it: a refusal of the row's own page must
    // not queue another load.
    EXPECT_EQ(controller.asked.size(), 1u);
}

TEST_F(WebMenuItemTest, AnInvisibleRowHidesItsViewAtOnceAndDoesNotLoadOnOpening) {
    WebMenuItem& w = Make("https://site.example/", false, false);
    // Shown directly, so that the next line has something to hide without Open() or Close() taking
    // part.
    w.View()->SetVisibility(true);
    w.SetIsVisible(false);
    EXPECT_FALSE(w.View()->Impl()->Visible());
    w.Open();
    EXPECT_TRUE(w.View()->LoadedUrl().empty());
    EXPECT_GT(w.Space(), 0) << "it keeps its height when invisible";
}

TEST_F(WebMenuItemTest, ALocalRowLoadsThePackagedPageFromTheCacheFolder) {
    WebMenuItem& w = Make("help/about.html", true, false);
    w.Open();
    // The local base and a slash go in front of the relative address.
    EXPECT_EQ(w.View()->LoadedUrl(), LocalHtmlWebViewExtensions::LocalHtmlUrl() + "/help/about.html");
    const auto page = Utils::ReadAllTextSafe(LocalHtmlWebViewExtensions::LocalHtmlPath() + "/help/about.html");
    // Stops the test if the file can't be read, since the next line dereferences the result.
    ASSERT_TRUE(page);
    EXPECT_NE(page->find("About Zandrel"), std::string::npos);
}

}  // namespace
}  // namespace Tarq::Interface::Menu
