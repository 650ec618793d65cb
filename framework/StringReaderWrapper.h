/*
 * Declares a reader that owns its decoded characters and tracks line and column.
 */
#pragma once
// IStringReader over a UTF-8 string.
#include <string>
#include <string_view>

#include "framework/IStringReader.h"

namespace Tarq {

class StringReaderWrapper : public IStringReader {
public:
    explicit StringReaderWrapper(std::string_view text);

    char32_t ReadNext() override;
    std::optional<std::string> ReadLine() override;
    char32_t CurrentChar() const override;
    bool IsEmpty() const override { return _length == 0; }
    bool IsEof() const override { return _readerOffset >= static_cast<long>(_length); }
    int Line() const override { return _line; }
    int LineOffset() const override { return _lineOffset; }

private:
    void StartCharacter();

    std::u32string _text;
    int _line = 0;
    // Starts at -1 so that the first character of a line lands on 0.
    int _lineOffset = -1;
    size_t _length = 0;
    bool _detectedNextLine = false;
    long _readerOffset = -1;  // index of the character last read
    // A character above U+FFFF takes two columns: one at column 0 puts its successor at 2.
    bool _lastWide = false;
};

}  // namespace Tarq
