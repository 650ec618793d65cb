#pragma once
// Outside text (a header value from a server, a link from another application) written into the
// log and the crash reports: bounded, so that a megabyte of it cannot flood either, and escaped,
// so that it cannot forge lines or break the files that hold them.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class LogText {
public:
    static constexpr size_t MaxBytes = 200;
    static constexpr size_t MaxHexBytes = 64;

    // At most maxBytes bytes of the text, cut at a character boundary and followed by
    // "...(N bytes)" with the whole length when cut; control characters, DEL, backslashes and
    // bytes that are not UTF-8 written as \n, \r, \t, \\ or \xNN. Other UTF-8 stays as it is.
    static std::string Excerpt(std::string_view text, size_t maxBytes = MaxBytes);
    // The first maxBytes bytes as upper-case hexadecimal pairs joined by "-", followed by "-..."
    // when there are more.
    static std::string HexExcerpt(std::string_view bytes, size_t maxBytes = MaxHexBytes);
};

}  // namespace Engine
