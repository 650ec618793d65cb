#include "engine/text/GUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "engine/text/Font.h"

namespace Engine {
namespace {

// A component whose GUI is one text field, as a caller of the immediate mode writes it.
class Field : public Component, public GUIBehaviour {
public:
    Rect rect{20, 15, 120, 30};
    std::string text;
    GUIStyle style;
    int returns = 0;

    void OnGUI() override {
        Event* e = Event::current();
        if (e->type == EventType::KeyDown && e->keyCode == KeyCode::Return) ++returns;
        text = GUI::TextField(rect, text, style);
    }
};

class GUITest : public ::testing::Test {
protected:
    static constexpr int W = 160, H = 60;

    void SetUp() override {
        FrameLoop::Reset();
        Input::Reset();
        GUI::ResetForTesting();
        Screen::SetSize(W, H);
        ASSERT_TRUE(GraphicsDevice::Available());
        RenderPipeline::Install();
        Testing::MakePixelCamera(nullptr, W, H);
        field = &GameObject::Create("field").AddComponent<Field>();
        field->style.padding = {0, 0, 0, 2};
        field->style.alignment = TextAnchor::MiddleLeft;
        field->style.fontSize = 20;
        field->style.normal.textColor = field->style.focused.textColor = Color::white();
        GUI::skin().font = Font::DejaVuSans(20);
        GUI::skin().settings.cursorColor = Color(0, 1, 0, 1);
    }
    void TearDown() override {
        RenderPipeline::Uninstall();
        FrameLoop::Reset();
        Input::Reset();
        GUI::ResetForTesting();
        Screen::SetSize(1920, 1080);
    }

    // One frame with this input: a press of the primary button at a GUI point, keys, text.
    void Frame(std::function<void(InputFrame&)> input = {}) {
        InputFrame f;
        if (input) input(f);
        Input::Apply(f);
        FrameLoop::Step(1.0 / 60);
    }
    static void ClickAt(InputFrame& f, float x, float y) {
        f.mousePosition = Vector2(x, H - 1 - y);
        f.mouseButtonsPressed[0] = true;
        f.mouseButtonsReleased[0] = true;
    }
    void Type(const std::string& text) {
        Frame([&](InputFrame& f) { f.inputString = text; });
    }
    void Press(KeyCode key) {
        Frame([&](InputFrame& f) {
            f.keysPressed = {key};
            f.keysReleased = {key};
        });
    }

    Field* field = nullptr;
};

TEST_F(GUITest, AFieldTakesTheKeyboardWhenPressedAndEditsItsTextAtTheCursor) {
    Type("lost");  // nobody has the keyboard yet
    EXPECT_EQ(field->text, "");
    Frame([](InputFrame& f) { ClickAt(f, 30, 30); });
    EXPECT_EQ(GUIUtility::keyboardControl(), 1);
    Type("H\xc3\xa9llo");
    EXPECT_EQ(field->text, "H\xc3\xa9llo");
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text, "H\xc3\xa9ll");
    Press(KeyCode::Home);
    Type("\xe2\x86\x92 \n");  // line breaks are left out
    EXPECT_EQ(field->text, "\xe2\x86\x92 H\xc3\xa9ll");
    Press(KeyCode::Delete);
    Press(KeyCode::RightArrow);
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text, "\xe2\x86\x92 ll");
    // The return key is the caller's: the field leaves it.
    Press(KeyCode::Return);
    EXPECT_EQ(field->returns, 1);
    EXPECT_EQ(field->text, "\xe2\x86\x92 ll");
    // A press elsewhere takes the keyboard away.
    Frame([](InputFrame& f) { ClickAt(f, 150, 55); });
    EXPECT_EQ(GUIUtility::keyboardControl(), 0);
    Type("z");
    EXPECT_EQ(field->text, "\xe2\x86\x92 ll");
    // A disabled component hears nothing.
    Frame([](InputFrame& f) { ClickAt(f, 30, 30); });
    field->SetEnabled(false);
    Type("z");
    EXPECT_EQ(field->text, "\xe2\x86\x92 ll");
}

TEST_F(GUITest, AFieldDrawsItsTextInsideItsRectangleAndItsCursorWithTheKeyboard) {
    const RenderTexture& screen = RenderPipeline::screen();
    // Screen rows of the field's rectangle: GUI y 15..45 from the top.
    auto inside = [&](int x, int y) { return x >= 20 && x < 140 && y >= H - 45 && y < H - 15; };
    struct Count {
        int inkInside = 0, inkOutside = 0, cursor = 0, cursorColumns = 0;
    };
    auto look = [&](const char* picture) {
        Testing::SavePicture(screen, picture);
        Count n;
        for (int x = 0; x < W; ++x) {
            bool column = false;
            for (int y = 0; y < H; ++y) {
                Color c = screen.GetPixel(x, y);
                if (c.g > 0.9f && c.r < 0.1f) {
                    ++n.cursor;
                    column = true;
                    continue;
                }
                if (c.r > 0.2f) (inside(x, y) ? n.inkInside : n.inkOutside)++;
            }
            n.cursorColumns += column;
        }
        return n;
    };
    field->text = "Hello";
    Frame();
    Count rest = look("gui-field");
    EXPECT_GT(rest.inkInside, 50);
    EXPECT_EQ(rest.inkOutside, 0);
    EXPECT_EQ(rest.cursor, 0);  // no keyboard, no cursor

    // A text too long for the field is cut at its edges; with the keyboard and the cursor at the
    // end, the end shows and the cursor stands in the field, one pixel wide and a line tall.
    field->text = "WWWWWWWWWWWWWWWWWWWW.";
    Frame([](InputFrame& f) { ClickAt(f, 30, 30); });
    Count typing = look("gui-field-long");
    EXPECT_EQ(typing.inkOutside, 0);
    EXPECT_GT(typing.inkInside, 200);
    EXPECT_EQ(typing.cursorColumns, 1);
    EXPECT_GE(typing.cursor, 18);
    int rightmostInk = -1;
    for (int x = 20; x < 140; ++x)
        for (int y = H - 45; y < H - 15; ++y)
            if (screen.GetPixel(x, y).r > 0.2f) rightmostInk = std::max(rightmostInk, x);
    EXPECT_GT(rightmostInk, 125);  // the text's end, scrolled into the field
}

}  // namespace
}  // namespace Engine
