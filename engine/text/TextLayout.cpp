/*
 * Breaks parsed characters into lines and gives each a position, then answers cursor and
 * word-width questions from the result. Lay places and wraps the characters in one walk, then
 * measures and stacks the lines it found. The items match the text one to one, which CursorAt and
 * WidestWord rely on.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace Engine {
namespace {

// Places where a line may break. The no-break space U+00A0 is not among them.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A); }

}  // namespace

TextLayout TextLayout::Lay(std::vector<TextItem> text, const TextMeasurer& measurer, int size, FontStyle style,
                           float wrapWidth, float lineSpacing, int tabSize) {
    TextLayout layout;
    layout.text = std::move(text);
    const std::vector<TextItem>& t = layout.text;
    const size_t n = t.size();
    layout.items.resize(n);
    const int base = size > 0 ? size : measurer.defaultSize();
    auto sizeOf = [base](const TextItem& item) { return item.size > 0 ? item.size : base; };
    // Tags and line breaks take no room, and a quad is as wide as its size.
    auto advance = [&](const TextItem& item) -> float {
        if (item.tag || item.c == U'\n') return 0;
        if (item.quad) return item.quad->size > 0 ? item.quad->size : static_cast<float>(sizeOf(item));
        const FontStyle s = item.style(style);
        if (item.c == U'\t' && tabSize > 0) return static_cast<float>(tabSize) * measurer.Advance(U' ', sizeOf(item), s);
        return measurer.Advance(item.c, sizeOf(item), s);
    };

    struct Range {
        size_t first, end;
        bool wrapped;
    };
    // Its size is also the number of the line being filled.
    std::vector<Range> ranges;
    size_t lineFirst = 0, lastSpace = SIZE_MAX;
    float x = 0;
    auto endLine = [&](size_t end, bool wrapped) {
        ranges.push_back({lineFirst, end, wrapped});
        lineFirst = end;
        lastSpace = SIZE_MAX;
    };
    for (size_t i = 0; i < n; ++i) {
        const float a = advance(t[i]);
        // x > 0 lets a character wider than the whole width stand alone instead of breaking before
        // it forever. Spaces never cause a break; they hang over the edge.
        if (wrapWidth > 0 && a > 0 && x > 0 && !IsSpace(t[i].c) && x + a > wrapWidth) {
            // Break after the line's last space, or before this character.
            const size_t start = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
            endLine(start, true);
            x = 0;
            // Characters after the break were placed on the old line and move to the new one. With
            // width 50 and advances of 10, "abc def" breaks at "e": "d" moves from x 40 to 0 and
            // "e" lands at 10.
            for (size_t j = start; j < i; ++j) {
                layout.items[j].x = x;
                layout.items[j].line = static_cast<int>(ranges.size());
                x += layout.items[j].advance;
            }
        }
        layout.items[i] = {x, a, static_cast<int>(ranges.size())};
        x += a;
        if (IsSpace(t[i].c)) lastSpace = i;
        if (t[i].c == U'\n') {
            endLine(i + 1, false);
            x = 0;
        }
    }
    // Closes the last line even if empty, so there is always at least one; "a\n" has two.
    endLine(n, false);

    float top = 0;
    for (const Range& r : ranges) {
        Line line;
        line.first = r.first;
        line.end = r.end;
        size_t last = r.end;
        // A space that a wrap left at the line's end hangs past the width.
        if (r.wrapped)
            while (last > r.first && (IsSpace(t[last - 1].c) || layout.items[last - 1].advance == 0)) --last;
        line.width = last > r.first ? layout.items[last - 1].x + layout.items[last - 1].advance : 0;
        line.size = 0;
        for (size_t i = r.first; i < r.end; ++i)
            if (!t[i].tag) line.size = std::max(line.size, sizeOf(t[i]));
        // A line with no visible character still gets a height.
        if (line.size == 0) line.size = base;
        line.height = measurer.LineHeight(line.size);
        line.top = top;
        top += line.height * lineSpacing;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(line);
    }
    layout.height = layout.lines.back().top + layout.lines.back().height;
    return layout;
}

TextLayout::Cursor TextLayout::CursorAt(int index) const {
    // An index inside a surrogate pair finds the next character.
    auto it = std::lower_bound(text.begin(), text.end(), index, [](const TextItem& item, int i) { return item.index < i; });
    if (it != text.end()) {
        const Item& item = items[static_cast<size_t>(it - text.begin())];
        return {item.x, item.line};
    }
    if (text.empty()) return {0, 0};
    // After a final line break the cursor stands at the start of the empty last line.
    if (text.back().c == U'\n') return {0, static_cast<int>(lines.size()) - 1};
    return {items.back().x + items.back().advance, items.back().line};
}

// Sums advances rather than positions, so wrapping does not change the result, and a tag inside a
// word does not split it.
float TextLayout::WidestWord() const {
    float widest = 0, word = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsSpace(text[i].c) || text[i].c == U'\n') {
            word = 0;
            continue;
        }
        word += items[i].advance;
        widest = std::max(widest, word);
    }
    return widest;
}

}  // namespace Engine
