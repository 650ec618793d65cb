/*
 * Drives the sliding menu panel through simulated frames and checks the stack, the borders of the
 * tabs, log lines, clicks and opened pages. The fixture builds a view from a three-list
 * description; tests open entries either at once, to reach a state quickly, or with a slide that
 * has to be run out before the next opening is accepted. Later tests build views of their own from
 * a packaged description, or bare ones, to check row building and the panel shadow, and a separate
 * control to check social links. Panel state, the language holder, settings and opened pages are
 * shared by the process, so they are reset around the tests that touch them.
 */
#include "menus/menu/NewMenuView.h"

#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/platform/UrlOpener.h"
#include "framework/Localization.h"
#include "framework/ServiceInitializer.h"
#include "framework/TestSupport.h"
#include "render/stars/IAudio.h"
#include "menus/menu/FAQProvider.h"
#include "menus/menu/MenuBuilder.h"
#include "menus/menu/NewMenuList.h"
#include "menus/menu/testing/MenuTestSupport.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Interface::Menu {
namespace {

// Every list opens the next by name.
const char* kMenu = R"({
  "MENU": [{"name": "GENERAL", "items": [
    {"type": "switcher", "text": "SOUNDS", "name": "Sounds"},
    {"type": "item", "text": "HELP", "action": "Open", "parameter": "HELP"}]}],
  "HELP": [{"items": [{"type": "text", "name": "Info", "text": "HELP_TEXT"},
                      {"type": "item", "text": "DEEPER", "action": "Open", "parameter": "DEEPER"}]}],
  "DEEPER": [{"items": [{"type": "empty", "height": "20"}]}]
})";

class NewMenuViewTest : public Testing::MenuTest {
protected:
    // The language holder is set before the view is made, since building the view may already
    // localize titles. The frame at the end lets the view start, so each test begins with the root
    // list on the stack.
    void SetUp() override {
        MenuTest::SetUp();
        Panel::ResetForTesting();
        Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en"}); });
        view = &MakeView(controller, kMenu);
        Frame();
    }
    // Undoes SetUp in reverse, the base class last. The panel state and the language holder
    // outlive a test and would otherwise reach the next one.
    void TearDown() override {
        Panel::ResetForTesting();
        Localization::SetSupportedLanguagesHolder(nullptr);
        MenuTest::TearDown();
    }
    // Until the running slide is over.
    void FinishSlide() {
        // The division is cut to whole frames, so the two extra ones cover the remainder and the
        // end of the slide: 0.25 s at 0.02 s a frame gives 12 + 2 = 14 frames, or 0.28 s.
        Frames(static_cast<int>(view->_openingTime / FrameTime) + 2);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on and
        // reports its own failures too.
        ASSERT_FALSE(view->IsListAnimating());
    }
    // A tab's object carries the entry's name, so comparing names tells which entry is on top. The
    // placeholder for an empty stack gives a readable failure in place of a null access.
    std::string Current() const { return view->CurrentTab() ? view->CurrentTab()->gameObject().name() : "<none>"; }

    // Declared as a member because the view keeps its address: it lives until after TearDown,
    // longer than a local of SetUp would.
    Testing::TestController controller;
    NewMenuView* view = nullptr;
};

// No test code opens "MENU": the view does so by itself when it starts, with a default bar and the
// entry's name as title.
TEST_F(NewMenuViewTest, TheViewStartsOnTheRootListWithItsBarAndTitle) {
    EXPECT_EQ(Current(), "MENU");
    EXPECT_EQ(view->StackDepth(), 1);
    NewMenuTab* tab = view->CurrentTab();
    ASSERT_NE(tab->Bar(), nullptr);
    EXPECT_EQ(tab->Title(), "MENU");
    auto* list = dynamic_cast<NewMenuList*>(tab->Content());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->gameObject().name(), "Content");
    // Section 0 is "GENERAL", with the switcher and the item.
    EXPECT_EQ(list->ItemCount(0), 2);
    // The list sits below the bar.
    EXPECT_FLOAT_EQ(list->BorderMax.y, tab->Bar()->DesignSize.y);
}

