#pragma once
// The text measurer: settings of how a text is laid out (measurer, size, style, alignment in its
// box, fixed width and height, word wrap, rich text) and the measurements taken with them.
// Positions are pixels with y downward from the box's top; character indices count UTF-16 units.
//
// A box's width wraps the text when word wrap is on: the fixed width when set, else the
// rectangle's width (cursor positions) or the width asked (CalcHeight); CalcSize wraps only at a
// fixed width. Rich-text tags take no room when rich text is on (see RichText). A text's height
// is the sum of its lines' heights (a line is as tall as the largest size on it; an empty text
// is one line tall). Main thread; the last layout is kept, so asking many cursor positions of one
// text lays it out once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMeasurer.h"

namespace Engine {

class TextStyle {
public:
    std::shared_ptr<TextMeasurer> measurer;  // none: every measure is 0
    int fontSize = 0;                        // pixels; 0: the measurer's own size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float fixedWidth = 0;   // 0: none
    float fixedHeight = 0;  // 0: none
    bool wordWrap = false;
    bool richText = false;

    // The measurer's line height at the style's size.
    float lineHeight() const;
    // Width (the fixed width when set, else the widest line) and height (the fixed height when
    // set, else the text's).
    Vector2 CalcSize(std::string_view text) const;
    // The text's height at `width` (wrapped there with word wrap).
    float CalcHeight(std::string_view text, float width) const;
    // The narrowest the text can wrap to (its widest word, with word wrap) and its width unwrapped.
    void CalcMinMaxWidth(std::string_view text, float& minWidth, float& maxWidth) const;
    // Where the cursor stands before the character at `index` (clamped to the text) of the text
    // laid out in `position`: the top of its line, x after the characters before it.
    Vector2 GetCursorPixelPosition(const Rect& position, std::string_view text, int index) const;

private:
    const TextLayout* Layout(std::string_view text, float wrapWidth) const;
    struct Cached {
        std::string text;
        float wrap;
        const TextMeasurer* measurer;
        int fontSize;
        FontStyle fontStyle;
        bool richText;
        TextLayout layout;
    };
    mutable std::optional<Cached> _cache;
};

}  // namespace Engine
