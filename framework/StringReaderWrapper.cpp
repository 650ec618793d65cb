/*
 * Decodes the whole UTF-8 text once, then walks the characters by index, one at a time or line by
 * line. Both ways of reading share the offset and the line counters, so calls to them can be
 * mixed.
 */
#include "framework/StringReaderWrapper.h"

#include "framework/StringHelper.h"

namespace Tarq {

StringReaderWrapper::StringReaderWrapper(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) _text.push_back(StringHelper::DecodeUtf8(text, i));
    _length = _text.size();
}

// The move to a new line waits for the next read, so a newline itself still reports the line it
// ends.
void StringReaderWrapper::StartCharacter() {
    if (_detectedNextLine) {
        _detectedNextLine = false;
        ++_line;
        _lineOffset = -1;
        _lastWide = false;
    }
}

char32_t StringReaderWrapper::ReadNext() {
    StartCharacter();
    // The offset stops at _length, so repeated reads at the end keep returning 0.
    if (_readerOffset < static_cast<long>(_length)) ++_readerOffset;
    if (_readerOffset >= static_cast<long>(_length)) return 0;
    _lineOffset += _lastWide ? 2 : 1;
    char32_t c = _text[_readerOffset];
    _lastWide = c > 0xFFFF;
    if (c == U'\n') _detectedNextLine = true;
    return c;
}

std::optional<std::string> StringReaderWrapper::ReadLine() {
    StartCharacter();
    if (_readerOffset + 1 >= static_cast<long>(_length)) {
        _readerOffset = static_cast<long>(_length);
        return std::nullopt;
    }
    std::string line;
    while (_readerOffset + 1 < static_cast<long>(_length)) {
        char32_t c = _text[++_readerOffset];
        _lineOffset += _lastWide ? 2 : 1;
        _lastWide = c > 0xFFFF;
        if (c == U'\n') {
            _detectedNextLine = true;
            break;
        }
        if (c == U'\r') {
            // CR LF counts as one ending; a lone CR ends the returned text but leaves the line
            // number alone.
            if (_readerOffset + 1 < static_cast<long>(_length) && _text[_readerOffset + 1] == U'\n') {
                ++_readerOffset;
                ++_lineOffset;
                _detectedNextLine = true;
            }
            break;
        }
        StringHelper::AppendUtf8(line, c);
    }
    return line;
}

char32_t StringReaderWrapper::CurrentChar() const {
    if (_readerOffset < 0 || _readerOffset >= static_cast<long>(_length)) return 0;
    return _text[_readerOffset];
}

}  // namespace Tarq
