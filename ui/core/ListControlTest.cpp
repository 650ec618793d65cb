#include "ui/core/ListControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Time.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

using Engine::Vector2;
using Key = ListControl::Key;

// Sections of fixed header and item spaces; cells are plain controls, counted while they live.
class TestList : public ListControl {
public:
    std::vector<float> headers;
    std::vector<std::vector<float>> items;
    bool destroyCells = true;
    // Cells that take touches themselves (buttons); plain rows leave them to the list.
    bool touchableCells = false;
    int created = 0;
    int spaceQueries = 0;
    std::vector<std::string> clicks;
    std::vector<Engine::Ref<Control>> allCells;

    int SectionCount() override { return static_cast<int>(headers.size()); }
    int ItemCount(int s) override { return static_cast<int>(items[static_cast<size_t>(s)].size()); }
    float GetHeaderSpace(int s) override { return headers[static_cast<size_t>(s)]; }
    float GetItemSpace(int s, int i) override {
        ++spaceQueries;
        return items[static_cast<size_t>(s)][static_cast<size_t>(i)];
    }
    Control* CreateHeader(int s) override { return Cell("header " + std::to_string(s)); }
    Control* CreateItem(int s, int i) override { return Cell("item " + std::to_string(s) + "." + std::to_string(i)); }
    bool WillItemDestroy(Control*, int, int) override { return destroyCells; }
    void OnItemClick(int s, int i) override { clicks.push_back("item " + std::to_string(s) + "." + std::to_string(i)); }
    void OnHeaderClick(int s) override { clicks.push_back("header " + std::to_string(s)); }
    void OnBesideClick() override { clicks.push_back("beside"); }

    int LiveCells() const {
        int n = 0;
        for (const auto& c : allCells) n += c.get() != nullptr;
        return n;
    }
    // Created items by key, as the list knows them.
    std::vector<Key> Shown() const {
        std::vector<Key> keys;
        for (const auto& [key, cell] : visibleItems) keys.push_back(key);
        return keys;
    }

private:
    Control* Cell(const std::string& name) {
        auto& node = Engine::GameObject::Create(name);
        auto& c = node.AddComponent<Control>();
        c.forcedScale = 1;
        c.Anchor = {BOTH_SIDE, BOTH_SIDE};
        c.SetMouseControl(touchableCells);
        ++created;
        allCells.emplace_back(&c);
        return &c;
    }
};

class ListControlTest : public Testing::UiTest {
protected:
    // A vertical list 300 x 400 points at the screen's centre: its band is screen y -200..200.
    TestList& MakeList(std::vector<float> headers, std::vector<std::vector<float>> items, bool touchable = false) {
        TestList& list = Make<TestList>("list");
        list.touchableCells = touchable;
        list.DesignSize = {300, 400};
        list.headers = std::move(headers);
        list.items = std::move(items);
        list.SetMouseControl(true);
        Frame();
        return list;
    }
    TestList& Rows(int count, float space = 40, bool touchable = false) {
        return MakeList({0}, {std::vector<float>(count, space)}, touchable);
    }
    // The screen point of a content offset (points from the list's top edge) at scroll 0.
    static Vector2 Row(float offsetFromTop) { return Screen({0, 200 - offsetFromTop}); }
};

TEST_F(ListControlTest, ContentShorterThanTheBandStaysAtTheStart) {
    TestList& list = Rows(5);
    Drag(Row(100), Row(20), 8);
    Frames(5);
    EXPECT_EQ(list.scrollPosition, 0);
    EXPECT_EQ(list.Shown().size(), 5u);
    EXPECT_FALSE(list.CanScrollContent());
}

