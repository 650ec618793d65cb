/*
 * Drives the text field along its whole path: its calls go to a native view over the bridge, and
 * the view's reports come back through the proxy, possibly on another thread, and reach the
 * handlers when a frame runs on the main thread. The handlers write to one log, which the tests
 * compare as text. Some tests use the desktop's view, which edits and reports by itself; others
 * use a fake that reports only when told, which holds still the moment between a request and its
 * report. UseFakeView must come before MakeField, because the field takes its view while it is
 * being made.
 */
#include "ui/widgets/EditText.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/render/RenderPipeline.h"
#include "framework/Dispatcher.h"
#include "framework/Singleton.h"
#include "ui/text/TextTestSupport.h"
#include "ui/text/Utf16.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/EditTextPlugin.h"

namespace Tarq::Interface {
namespace {

namespace A = Engine::Android;
using Engine::Vector2;
using Lines = std::vector<std::string>;

// A native view whose text and selection a test sets; it records the edits it is sent and
// keeps the proxy it was given.
class FakeView : public A::ObjectImpl {
public:
    // Carries the class name the field asks the bridge for.
    FakeView() : ObjectImpl(EditText::PluginClassName) {}
    std::u16string text;
    int start = 0, end = 0;
    Lines edits;
    std::shared_ptr<A::ObjectImpl> proxy;
    // Answers queries from the members a test has set and leaves `text` alone on "SetText", so an
    // edit the field asks for shows up in `edits` and nowhere else.
    A::Value Call(const std::string& method, const A::Args& args) override {
        if (method == "Init") proxy = std::get<std::shared_ptr<A::ObjectImpl>>(args[0]);
        if (method == "GetText") return ToUtf8(text);
        if (method == "GetSelectionStart") return int32_t{start};
        if (method == "GetSelectionEnd") return int32_t{end};
        // The two forms of the call are written differently: a whole new text as "set abc", a text
        // with a caret as "ac|1".
        if (method == "SetText" && args.size() == 1) edits.push_back("set " + std::get<std::string>(args[0]));
        if (method == "SetText" && args.size() == 2)
            edits.push_back(std::get<std::string>(args[0]) + "|" + std::to_string(std::get<int32_t>(args[1])));
        return {};
    }
};

class EditTextTest : public Testing::TextTest {
protected:
    // The singletons are reset before the dispatcher is set up again, so no report from an earlier
    // test can run in this one. The thread noted here is the one the handlers compare themselves
    // with.
    void SetUp() override {
        TextTest::SetUp();
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        Engine::GUI::ResetForTesting();
        Engine::RenderPipeline::Install();  // the GUI pass runs after the cameras
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        // The fake's registration holds a lambda that points at this fixture, so it has to go
        // before the fixture does. Without a fake the registration is left as it is.
        if (A::Bridge::HasClass(EditText::PluginClassName) && fake) A::Bridge::UnregisterClass(EditText::PluginClassName);
        Engine::RenderPipeline::Uninstall();
        TextTest::TearDown();
        Engine::GUI::ResetForTesting();
    }
    // Puts a fake view in place of the stand-in for the fields made from now on.
    void UseFakeView() {
        fake = std::make_shared<FakeView>();
        auto type = std::make_shared<A::ObjectImpl>(EditText::PluginClassName);
        // Each construction hands out the same fake, so a test that uses it should make one field
        // only. The cast gives the pointer the base type that a bridge value holds.
        type->Define("<init>", [this](const A::Args&) -> A::Value { return std::static_pointer_cast<A::ObjectImpl>(fake); });
        // The name may already be taken by the desktop's view, so that entry is removed first.
        if (A::Bridge::HasClass(EditText::PluginClassName)) A::Bridge::UnregisterClass(EditText::PluginClassName);
        A::Bridge::RegisterClass(type);
    }
    // A 200 x 40 field centred at (-100, 50) with a placeholder and a clear button.
    EditText& MakeField(bool gui = false, int maxCharacters = -1) {
        auto& node = Engine::GameObject::Create("field", &root->gameObject());
        // The node stays inactive until its children and settings are in place, so the field
        // starts up with all of them, viaGUI and the limit included.
        node.SetActive(false);
        auto& placeholder = Engine::GameObject::Create("PlaceHolder", &node).AddComponent<SpriteText>();
        placeholder.forcedScale = 1;
        placeholder.font = Fixed();
        auto& clear = Engine::GameObject::Create("ClearButton", &node).AddComponent<Button>();
        clear.forcedScale = 1;
        clear.Anchor = {Control::MAX_SIDE, Control::BOTH_SIDE};
        clear.DesignSize = {30, 0};
        clear.SetMouseControl(true);
        EditText& f = node.AddComponent<EditText>();
        f.forcedScale = 1;
        f.viaGUI = gui;
        f.maxCharacters = maxCharacters;
        f.color = Engine::Color(0.2f, 0.4f, 0.6f, 1);
        node.SetActive(true);
        Place(f, {-100, 50}, {200, 40});
        // Checking the thread inside the handler catches a report that skipped the dispatcher; the
        // log needs no lock for the same reason.
        f.OnTextChanged.push_back([this](EditText*, const std::string& t) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            log.push_back("text " + t);
        });
        // The suffix tells a change reported by the view ("focus on native") from one made by the
        // program ("focus on").
        f.OnFocusChanged.push_back([this](EditText*, bool on, bool native) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            log.push_back(std::string("focus ") + (on ? "on" : "off") + (native ? " native" : ""));
        });
        Frame();
        return f;
    }
    // The newest live view of the desktop's kind; null with a fake view or in GUI mode.
    static std::shared_ptr<EditTextPlugin> View() {
        auto views = EditTextPlugin::LiveViews();
        return views.empty() ? nullptr : views.back();
    }
    // Lets the view's thread deliver what it has, then the dispatcher run it; twice, for what
    // the view's GUI pass of that frame reported.
    void Deliver() {
        for (int i = 0; i < 2; ++i) {
            if (auto v = View()) v->WaitForReports();
            Frame();
        }
    }
    // Press and release go into one input frame, so the key is up again for the next call and the
    // same key can be pressed twice in a row.
    void Key(Engine::KeyCode key) {
        Engine::InputFrame f;
        f.keysPressed = {key};
        f.keysReleased = {key};
        Engine::Input::Apply(f);
        Frame();
    }

