/*
 * Hands out the text of a byte stream by character or by line and keeps the reading position and
 * end-of-text state beside it. The state lives in the object, so reads change what the const
 * accessors answer.
 */
#pragma once
// IStringReader over a UTF-8 text stream.
#include <istream>
#include <string>

#include "framework/IStringReader.h"

namespace Tarq {

class TextReaderWrapper : public IStringReader {
public:
    // A null stream is an argument error naming "reader".
    explicit TextReaderWrapper(std::istream* reader);

    char32_t ReadNext() override;
    std::optional<std::string> ReadLine() override;
    char32_t CurrentChar() const override { return _currentChar; }
    bool IsEmpty() const override { return _isEmpty; }
    bool IsEof() const override { return _eof; }
    int Line() const override { return _line; }
    int LineOffset() const override { return _lineOffset; }

private:
    bool Decode(char32_t& c);
    void StartCharacter();

    // Borrowed, not owned: the stream must outlive this object.
    std::istream* _reader;
    int _line = 0;
    int _lineOffset = -1;
    char32_t _currentChar = 0;
    bool _eof = false;
    bool _isEmpty = false;
    bool _detectedNextLine = false;
    bool _lastWide = false;
};

}  // namespace Tarq