TEST_F(ListControlTest, ADragOnACellScrollsTheListAndTakesTheGestureFromTheCell) {
    TestList& list = Rows(100, 40, true);
    Press(Row(100));
    Control* cell = MouseManager::CurrentControl();
    ASSERT_EQ(cell, list.GetItem(0, 2));
    for (int i = 1; i <= 10; ++i) MoveTo(Row(100 - 10.0f * i));
    EXPECT_EQ(MouseManager::CurrentControl(), &list);
    EXPECT_FLOAT_EQ(list.scrollPosition, 100);
    // The cells follow: item 2 (80 to 120) now straddles the top edge.
    EXPECT_FLOAT_EQ(list.GetItem(0, 2)->position().y, 200);
    Hold(Row(0));
    Hold(Row(0));
    Hold(Row(0));
    Hold(Row(0));
    Hold(Row(0));
    Hold(Row(0));
    Lift(Row(0));
    Frames(100);
    // The finger rested before lifting: no glide; 80 and 120 are as near, the later one wins.
    EXPECT_FLOAT_EQ(list.scrollPosition, 120);
    EXPECT_TRUE(list.clicks.empty());
}

TEST_F(ListControlTest, BeyondTheStartTheRubberBandLetsLessOfTheFingersMotionThrough) {
    TestList& list = Rows(100);
    struct Case {
        float pulled, finger, moved;
    };
    // V = 400: at 100 points out each pixel counts 0.5 - 100/400 = 0.25; at 200 nothing moves.
    const Case cases[] = {{0, -8, -8}, {50, -8, -8 * 0.375f}, {100, -8, -2}, {200, -8, 0}, {100, 8, 2}};
    for (const Case& c : cases) {
        list.scrollPosition = -c.pulled;
        list.OnMove(Row(0), Vector2(0, c.finger));
        EXPECT_FLOAT_EQ(list.scrollPosition, -c.pulled + c.moved) << "pulled " << c.pulled;
        EXPECT_EQ(list.targetPosition, list.scrollPosition);
        EXPECT_EQ(list.releasePosition, list.scrollPosition);
    }
}

TEST_F(ListControlTest, AReleaseHeadsForTheSnappedLandingPoint) {
    // 1000 points per second from 300 with friction 2: q = 800, then the nearest snap offset.
    struct Case {
        float header, item;
        bool floating;
        float landing;
    };
    const Case cases[] = {
        {0, 40, true, 800},     // an item starts there
        {0, 30, true, 810},     // 780 or 810: 810 is nearer
        {25, 50, false, 825},   // item starts 775 and 825 tie: the later one
        {25, 50, true, 800},    // floating: the snap leaves the pinned header's space out
    };
    for (const Case& c : cases) {
        TestList& list = MakeList({c.header}, {std::vector<float>(100, c.item)});
        list.floatingHeader = c.floating;
        list.SimpleResetContent();
        Frame();
        list.scrollPosition = 300;
        list.OnSlide(Row(0), Vector2(0, 20), 0.02f);
        EXPECT_FLOAT_EQ(list.targetPosition, c.landing) << c.header << " " << c.item << " " << c.floating;
        EXPECT_FLOAT_EQ(list.scrollSpeed, (c.landing - 300) * 2);
        Engine::GameObject::DestroyImmediate(&list.gameObject());
    }
    // Near the end the snap is limited to the largest resting position.
    // Items start at 700 and 850, and M = 1200 - 400 = 800: q = 790 is nearer to 850.
    std::vector<float> items(14, 50);
    items.insert(items.end(), {150, 350});
    TestList& shortList = MakeList({0}, {items});
    shortList.scrollPosition = 300;
    shortList.scrollSpeed = 2 * (790 - 300);
    EXPECT_FLOAT_EQ(shortList.TargetPos(true), 800);
    EXPECT_FLOAT_EQ(shortList.TargetPos(false), 790);
}

TEST_F(ListControlTest, AnApproachOverTwoHundredPointsReachesTenAfterLn20Over4AndLandsAQuarterSecondLater) {
    TestList& list = Rows(100);
    list.discreteMagnet = false;
    list.ScrollToPos(200, true, false);
    EXPECT_FLOAT_EQ(list.targetPosition, 200);
    const float start = Engine::Time::time();
    float tenLeft = -1, landed = -1;
    for (int i = 0; i < 1500 && landed < 0; ++i) {
        Frame(0.001);
        float t = Engine::Time::time() - start;
        if (tenLeft < 0 && 200 - list.scrollPosition <= 10) tenLeft = t;
        if (list.releaseTime == 0) landed = t;
    }
    EXPECT_NEAR(tenLeft, std::log(20.0f) / 4, 0.002);  // 0.749 s
    EXPECT_NEAR(landed - tenLeft, 0.25, 0.003);
    EXPECT_EQ(list.scrollPosition, 200);
    EXPECT_EQ(list.scrollSpeed, 0);
}