    std::shared_ptr<FakeView> fake;
    std::thread::id mainThread;
};

TEST_F(EditTextTest, TheViewGetsItsSettingsAndCoversTheControl) {
    EditText& f = MakeField();
    auto view = View();
    ASSERT_NE(view, nullptr);
    // Needs at least six recorded calls. Only the start-up settings are compared, so later calls
    // such as the margins may follow in any number.
    const Lines first(view->calls().begin(), view->calls().begin() + 6);
    EXPECT_EQ(first, (Lines{"Init", "SetBold", "SetTextSize", "SetReturnKeyType", "SetNumeric", "SetColor"}));
    // left 500 - 200 = 300; top 400 - 70 = 330; right 1000 - 500; bottom 800 - 370.
    EXPECT_EQ(view->margins(), (std::vector<int>{300, 330, 500, 430}));
    EXPECT_FLOAT_EQ(view->color().b, 0.6f);
    f.SetFont("Georgia", "Sans-Serif", true);
    // Of the two names passed, the second reaches the view, in lower case.
    EXPECT_EQ(view->family(), "sans-serif");
    EXPECT_TRUE(view->bold());
    f.SetReturnKey(EditText::Go);
    EXPECT_EQ(view->returnKeyType(), 3);
    f.forcedScale = 2;  // a new pixel scale: the size is sent again, in points
    // The size in points stays 20 across the scale change, so its value could not show that it was
    // sent again; the number of calls can.
    const auto before = std::count(view->calls().begin(), view->calls().end(), "SetTextSize");
    Frame();
    EXPECT_EQ(std::count(view->calls().begin(), view->calls().end(), "SetTextSize"), before + 1);
    EXPECT_FLOAT_EQ(view->textSize(), 20);
}

TEST_F(EditTextTest, TheLimitCountsUtf16Units) {
    EditText& f = MakeField(false, 5);
    struct Case {
        const char* text;
        bool accepted;
    };
    // The limit is 5 units. An accented letter is two bytes but one unit, so the third text fits
    // with 5. The emoji takes two units: with "abc" it makes 5, with "abcd" 6. Its literal is
    // split from the letters because a hex escape would swallow a, b and c as further digits.
    for (const Case& c : {Case{"hello", true}, Case{"hello!", false}, Case{"h\xC3\xA9llo", true},
                          Case{"\xF0\x9F\x98\x80" "abc", true}, Case{"\xF0\x9F\x98\x80" "abcd", false}}) {
        SCOPED_TRACE(c.text);
        // Starting from empty keeps a text left by the case before from being taken for an
        // accepted one.
        f.SetText("");
        f.SetText(c.text);
        EXPECT_EQ(*f.GetText() == c.text, c.accepted);
    }
    // A limit of -1 means none.
    f.maxCharacters = -1;
    f.SetText(std::string(500, 'x'));
    EXPECT_EQ(f.GetText()->size(), 500u);
}