// Opens with the default slide, so the tabs are looked at twice: part of the way through and at
// rest.
TEST_F(NewMenuViewTest, AnOpenedEntrySlidesInFromTheRightAndIsInPlaceAfterTheOpeningTime) {
    view->OpenItem("HELP");
    NewMenuTab* help = view->Tab("HELP");
    NewMenuTab* menu = view->Tab("MENU");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(view->IsListAnimating());
    const float w = view->Width();
    ASSERT_GT(w, 0);
    Frames(5);  // 0.1 s of 0.25 s
    EXPECT_GT(help->BorderMin.x, 0);
    EXPECT_LT(help->BorderMin.x, w);
    EXPECT_LT(menu->BorderMin.x, 0);
    // The gap between the left borders stays one view width at each position of the slide. With a
    // width of 400 and HELP at 150, MENU is at -250.
    EXPECT_FLOAT_EQ(help->BorderMin.x - menu->BorderMin.x, w) << "the two tabs move together";
    FinishSlide();
    EXPECT_FLOAT_EQ(help->BorderMin.x, 0);
    // The covered tab is switched off but stays on the stack, which is why the depth is 2.
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_EQ(Current(), "HELP");
    EXPECT_EQ(view->StackDepth(), 2);
}

// Back has two outcomes, by stack depth: with two tabs it pops the top one, with one it closes the
// panel and leaves the stack alone, so the view still has its root when opened again.
TEST_F(NewMenuViewTest, BackSlidesToThePreviousTabAndOnTheRootClosesTheViewKeepingTheRoot) {
    view->Open();
    view->OpenItem("HELP", std::nullopt, true);
    ASSERT_EQ(Current(), "HELP");
    view->OnBackButtonPressed();
    EXPECT_EQ(controller.actions.size(), 0u) << "the click goes to the sound service, not the controller";
    Frames(5);
    EXPECT_GT(view->Tab("HELP")->BorderMin.x, 0) << "the popped tab leaves to the right";
    FinishSlide();
    EXPECT_EQ(Current(), "MENU");
    EXPECT_FALSE(view->Tab("HELP")->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(view->Tab("MENU")->BorderMin.x, 0);
    // The panel's own opening runs apart from the tab slide; it has to be over before back on the
    // root can be checked as a close.
    Frames(20);
    ASSERT_TRUE(view->IsOpened());
    view->OnBackButtonPressed();
    Frames(20);
    EXPECT_TRUE(view->IsClosed());
    EXPECT_EQ(Current(), "MENU");
}

// Counts the clicks it was asked to play.
class CountingAudio : public Sky::Stars::IAudio {
public:
    void PlayOneOfCategory(const std::string&) override {}
    void PlayClick() override { ++clicks; }
    int clicks = 0;
};

// Both halves go back from HELP, first without a sound service and then with one. The slide
// between them must finish, as an opening during it would be refused and the second half would
// start on the root.
TEST_F(NewMenuViewTest, BackPlaysTheClickThroughTheSoundServiceAndIsSilentWithoutOne) {
    view->OpenItem("HELP", std::nullopt, true);
    view->OnBackButtonPressed();  // no sound service: nothing to play, nothing fails
    FinishSlide();
    CountingAudio audio;
    ServiceInitializer::RegisterInstance<Sky::Stars::IAudio>(&audio);
    view->OpenItem("HELP", std::nullopt, true);
    view->OnBackButtonPressed();
    // Comes in the same frame as the press before it, so the slide is still running. It must
    // neither click nor close the view, hence one click in total.
    view->OnBackButtonPressed();  // ignored during the slide
    FinishSlide();
    // The registry was given the address of a local, so the entry has to go before the test
    // returns.
    ServiceInitializer::UnregisterInstance<Sky::Stars::IAudio>(&audio);
    EXPECT_EQ(audio.clicks, 1);
    EXPECT_EQ(Current(), "MENU");
}

// Three refusals that need no slide are checked in a loop on one unchanged stack, MENU below HELP;
// the refusal during a slide follows on its own.
TEST_F(NewMenuViewTest, OpeningAnEntryOnTheStackAnUnknownNameOrDuringASlideChangesNothing) {
    view->OpenItem("HELP", std::nullopt, true);
    NewMenuTab* help = view->CurrentTab();
    struct Case {
        const char* name;
        const char* line;
    };
    for (const Case& c : {Case{"HELP", "NewMenuView.OpenItem: HELP is open already"},
                          Case{"MENU", "NewMenuView.OpenItem: MENU is open already"},
                          Case{"NOWHERE", "NewMenuView.OpenItem: NOWHERE is neither a tab nor a list"}}) {
        // A fresh capture for each case, so a line logged for one name cannot satisfy the check of
        // the next.
        Tarq::Testing::LogCapture log;
        view->OpenItem(c.name);
        EXPECT_TRUE(log.HasInfo(c.line)) << c.name;
        EXPECT_FALSE(view->IsListAnimating()) << c.name;
        EXPECT_EQ(view->StackDepth(), 2) << c.name;
        EXPECT_EQ(view->CurrentTab(), help) << c.name;
        EXPECT_TRUE(help->gameObject().activeSelf()) << c.name;
    }
    EXPECT_EQ(view->Tab("NOWHERE"), nullptr);
    view->OnBackButtonPressed();
    ASSERT_TRUE(view->IsListAnimating());
    Tarq::Testing::LogCapture log;
    view->OpenItem("DEEPER");
    EXPECT_TRUE(log.HasInfo("NewMenuView.OpenItem: DEEPER ignored during a slide"));
    FinishSlide();
    // The refused opening is dropped, not queued: even after the slide no tab has been made for
    // it.
    EXPECT_EQ(view->Tab("DEEPER"), nullptr);
    EXPECT_EQ(Current(), "MENU");
    EXPECT_EQ(view->StackDepth(), 1);
}

// HELP is on top when a new tab takes its name. The old tab leaves the stack, taking the depth
// from 2 to 1, and MENU becomes current without a slide.
TEST_F(NewMenuViewTest, ATabReplacedByAnAddedOneLeavesTheStackSoBackNeverReachesIt) {
    view->OpenItem("HELP", std::nullopt, true);
    ASSERT_EQ(view->StackDepth(), 2);
    Control& page = Make<Control>("page");
    NewMenuTab* added = view->AddChild("HELP", &page, nullptr, true);
    EXPECT_EQ(view->Tab("HELP"), added);
    EXPECT_EQ(view->StackDepth(), 1);
    EXPECT_EQ(Current(), "MENU");
    EXPECT_TRUE(view->CurrentTab()->gameObject().activeSelf()) << "the tab below shows again";
    // Accepted although HELP was open before: the name no longer stands for a tab on the stack,
    // and it now leads to the added one.
    view->OpenItem("HELP", std::nullopt, true);
    EXPECT_EQ(view->CurrentTab(), added);
}

// Equal pointers show that neither the tab nor its list is built again on a second opening. The
// added tab then goes on top of MENU and HELP, which makes the depth 3.
TEST_F(NewMenuViewTest, TabsAreReusedAndAnAddedTabOpensByItsName) {
    view->OpenItem("HELP", std::nullopt, true);
    NewMenuTab* help = view->CurrentTab();
    Control* list = help->Content();
    view->OnBackButtonPressed();
    FinishSlide();
    view->OpenItem("HELP", std::nullopt, true);
    EXPECT_EQ(view->CurrentTab(), help);
    EXPECT_EQ(help->Content(), list);
    Control& location = Make<Control>("locations");
    NewMenuTab* added = view->AddChild("Location", &location, nullptr, true);
    // The last argument puts the given title in upper case, so "a place" is shown as "A PLACE".
    view->OpenItem("Location", "a place", true, true, nullptr, true);
    EXPECT_EQ(view->CurrentTab(), added);
    EXPECT_EQ(added->Content(), &location);
    EXPECT_EQ(added->Title(), "A PLACE");
    EXPECT_EQ(view->StackDepth(), 3);
}

}  // namespace
}  // namespace Tarq::Interface::Menu

