/*
 * Reads characters and lines from a byte stream, decoding UTF-8 as it goes instead of loading the
 * text first. Both kinds of read go through the same decoder and share the position and
 * end-of-input state.
 */
#include "framework/TextReaderWrapper.h"

#include <stdexcept>

#include "framework/StringHelper.h"

namespace Tarq {

TextReaderWrapper::TextReaderWrapper(std::istream* reader) : _reader(reader) {
    if (reader == nullptr) throw std::invalid_argument("reader");
    // Peeking leaves the first byte in the stream for the first read.
    _isEmpty = reader->peek() == std::char_traits<char>::eof();
}

bool TextReaderWrapper::Decode(char32_t& c) {
    int first = _reader->get();
    if (first == std::char_traits<char>::eof()) return false;
    unsigned char b = static_cast<unsigned char>(first);
    // The high bits of the lead byte give the number of bytes to follow: 0xC3 announces one, 0xE2
    // two. A stray continuation byte gives -1 and is read as U+FFFD.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra <= 0) {
        c = extra == 0 ? b : 0xFFFD;
        return true;
    }
    // Collect the sequence and let the shared decoder judge it.
    std::string bytes(1, static_cast<char>(b));
    for (int k = 0; k < extra; ++k) {
        int next = _reader->peek();
        // A byte that does not continue the sequence stays in the stream and starts the next
        // character.
        if (next == std::char_traits<char>::eof() || (next & 0xC0) != 0x80) break;
        bytes.push_back(static_cast<char>(_reader->get()));
    }
    size_t i = 0;
    c = StringHelper::DecodeUtf8(bytes, i);
    return true;
}

void TextReaderWrapper::StartCharacter() {
    if (_detectedNextLine) {
        _detectedNextLine = false;
        ++_line;
        _lineOffset = -1;
        _lastWide = false;
    }
}

char32_t TextReaderWrapper::ReadNext() {
    StartCharacter();
    char32_t c = 0;
    if (_eof || !Decode(c)) {
        // Once set, later reads return at once without touching the stream.
        _eof = true;
        _currentChar = 0;
        return 0;
    }
    _lineOffset += _lastWide ? 2 : 1;
    _lastWide = c > 0xFFFF;
    _currentChar = c;
    if (c == U'\n') _detectedNextLine = true;
    return c;
}

std::optional<std::string> TextReaderWrapper::ReadLine() {
    StartCharacter();
    char32_t c = 0;
    if (_eof || !Decode(c)) {
        _eof = true;
        _currentChar = 0;
        return std::nullopt;
    }
    std::string line;
    while (true) {
        _lineOffset += _lastWide ? 2 : 1;
        _lastWide = c > 0xFFFF;
        _currentChar = c;
        if (c == U'\n') {
            _detectedNextLine = true;
            break;
        }
        if (c == U'\r') {
            if (_reader->peek() == '\n') {
                _reader->get();
                ++_lineOffset;
                _currentChar = U'\n';
            }
            // A text stream also takes a lone CR as the end of a line.
            _detectedNextLine = true;
            break;
        }
        StringHelper::AppendUtf8(line, c);
        if (!Decode(c)) {
            // The last line needs no line ending: its text is still returned, and the next call
            // gives nullopt.
            _eof = true;
            _currentChar = 0;
            break;
        }
    }
    return line;
}

}  // namespace Tarq