TEST_F(ListControlTest, OfTenThousandRowsOnlyTheVisibleOnesExist) {
    TestList& list = Rows(10000);
    // 400 points of 40-point rows: rows 0 to 9.
    EXPECT_EQ(list.Shown().size(), 10u);
    EXPECT_EQ(list.LiveCells(), 10);
    EXPECT_FLOAT_EQ(list.TotalSpace(), 400000);

    list.ScrollToItem(0, 5000, false);
    Frame();
    Frame();
    std::vector<Key> expected;
    for (int i = 5000; i < 5010; ++i) expected.push_back({0, i});
    EXPECT_EQ(list.Shown(), expected);
    EXPECT_EQ(list.LiveCells(), 10);
    EXPECT_EQ(list.GetItem(0, 5000)->position().y, 200 - 20);

    // Half a row further: row 5010 comes in, row 5000 stays partly visible.
    list.ScrollToPos(list.scrollPosition + 20, false, false);
    Frame();
    EXPECT_EQ(list.Shown().size(), 11u);
    EXPECT_EQ(list.Shown().front(), (Key{0, 5000}));
    EXPECT_EQ(list.Shown().back(), (Key{0, 5010}));

    // The model is built once, not at every layout.
    int queries = list.spaceQueries;
    Frames(3);
    EXPECT_EQ(list.spaceQueries, queries);
    // Scrolling back to the start passes cells through without piling them up.
    list.ScrollToItem(0, 0, true);
    Frames(200);
    EXPECT_EQ(list.scrollPosition, 0);
    EXPECT_LE(list.LiveCells(), 11);
    EXPECT_EQ(list.Shown().front(), (Key{0, 0}));
}

TEST_F(ListControlTest, TheTopSectionsHeaderFloatsUntilTheNextOnePushesItUp) {
    // Headers of 30 points, sections of 10 rows of 40: header 1 starts at 430.
    TestList& list = MakeList({30, 30, 30}, {std::vector<float>(10, 40), std::vector<float>(10, 40),
                                             std::vector<float>(10, 40)});
    const std::pair<float, float> cases[] = {{0, 0}, {380, 0}, {400, 0}, {415, -15}, {430, -30}};
    for (auto [scroll, pos] : cases) {
        list.scrollPosition = scroll;
        EXPECT_FLOAT_EQ(list.HeaderPos(0), pos) << "at " << scroll;
    }
    list.scrollPosition = 415;
    list.targetPosition = list.releasePosition = 415;
    list.Layout(root);
    Control* header0 = list.visibleHeaders.at(0).get();
    ASSERT_NE(header0, nullptr);
    EXPECT_FLOAT_EQ(header0->BorderMax.y, -15);
    EXPECT_FLOAT_EQ(list.visibleHeaders.at(1)->BorderMax.y, 15);
    list.floatingHeader = false;
    EXPECT_FLOAT_EQ(list.HeaderPos(0), -415);
}

TEST_F(ListControlTest, ATapOnAGlidingListStopsItWithoutAnItemClick) {
    TestList& list = Rows(1000);
    list.ScrollToPos(4000, true, false);
    Frames(3);
    ASSERT_TRUE(list.ScrollMousePriority());
    float before = list.scrollPosition;
    Tap(Row(100));
    Frames(100);
    EXPECT_TRUE(list.clicks.empty());
    EXPECT_NEAR(list.scrollPosition, before, 60);
    EXPECT_EQ(std::fmod(list.scrollPosition, 40.0f), 0);

    // At rest a tap reaches the item under the finger: 100 points below the top edge.
    Tap(Row(100));
    int below = static_cast<int>(list.scrollPosition / 40) + 2;
    EXPECT_EQ(list.clicks, (std::vector<std::string>{"item 0." + std::to_string(below)}));
}

