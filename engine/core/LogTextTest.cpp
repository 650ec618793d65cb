/*
 * Checks both excerpts against exact strings: a table of inputs with their limits for the escaped
 * form, single cases for the hexadecimal one.
 */
#include "engine/core/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

TEST(LogTextTest, ExcerptIsEscapedAndBounded) {
    struct Case {
        std::string text;
        size_t limit;
        std::string excerpt;
    } cases[] = {
        {"plain text", 200, "plain text"},
        {"a\r\nForged: line\t\\", 200, "a\\r\\nForged: line\\t\\\\"},
        {std::string("nul\0del\x7F", 8), 200, "nul\\x00del\\x7F"},
        {"caf\xC3\xA9 \xF0\x9F\x9B\xB0", 200, "caf\xC3\xA9 \xF0\x9F\x9B\xB0"},  // UTF-8 stays
        {"caf\xC3", 200, "caf\\xC3"},                                           // a cut sequence
        {"\xC0\xAF \xED\xA0\x80", 200, "\\xC0\\xAF \\xED\\xA0\\x80"},           // overlong, surrogate
        {std::string(1000, 'x'), 10, std::string(10, 'x') + "...(1000 bytes)"},
        {"abc\xC3\xA9", 4, "abc...(5 bytes)"},                                  // never half a character
    };
    for (const auto& c : cases) EXPECT_EQ(LogText::Excerpt(c.text, c.limit), c.excerpt) << c.text;
    // The worst case is four output bytes (\xNN) for each input byte, plus the tail. Here 200
    // newlines give 400 characters and "...(1048576 bytes)" adds 18, within 820.
    EXPECT_LE(LogText::Excerpt(std::string(1 << 20, '\n')).size(), 4 * LogText::MaxBytes + 20);
}

TEST(LogTextTest, HexExcerptIsBounded) {
    // The explicit length keeps the leading null, at which a plain literal would end.
    EXPECT_EQ(LogText::HexExcerpt(std::string("\0\x01\xFF", 3)), "00-01-FF");
    EXPECT_EQ(LogText::HexExcerpt("abcd", 2), "61-62-...");
    EXPECT_EQ(LogText::HexExcerpt(""), "");
}

}  // namespace
}  // namespace Engine