TEST_F(EditTextTest, ReportsArriveOnTheMainThreadInOrder) {
    EditText& f = MakeField();
    // Three changes before any frame: each must be reported by itself, not merged into the last.
    f.SetText("a");
    f.SetText("ab");
    f.SetText("abc");
    Deliver();
    EXPECT_EQ(log, (Lines{"text a", "text ab", "text abc"}));
    EXPECT_FALSE(f.placeHolder->gameObject().activeSelf());
    EXPECT_EQ(f.clearButton->alpha, 1);
}

TEST_F(EditTextTest, TheClearButtonWaitsForTheViewsReport) {
    UseFakeView();  // reports only when told to
    EditText& f = MakeField();
    EXPECT_TRUE(f.placeHolder->gameObject().activeSelf());
    EXPECT_EQ(f.clearButton->alpha, 0);
    // The test plays the view here. The report is queued, and the field changes only when the next
    // frame runs it.
    fake->proxy->Call("onTextChanged", {std::string("abc")});
    Frames(2);  // run, then the button, shown now, is laid out
    EXPECT_FALSE(f.placeHolder->gameObject().activeSelf());
    EXPECT_EQ(f.clearButton->alpha, 1);
    log.clear();
    // The field's right edge is at -100 + 100 = 0 and the button is 30 wide against it, so its
    // centre is at -15.
    Tap(Screen({-15, 50}));  // the clear button at the field's right end
    // The one-argument form with an empty text: the button asks the view to clear itself and
    // changes nothing in the field.
    EXPECT_EQ(fake->edits, (Lines{"set "}));
    Frames(2);
    EXPECT_FALSE(f.placeHolder->gameObject().activeSelf());  // not before the view says so
    EXPECT_TRUE(log.empty());
    fake->proxy->Call("onTextChanged", {std::string()});
    Frame();
    EXPECT_EQ(log, (Lines{"text "}));
    EXPECT_TRUE(f.placeHolder->gameObject().activeSelf());
    EXPECT_EQ(f.clearButton->alpha, 0);
}

TEST_F(EditTextTest, BackspaceRemovesOneCharacterBeforeTheCaret) {
    UseFakeView();
    EditText& f = MakeField();
    struct Case {
        const char16_t* text;
        int start, end;
        const char* edit;  // none: the step does nothing
    };
    // With the caret at 2 in "abc" the "b" goes, leaving "ac" and caret 1. The emoji fills units 1
    // and 2, so a caret at 3 removes both. A selection from 1 to 4 drops "bcd", whichever end
    // comes first. A caret or selection that reaches the end of the text produces no edit here,
    // since the view handles that key itself.
    for (const Case& c : {Case{u"abc", 0, 0, nullptr}, Case{u"abc", 2, 2, "ac|1"}, Case{u"abc", 3, 3, nullptr},
                          Case{u"a\U0001F600b", 3, 3, "ab|1"}, Case{u"abcdef", 1, 4, "aef|1"},
                          Case{u"abcdef", 4, 1, "aef|1"}, Case{u"abcdef", 1, 6, nullptr}, Case{u"", 0, 0, nullptr}}) {
        SCOPED_TRACE(ToUtf8(c.text) + " " + std::to_string(c.start));
        // The fake never applies an edit, so each case sets text and selection afresh.
        fake->edits.clear();
        fake->text = c.text;
        fake->start = c.start;
        fake->end = c.end;
        Key(Engine::KeyCode::Backspace);
        EXPECT_EQ(fake->edits, c.edit ? Lines{c.edit} : Lines{});
    }
    (void)f;
}

TEST_F(EditTextTest, OnReturnFalseKeepsTheKeyboard) {
    EditText& f = MakeField();
    f.SetVisibility(true);
    f.TurnKeyboard(true);
    Deliver();
    EXPECT_TRUE(View()->focused());
    EXPECT_TRUE(f.GetFocus());
    EXPECT_EQ(log, (Lines{"focus on native"}));
    int returns = 0;
    // False on the first return and true on the second; only true lets the keyboard go.
    f.OnReturn = [&](EditText*) { return ++returns == 2; };
    Key(Engine::KeyCode::Return);
    Deliver();
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(View()->focused());
    Key(Engine::KeyCode::Return);
    Deliver();
    EXPECT_EQ(returns, 2);
    EXPECT_FALSE(View()->focused());
    // Losing the focus is itself a report, so it takes another delivery before the field's own
    // flag follows the view.
    Deliver();
    EXPECT_FALSE(f.GetFocus());
    EXPECT_EQ(log.back(), "focus off native");
}