TEST_F(ListControlTest, AKeptCellIsSwitchedOffAndNoLongerListed) {
    TestList& list = Rows(100);
    list.destroyCells = false;
    Engine::Ref<Control> first(list.GetItem(0, 0));
    list.ScrollToPos(80, false, false);
    Frame();
    Frame();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(list.GetItem(0, 0), nullptr);
    EXPECT_EQ(list.Shown().front(), (Key{0, 2}));
}

TEST_F(ListControlTest, ResetContentKeepsWhatComesBeforeTheGivenItem) {
    // Four sections of a 10-point header and four 10-point items: all of it is visible.
    TestList& list = MakeList({10, 10, 10, 10}, std::vector<std::vector<float>>(4, std::vector<float>(4, 10)));
    auto headers = list.visibleHeaders;
    auto items = list.visibleItems;
    ASSERT_EQ(items.size(), 16u);
    list.ResetContent(2, 3);
    std::vector<int> keptHeaders;
    for (const auto& [s, cell] : list.visibleHeaders) keptHeaders.push_back(s);
    EXPECT_EQ(keptHeaders, (std::vector<int>{0, 1, 2}));
    std::vector<Key> kept = list.Shown();
    std::vector<Key> expected;
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 4; ++i) expected.push_back({s, i});
    for (int i = 0; i < 3; ++i) expected.push_back({2, i});
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(list.TotalSpace(), 0);

    // The next layout rebuilds the model and makes the missing cells anew.
    Frame();
    EXPECT_EQ(list.Shown().size(), 16u);
    EXPECT_EQ(list.GetItem(2, 2), items.at({2, 2}).get());
    EXPECT_NE(list.GetItem(2, 3), nullptr);
    EXPECT_EQ(list.created, 4 + 16 + 1 + 5);
}

TEST_F(ListControlTest, ScrollToItemPutsTheItemBelowItsHeaderOrGoesToTheStart) {
    TestList& list = MakeList({30, 30}, {std::vector<float>(20, 40), std::vector<float>(20, 40)});
    list.ScrollToItem(1, 3, false);
    EXPECT_FLOAT_EQ(list.scrollPosition, 30 + 800 + 30 + 120 - 30);
    list.ScrollToItem(5, 0, false);
    EXPECT_EQ(list.scrollPosition, 0);
    EXPECT_EQ(list.targetPosition, 0);
}

TEST_F(ListControlTest, ContentInsertedAboveKeepsTheFirstVisibleItemInPlace) {
    TestList& list = Rows(100);
    list.ScrollToPos(1015, false, false);
    Frame();
    ASSERT_EQ(list.FirstVisibleItem(), (Key{0, 25}));
    Control* cell = list.GetItem(0, 25);
    float placed = cell->position().y;
    // 100 points appear above the rows.
    list.headers[0] = 100;
    list.SimpleResetContent();
    list.Layout(root);
    EXPECT_FLOAT_EQ(list.scrollPosition, 1115);
    EXPECT_FLOAT_EQ(list.GetItem(0, 25)->position().y, placed);
    EXPECT_EQ(list.GetItem(0, 25), cell);
    EXPECT_FLOAT_EQ(list.scrollSpeed, 2 * (1100 - 1115));
}

TEST_F(ListControlTest, AStopOntoThePulledTargetLandsInsteadOfGoingNaN) {
    // The finger pulls the list beyond its start; a stop clamps it onto the end while the target
    // stays out there: nothing is left to travel.
    const std::vector<std::pair<const char*, std::function<void(TestList&)>>> stops = {
        {"a stop and an alert", [](TestList& list) {
             list.StopScrolling();
             MouseManager::ResetState();
         }},
        {"switched off and on", [](TestList& list) {
             list.SetActive(false);
             list.SetActive(true);
         }},
    };
    for (const auto& [name, stop] : stops) {
        TestList& list = Rows(100);
        Press(Row(100));
        for (int i = 1; i <= 6; ++i) MoveTo(Row(100 + 10.0f * i));
        Hold(Row(160));
        ASSERT_LT(list.scrollPosition, 0) << name;
        stop(list);
        ASSERT_NE(list.targetPosition, list.releasePosition) << name;
        Lift(Row(160));
        Frames(3);
        EXPECT_EQ(list.scrollPosition, 0) << name;
        EXPECT_EQ(list.releaseTime, 0) << name;
        EXPECT_FALSE(std::isnan(list.GetItem(0, 0)->position().y)) << name;
        Engine::GameObject::DestroyImmediate(&list.gameObject());
    }
}

