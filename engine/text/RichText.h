#pragma once
// A text taken apart into characters for layout: every code point with its index in UTF-16 code
// units (the unit in which texts count characters), and, for rich text, the display tags b, i,
// size, color, material and quad with the style they give to the characters they enclose.
//
// Tags follow the rules by which the interface's tag scan marks them, so that what is measured
// and what is drawn agree: "<b>" and "<i>" exactly; "<size", "<color" and "<material" up to the
// next ">"; their closing tags exactly, and only when they close the innermost open tag;
// "<quad" up to the next "/>". A closing tag that does not match the innermost open one, and an
// opening tag never closed, are plain characters. The characters of a tag take no room; a quad
// is drawn in place of its first character ("<") as a square image.
//
// Values: size=N pixels; color=#RRGGBB, #RRGGBBAA, #RGB or #RGBA; material=N (the index of the
// material the enclosed characters are drawn with); quad attributes material=N, size=S
// (pixels), x, y, width, height (its rectangle in the material's texture, 0 to 1). A value that
// does not read leaves the style as it was (the tag still takes no room).
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/text/TextTypes.h"

namespace Engine {

struct QuadTag {
    int material = 0;
    float size = 0;  // 0: the size of the text around it
    Rect uv{0, 0, 1, 1};
};

struct TextItem {
    char32_t c = 0;
    int index = 0;  // UTF-16 index of the code point in the text
    int units = 1;  // UTF-16 units it takes (2 beyond the basic plane)
    bool tag = false;
    bool bold = false;
    bool italic = false;
    int size = 0;  // pixels; 0: the text's own size
    std::optional<Color> color;
    int material = 0;
    std::optional<QuadTag> quad;  // on the first character of a quad tag, which is then not a tag
    FontStyle style(FontStyle base) const { return Combine(bold || IsBold(base), italic || IsItalic(base)); }
};

class RichText {
public:
    // The characters of UTF-8 `text` (malformed bytes become U+FFFD), with its tags when `rich`.
    static std::vector<TextItem> Parse(std::string_view text, bool rich);
    // The number of UTF-16 units of UTF-8 `text`.
    static int Utf16Length(std::string_view text);
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace Engine