namespace Tarq::Interface::Menu {
namespace {

// The values the fixture description's rows read.
class FixtureController : public Testing::TestController {
public:
    // Each string parameter reads as its own name, and setters drop what they get. The lambdas
    // capture the pointer by value; it points to a literal, so it stays valid after the loop.
    FixtureController() {
        IntParameters["Units"] = {[] { return 1; }, [](int) {}};
        for (const char* name : {"Location", "LocationComment", "Language", "LanguageComment", "ReminderAlert"})
            StringParameters[name] = {[name] { return MenuString(name); }, [](MenuString) {}};
    }
};

// The fixture description holds one item of every kind whose rows are packaged.
TEST_F(NewMenuViewTest, EveryItemKindOfTheFixtureDescriptionBuildsItsPackagedRow) {
    // Hides the fixture's member of the same name; the view made in SetUp goes on using that one.
    FixtureController controller;
    auto& node = Engine::GameObject::Create("fixture menu", &root->gameObject());
    // The node stays inactive until the anchor and the description are set, so activation finds
    // the view complete.
    node.SetActive(false);
    node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    auto& fixture = node.AddComponent<NewMenuView>();
    fixture.forcedScale = 1;
    fixture.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Starts before Init so that errors from reading the description count as well as those from
    // building rows.
    Tarq::Testing::LogCapture log;
    fixture.Init(&controller, &MenuBuilder::Instance(), std::string("menu/testdata/menu.json"));
    node.SetActive(true);
    Frames(3);
    auto* list = dynamic_cast<NewMenuList*>(fixture.CurrentTab()->Content());
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    for (int s = 0; s < list->SectionCount(); ++s)
        for (int i = 0; i < list->ItemCount(s); ++i) {
            IMenuItem* item = list->GetItem(s, i);
            names.push_back(item->Name());
            // Having a control proves that the packaged row was found and made; the name alone
            // comes from the description.
            EXPECT_NE(item->Control(), nullptr) << item->Name();
        }
    // No app is known to this test, so the app row is not made; the unknown kind is skipped.
    EXPECT_EQ(names, (std::vector<std::string>{"Sounds", "Units", "Location", "Language", "Reminder", "HELP", "ICON_DARK",
                                               "Credits", "Web", "RATE_US", "Note", "Empty", "Copyright"}));
    EXPECT_TRUE(log.errors.empty()) << ::testing::PrintToString(log.errors);
    // The FAQ list comes from the packaged FAQ, not from the description.
    fixture.OpenItem("HELP_FAQ", std::nullopt, true);
    auto* faq = dynamic_cast<NewMenuList*>(fixture.CurrentTab()->Content());
    ASSERT_NE(faq, nullptr);
    EXPECT_EQ(faq->ItemCount(0), 2 * FAQProvider::FAQItemsCount());
    // Without this an empty FAQ would pass the check above as 0 == 0. That check expects two rows
    // for each FAQ entry.
    EXPECT_GT(faq->ItemCount(0), 0);
}

}  // namespace
}  // namespace Tarq::Interface::Menu

