/*
 * Checks the line walker through Walk, which collects the number and words of each line handed to
 * the callback and can stop at a chosen line.
 */
#include "engine/platform/RecordLines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

struct Line {
    int number;
    std::string fields;
    bool operator==(const Line&) const = default;
};

// The lines take is called for, with the rest of each line's stream.
std::vector<Line> Walk(const std::string& text, int stopAt = 0, bool* whole = nullptr) {
    std::istringstream in(text);
    std::vector<Line> lines;
    const bool all = ForEachRecordLine(in, [&](int number, std::istream& fields) {
        // Joining the words with "|" makes the expected text independent of the spacing in the
        // input.
        std::string rest, word;
        while (fields >> word) rest += (rest.empty() ? "" : "|") + word;
        lines.push_back({number, rest});
        // Numbers start at 1, so the default stopAt of 0 lets the walk run to the end.
        return number != stopAt;
    });
    if (whole) *whole = all;
    return lines;
}

TEST(RecordLinesTest, CommentsAndEmptyLinesArePassedOverAndEveryLineIsCounted) {
    struct Case {
        std::string text;
        std::vector<Line> lines;
    } cases[] = {
        {"", {}},
        {"a b", {{1, "a|b"}}},
        {"# only a comment\n\n \t \na 1 # and a note\n#\nb", {{4, "a|1"}, {6, "b"}}},
        {"  x#y\n\r\nz\n", {{1, "x"}, {3, "z"}}},
        {"   # indented comment\n\n\nlast\n", {{4, "last"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool whole = false;
        EXPECT_EQ(Walk(c.text, 0, &whole), c.lines);
        EXPECT_TRUE(whole);
    }
}

TEST(RecordLinesTest, AFalseFromTheCallEndsTheWalk) {
    // Starts as the opposite of the expected value, so the check proves that Walk wrote it.
    bool whole = true;
    EXPECT_EQ(Walk("a\n\nb\nc\n", 3, &whole), (std::vector<Line>{{1, "a"}, {3, "b"}}));
    EXPECT_FALSE(whole);
}

}  // namespace
}  // namespace Engine
