#pragma once
// The glyph metrics that text layout measures with: how far each character moves the pen and
// how tall a line is, at a pixel size. FontMeasurer answers with a font's FreeType metrics;
// FixedAdvanceMeasurer with one advance for every character (tests, where exact numbers matter).
#include <memory>

#include "engine/text/TextTypes.h"

namespace Engine {

class Font;

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The size (pixels) of a text that asks for none.
    virtual int defaultSize() const = 0;
    // Pixels the pen moves past `c`; 0 for a character without a glyph.
    virtual float Advance(char32_t c, int size, FontStyle style) const = 0;
    // Pixels from the top of one line to the top of the next.
    virtual float LineHeight(int size) const = 0;
};

class FontMeasurer : public TextMeasurer {
public:
    explicit FontMeasurer(std::shared_ptr<Font> font) : _font(std::move(font)) {}
    const std::shared_ptr<Font>& font() const { return _font; }
    int defaultSize() const override;
    float Advance(char32_t c, int size, FontStyle style) const override;
    float LineHeight(int size) const override;

private:
    std::shared_ptr<Font> _font;
};

class FixedAdvanceMeasurer : public TextMeasurer {
public:
    // Every character takes `advance` pixels and every line `lineHeight` at `referenceSize`;
    // other sizes scale both in proportion. A reference size of 0 makes every size alike.
    FixedAdvanceMeasurer(float advance, float lineHeight, int referenceSize = 0)
        : _advance(advance), _lineHeight(lineHeight), _reference(referenceSize) {}
    int defaultSize() const override { return _reference > 0 ? _reference : 16; }
    float Advance(char32_t c, int size, FontStyle style) const override { return _advance * Scale(size); }
    float LineHeight(int size) const override { return _lineHeight * Scale(size); }

private:
    float Scale(int size) const { return _reference > 0 && size > 0 ? static_cast<float>(size) / _reference : 1.0f; }
    float _advance, _lineHeight;
    int _reference;
};

}  // namespace Engine