TEST_F(ListControlTest, AListLetGoBeyondItsStartWithoutARelease) {
    TestList& list = Rows(100);
    // An alert ends the gesture while the finger holds the list pulled out.
    Press(Row(100));
    for (int i = 1; i <= 6; ++i) MoveTo(Row(100 + 10.0f * i));
    float pulled = list.scrollPosition;
    ASSERT_LT(pulled, -10);
    // While the finger holds it the list stays where it was pulled.
    Hold(Row(160));
    Hold(Row(160));
    EXPECT_EQ(list.scrollPosition, pulled);
    MouseManager::ResetState();
    Hold(Row(160));
    Lift(Row(160));
    Frames(100);
    EXPECT_EQ(list.scrollPosition, 0);
    EXPECT_EQ(list.releaseTime, 0);
}

TEST_F(ListControlTest, ACarouselHandedOverToItsPageSpringsBack) {
    // A horizontal list inside a vertical one: a diagonal step goes to the carousel (its scroll
    // owner) and pulls it beyond its start; a vertical drag then hands the gesture to the page.
    TestList& page = Rows(100, 100);
    TestList& carousel = Make<TestList>("carousel", page.GetItem(0, 1));
    carousel.Dimension = 0;
    carousel.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    carousel.headers = {0};
    carousel.items = {std::vector<float>(50, 100)};
    carousel.SetMouseControl(true);
    Frame();
    Frame();
    ASSERT_NE(carousel.GetItem(0, 0), nullptr);
    Vector2 at = Row(150);
    Press(at);
    MoveTo(at + Vector2(8, 8));
    ASSERT_LT(carousel.scrollPosition, 0);
    MoveTo(at + Vector2(8, 40));
    EXPECT_EQ(MouseManager::CurrentControl(), &page);
    // The page is let go at rest, so that it stays on the row that holds the carousel.
    for (int i = 0; i < 6; ++i) Hold(at + Vector2(8, 40));
    Lift(at + Vector2(8, 40));
    Frames(100);
    Engine::Ref<Control> alive(&carousel);
    ASSERT_TRUE(alive);
    EXPECT_EQ(page.scrollPosition, 0);
    EXPECT_EQ(carousel.scrollPosition, 0);
    EXPECT_EQ(carousel.releaseTime, 0);
}

TEST_F(ListControlTest, ACellScrolledPastTheEdgeIsNotReachedOutsideTheList) {
    TestList& list = Rows(100, 40, true);
    list.ScrollToPos(20, false, false);
    Frame();
    Control* first = list.GetItem(0, 0);
    ASSERT_NE(first, nullptr);  // from 20 points above the top edge to 20 below
    Control* hit = nullptr;
    auto watch = MouseManager::MouseBegin().Subscribe([&](Vector2, Control* c) { hit = c; });
    Tap(Screen({0, 210}));
    EXPECT_EQ(hit, nullptr);
    Tap(Screen({0, 190}));
    EXPECT_EQ(hit, first);
}

TEST_F(ListControlTest, AnAxisOtherThanHorizontalOrVerticalIsAnError) {
    TestList& list = Rows(10);
    list.Dimension = 2;
    EXPECT_THROW(list.InsetedSize(), std::out_of_range);
}

TEST_F(ListControlTest, ClicksFindTheHeaderOrItemUnderTheFingerOrNeither) {
    TestList& list = MakeList({30}, {std::vector<float>(5, 40)});  // 230 points of 400
    Tap(Row(10));
    Tap(Row(30 + 40 + 20));
    Tap(Row(300));
    EXPECT_EQ(list.clicks, (std::vector<std::string>{"header 0", "item 0.1", "beside"}));
}

}  // namespace
}  // namespace Tarq::Interface
