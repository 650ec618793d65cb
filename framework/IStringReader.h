#pragma once
// A character source with position, read one code point at a time. Line and column are 0-based;
// columns count UTF-16 code units so that positions match what other tools report for the file.
#include <optional>
#include <string>

namespace Tarq {

class IStringReader {
public:
    virtual ~IStringReader() = default;

    // The next character; U+0000 at the end, after which IsEof is true.
    virtual char32_t ReadNext() = 0;
    // Up to the next line break (LF, CR or CR LF, consumed, not returned); none when nothing was left.
    virtual std::optional<std::string> ReadLine() = 0;
    // The character last read (U+0000 before the first read and at the end).
    virtual char32_t CurrentChar() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool IsEof() const = 0;
    virtual int Line() const = 0;
    // Column of the character last read within its line; -1 before the first character of a line.
    virtual int LineOffset() const = 0;
};

}  // namespace Tarq
