#pragma once
// How the immediate-mode GUI (GUI.h) draws a control: inner margins, alignment and clipping of
// its text, the font size and style, and a look (text colour, background) for each of its
// states; and the skin, the GUI's shared settings (font, cursor colour). Plain data. Main thread.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/text/TextTypes.h"

namespace Engine {

class Font;
class Texture;

// Margins of a rectangle, pixels.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    // The rectangle less the margins (GUI rectangles: y downward).
    Rect Remove(const Rect& r) const {
        return Rect(r.x + static_cast<float>(left), r.y + static_cast<float>(top),
                    r.width - static_cast<float>(left + right), r.height - static_cast<float>(top + bottom));
    }
};

// Text that does not fit: drawn past the control's rectangle, or cut at its edges.
enum class TextClipping { Overflow, Clip };

// The look of one state of a control.
struct GUIStyleState {
    Color textColor = Color(0.9f, 0.9f, 0.9f, 1);
    // Stretched over the control's rectangle; none: no background.
    const Texture* background = nullptr;
};

struct GUIStyle {
    GUIStyleState normal;   // at rest
    GUIStyleState focused;  // with the keyboard
    GUIStyleState active;   // while pressed
    RectOffset padding;     // the text's room inside the rectangle
    TextAnchor alignment = TextAnchor::UpperLeft;
    TextClipping clipping = TextClipping::Clip;
    int fontSize = 0;  // pixels; 0: the font's own size
    FontStyle fontStyle = FontStyle::Normal;
};

struct GUISettings {
    Color cursorColor = Color::white();
};

struct GUISkin {
    // The font of every control; none: DejaVu Sans at 13 pixels.
    std::shared_ptr<Font> font;
    GUISettings settings;
    GUIStyle textField;
};

}  // namespace Engine
