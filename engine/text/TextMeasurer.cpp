/*
 * Forwards each measurement to the font and converts the answer to float, so the font held here
 * must not be null.
 */
#include "engine/text/TextMeasurer.h"

#include "engine/text/Font.h"

namespace Engine {

int FontMeasurer::defaultSize() const { return _font->fontSize(); }
float FontMeasurer::Advance(char32_t c, int size, FontStyle style) const { return static_cast<float>(_font->Advance(c, size, style)); }
float FontMeasurer::LineHeight(int size) const { return static_cast<float>(_font->LineHeight(size)); }

}  // namespace Engine