namespace Tarq::Interface::Menu {
namespace {

// The shadow child exists before activation, because the view places it when it wakes.
TEST_F(NewMenuViewTest, AViewAnchoredRightHangsItsShadowMirroredOutsideItsLeftEdge) {
    for (bool right : {true, false}) {
        auto& node = Engine::GameObject::Create("side", &root->gameObject());
        node.SetActive(false);
        auto& shadowNode = Engine::GameObject::Create("PanelShadow", &node);
        Control& shadow = shadowNode.AddComponent<Control>();
        auto& side = node.AddComponent<NewMenuView>();
        side.Anchor = {right ? Control::MAX_SIDE : Control::MIN_SIDE, Control::BOTH_SIDE};
        node.SetActive(true);
        EXPECT_EQ(shadow.Anchor[0], right ? Control::MIN_SIDE : Control::MAX_SIDE) << right;
        // The shadow is 12 points wide, just outside the edge that faces the screen: from -12 to 0
        // past the left edge, or past the right edge, where a negative border reaches outwards.
        EXPECT_FLOAT_EQ(shadow.BorderMin.x, right ? -12 : 0) << right;
        EXPECT_FLOAT_EQ(shadow.BorderMax.x, right ? 0 : -12) << right;
        // A negative horizontal scale flips the image for the view on the right.
        EXPECT_EQ(shadowNode.transform().localScale().x < 0, right) << right;
    }
}

// Three buttons cover the three cases: a service with an address, a known service without one, and
// an unknown name. Only the first may open a page, so the list holds exactly one entry.
TEST_F(NewMenuViewTest, SocialButtonsOpenTheirServicesPagesFromTheSettings) {
    Engine::UrlOpener::ResetForTesting();
    Engine::Config::Set("SocialNetworkURL.Twitter", "https://social.example/zandrel");
    auto& node = Engine::GameObject::Create("social", &root->gameObject());
    node.SetActive(false);
    auto& social = node.AddComponent<SocialNetworkControl>();
    std::vector<Button*> buttons;
    for (const char* name : {"TwitterButton", "FacebookButton", "OtherButton"})
        buttons.push_back(&Engine::GameObject::Create(name, &node).AddComponent<Button>());
    // Handed over while the node is inactive, so the buttons are in place when activation wakes
    // the control.
    social._socialNetworks = buttons;
    node.SetActive(true);
    for (Button* b : buttons) b->OnClick({0, 0});
    EXPECT_EQ(Engine::UrlOpener::Opened(), (std::vector<std::string>{"https://social.example/zandrel"}));
    Engine::Config::Reset();
    Engine::UrlOpener::ResetForTesting();
}

}  // namespace
}  // namespace Tarq::Interface::Menu
