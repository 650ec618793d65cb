#pragma once
// Lines and pen positions of a text's characters, shared by the text measurer and the text mesh.
// Lines end at line feeds (which belong to the line they end) and, with a wrap width, where a
// character that is not white space would cross it: after the last white space of the line when
// there is one (that space hangs past the width and is not counted in the line's width), else
// before the character (a word longer than the line is broken). A line's first visible character
// is never moved on. Tag characters take no room; a quad takes the room of its square; a tab
// takes `tabSize` spaces when that is set. Line tops are `lineSpacing` line heights apart.
#include <vector>

#include "engine/text/RichText.h"
#include "engine/text/TextMeasurer.h"

namespace Engine {

struct TextLayout {
    struct Item {
        float x = 0;  // pen position before the character, from the line's start
        float advance = 0;
        int line = 0;
    };
    struct Line {
        size_t first = 0, end = 0;  // items [first, end)
        float width = 0;
        float top = 0;  // from the text's top, downward
        float height = 0;
        int size = 0;  // the largest pixel size on the line
    };
    std::vector<TextItem> text;
    std::vector<Item> items;  // one per character of `text`
    std::vector<Line> lines;  // at least one
    float width = 0;
    float height = 0;

    static TextLayout Lay(std::vector<TextItem> text, const TextMeasurer& measurer, int size, FontStyle style,
                          float wrapWidth = 0, float lineSpacing = 1, int tabSize = 0);

    // The pen position before the character at UTF-16 `index` (past the end: after the last
    // character), x from the line's start, and its line.
    struct Cursor {
        float x = 0;
        int line = 0;
    };
    Cursor CursorAt(int index) const;
    // The widest word, the narrowest a wrapped text can be.
    float WidestWord() const;
};

}  // namespace Engine