TEST_F(EditTextTest, TheStandInEditsAtTheCaretAndBackspaceRemovesOneCharacter) {
    EditText& f = MakeField();
    f.SetVisibility(true);
    f.SetText("a\xF0\x9F\x98\x80");  // "a" and an emoji
    f.TurnKeyboard(true);
    Deliver();
    Key(Engine::KeyCode::Backspace);  // at the end: the view removes the emoji itself
    Deliver();
    EXPECT_EQ(View()->text(), "a");
    Engine::InputFrame typed;
    // Typed at the end this gives "abc", and the left arrow then puts the caret at 2, before the
    // "c".
    typed.inputString = "bc";
    Engine::Input::Apply(typed);
    Frame();
    Key(Engine::KeyCode::LeftArrow);
    Key(Engine::KeyCode::Backspace);  // inside: the field's own step, once
    Deliver();
    // Had both the view and the field's step acted on the key, the "a" would be gone too and "c"
    // would remain.
    EXPECT_EQ(View()->text(), "ac");
    EXPECT_EQ(log.back(), "text ac");
}

TEST_F(EditTextTest, AReportAfterTheFieldIsGoneTouchesNothing) {
    UseFakeView();
    EditText& f = MakeField();
    ASSERT_NE(fake->proxy, nullptr);
    // Two cases are covered: a report already queued when the field goes, and reports made after
    // it has gone.
    fake->proxy->Call("onTextChanged", {std::string("late")});  // posted, not yet run
    Engine::GameObject::DestroyImmediate(&f.gameObject());
    // The view's thread may still call after the destruction: the handlers are cut.
    std::thread platform([proxy = fake->proxy] {
        // The thread has its own shared pointer to the proxy, so the proxy outlives the field.
        proxy->Call("onFocusChanged", {true});
        proxy->Call("onReturn", {});
    });
    platform.join();
    // Gives the queued report its chance to run; the log would show it if a handler were still
    // reached.
    Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(EditTextTest, TheFocusFlagIsWrittenAtOnceFromTheViewsThread) {
    UseFakeView();
    EditText& f = MakeField();
    std::thread platform([proxy = fake->proxy] {
        // Even steps report on and odd ones off, so the last, step 99, leaves the flag off.
        for (int i = 0; i < 100; ++i) proxy->Call("onFocusChanged", {i % 2 == 0});
    });
    // Both branches of the loop add one: what is read does not matter, only that the flag is read
    // while the other thread writes it.
    int reads = 0;
    while (reads < 1000) reads += f.GetFocus() ? 1 : 1;
    platform.join();
    // No frame has run yet, so the flag was set by the call itself, while the handlers still wait
    // for the dispatcher.
    EXPECT_FALSE(f.GetFocus());  // the last report: off
    Frame();
    // One frame runs everything queued so far, and repeated changes are not merged.
    EXPECT_EQ(log.size(), 100u);
    EXPECT_EQ(log.front(), "focus on native");
    f.OnGetFocus();
    EXPECT_TRUE(f.GetFocus());
    EXPECT_EQ(log.back(), "focus on");
}

TEST_F(EditTextTest, GuiModeTypesIntoTheFieldAndReportsOnce) {
    EditText& f = MakeField(true, 4);
    EXPECT_EQ(View(), nullptr);  // no native view in this mode
    EXPECT_EQ(f.editRect, Engine::Rect(300, 330, 200, 40));
    Engine::InputFrame click;
    click.mousePosition = Screen({-100, 50});
    // Press and release in one frame make a full click, which gives the GUI field the keyboard
    // before anything is typed.
    click.mouseButtonsPressed[0] = click.mouseButtonsReleased[0] = true;
    Engine::Input::Apply(click);
    Frame();
    Engine::InputFrame typed;
    typed.inputString = "hi";
    Engine::Input::Apply(typed);
    Frame();
    EXPECT_EQ(f.editString, "hi");
    // Two idle frames show that an unchanged text is not reported again.
    Frame();
    Frame();
    EXPECT_EQ(log, (Lines{"text hi"}));
    EXPECT_FALSE(f.placeHolder->gameObject().activeSelf());
    // "hiabc" would be 5 units.
    typed.inputString = "abc";  // over the limit of 4: back to "hi"
    Engine::Input::Apply(typed);
    Frame();
    Frame();
    EXPECT_EQ(f.editString, "hi");
    log.clear();
    f.SetText("yo");  // reported at once, and again by the next frame's check
    Frame();
    Frame();
    EXPECT_EQ(log, (Lines{"text yo", "text yo"}));
}

}  // namespace
}  // namespace Tarq::Interface
