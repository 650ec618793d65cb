/*
 * Measures text by laying it out and reading numbers off the result. Every measure that takes a
 * text goes through Layout, which keeps only the latest layout, so the pointer it returns holds
 * until a call with other inputs replaces it.
 */
#include "engine/text/TextStyle.h"

#include <algorithm>

namespace Engine {

const TextLayout* TextStyle::Layout(std::string_view text, float wrapWidth) const {
    if (!measurer) return nullptr;
    // Zero means unwrapped. With word wrap off every width becomes 0, so calls that differ only in
    // width share the cached layout.
    const float wrap = wordWrap ? std::max(wrapWidth, 0.0f) : 0.0f;
    // Alignment and the fixed sizes are not compared, since they are applied outside the layout or
    // arrive through the wrap width.
    if (_cache && _cache->text == text && _cache->wrap == wrap && _cache->measurer == measurer.get() &&
        _cache->fontSize == fontSize && _cache->fontStyle == fontStyle && _cache->richText == richText)
        return &_cache->layout;
    _cache = Cached{std::string(text), wrap, measurer.get(), fontSize, fontStyle, richText,
                    TextLayout::Lay(RichText::Parse(text, richText), *measurer, fontSize, fontStyle, wrap)};
    return &_cache->layout;
}

float TextStyle::lineHeight() const {
    if (!measurer) return 0;
    return measurer->LineHeight(fontSize > 0 ? fontSize : measurer->defaultSize());
}

Vector2 TextStyle::CalcSize(std::string_view text) const {
    const TextLayout* layout = Layout(text, fixedWidth);
    if (!layout) return {};
    return {fixedWidth > 0 ? fixedWidth : layout->width, fixedHeight > 0 ? fixedHeight : layout->height};
}

float TextStyle::CalcHeight(std::string_view text, float width) const {
    const TextLayout* layout = Layout(text, fixedWidth > 0 ? fixedWidth : width);
    return layout ? layout->height : 0;
}

void TextStyle::CalcMinMaxWidth(std::string_view text, float& minWidth, float& maxWidth) const {
    // Laid out unwrapped, so the width is that of the longest line between line feeds.
    const TextLayout* layout = Layout(text, 0);
    if (!layout) {
        minWidth = maxWidth = 0;
        return;
    }
    maxWidth = layout->width;
    minWidth = wordWrap ? layout->WidestWord() : maxWidth;
}

Vector2 TextStyle::GetCursorPixelPosition(const Rect& position, std::string_view text, int index) const {
    const TextLayout* layout = Layout(text, fixedWidth > 0 ? fixedWidth : position.width);
    if (!layout) return {position.x, position.y};
    const TextLayout::Cursor cursor = layout->CursorAt(std::max(index, 0));
    const TextLayout::Line& line = layout->lines[static_cast<size_t>(cursor.line)];
    const float left = (position.width - line.width) * HorizontalShare(alignment);
    const float top = (position.height - layout->height) * VerticalShare(alignment);
    return {position.x + left + cursor.x, position.y + top + line.top};
}

}  // namespace Engine
