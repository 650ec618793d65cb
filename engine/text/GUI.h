#pragma once
// The immediate-mode GUI: controls that the calling code draws and handles in one call, made
// again for every event of the frame. Components that derive from GUIBehaviour take part: each
// frame, after the cameras have drawn (RenderPipeline::CamerasRendered), every one of them that
// is enabled on an active object hears OnGUI once per input event of the frame, in this order:
// each mouse button pressed (MouseDown), each key pressed (KeyDown with its key code), each
// typed character (KeyDown with the character), each mouse button released (MouseUp); then once
// more to draw (Repaint). Within one event they are called in the order they were made, and
// Event::current() is the event; a control that takes it calls Use(), after which the others
// see a used event.
//
// GUI rectangles and the event's mouse position are pixels of the screen from its top-left
// corner, y downward (the input's positions are from the bottom left).
//
// GUI::TextField(rect, text, style) is a one-line text field. A press of the primary button
// inside it gives it the keyboard (GUIUtility::keyboardControl), with the cursor after its last
// character; a press elsewhere takes the keyboard from it. While it has the keyboard, typed
// characters go in at the cursor (line breaks and other control characters are left out),
// Backspace and Delete remove the character before and after the cursor, the left and right
// arrows, Home and End move it. It returns the text as this event left it. At Repaint it draws
// its look's background, then the text in the skin's font at the style's size and font style,
// placed by the style's alignment inside its padding, in its look's text colour times
// GUI::contentColor, cut at the rectangle when the style clips and moved left when needed so
// that the cursor stays inside; with the keyboard it draws the cursor, a bar one pixel wide and
// one line tall in the skin's cursor colour. The look is the style's focused one while the field
// has the keyboard, else its normal one.
//
// Controls are told apart by the order of their calls: the n-th control called in an event is
// control n (from 1) in every event, as long as the calls come in the same order. Main thread.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Input.h"
#include "engine/text/GUIStyle.h"

namespace Engine {

enum class EventType { MouseDown, MouseUp, KeyDown, Repaint, Used };

class Event {
public:
    EventType type = EventType::Repaint;
    // GUI pixels (from the top-left corner).
    Vector2 mousePosition;
    int button = 0;
    KeyCode keyCode = KeyCode::None;
    char32_t character = 0;

    void Use() { type = EventType::Used; }
    // The event being handled; null outside the GUI pass.
    static Event* current();
};

// A component that draws immediate-mode controls in OnGUI.
class GUIBehaviour {
public:
    GUIBehaviour();
    virtual ~GUIBehaviour();
    GUIBehaviour(const GUIBehaviour&) = delete;
    GUIBehaviour& operator=(const GUIBehaviour&) = delete;
    virtual void OnGUI() = 0;
};

class GUIUtility {
public:
    // The control that has the keyboard; 0: none.
    static int keyboardControl();
    static void SetKeyboardControl(int id);
    // Characters (code points) before the cursor of the field that has the keyboard; a field
    // clamps it to its text.
    static int cursorIndex();
    static void SetCursorIndex(int index);
};

class GUI {
public:
    static GUISkin& skin();
    // Multiplies the colour of every text drawn.
    static inline Color contentColor = Color::white();

    static std::string TextField(const Rect& position, const std::string& text, const GUIStyle& style);
    static std::string TextField(const Rect& position, const std::string& text) {
        return TextField(position, text, skin().textField);
    }

    // The GUI pass of the frame: every event of the frame's input, then Repaint (drawing is
    // skipped where nothing can be drawn). The frame runs it after its cameras.
    static void RunPass();
    // Tests: no control has the keyboard; the skin and colours are the defaults.
    static void ResetForTesting();
};

}  // namespace Engine
