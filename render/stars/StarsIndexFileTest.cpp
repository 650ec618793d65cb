// The star index file: entries of four bytes, packed layer and quad, and the refusal of any
// value that names no drawn star.
#include "render/stars/StarsIndexFile.h"

#include <gtest/gtest.h>

#include "render/stars/StarQuad.h"

namespace Tarq::Sky::Stars {
namespace {

// Writes each value low byte first, whatever the host's byte order. The cast to unsigned keeps the
// shift well defined for negatives, so -1 becomes four 0xff bytes. The tail goes on raw, which
// lets a test end the file in the middle of an entry.
std::string Bytes(const std::vector<int32_t>& values, const std::string& tail = {}) {
    std::string b;
    for (int32_t v : values)
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xff));
    return b + tail;
}

// Stars per layer. A quad is valid while it is below its layer's count, so layer 3 takes quads 0
// to 5.
const std::vector<int> Counts{3, 2, 2, 6};

TEST(StarsIndexFileTest, TenBytesGiveTwoEntriesAndTheTrailingBytesAreIgnored) {
    const auto file = StarsIndexFile::Parse(Bytes({PackLocation(0, 2), PackLocation(3, 5)}, "\x7f\x7f"), Counts);
    ASSERT_TRUE(file.error.empty()) << file.error;
    ASSERT_EQ(file.bufferMap.size(), 2u);
    EXPECT_EQ(file.bufferMap[1], 3 * 16384 + 5);
    // Layer 3, quad 5 is star 1; quad 2 of layer 0 is star 0.
    EXPECT_EQ(file.indexMap[3 * 16384 + 5], 1);
    EXPECT_EQ(file.indexMap[2], 0);
    // 147456 is 9 * 16384: the reverse map has its full size however few entries the file holds.
    EXPECT_EQ(file.indexMap.size(), 147456u);
}

TEST(StarsIndexFileTest, TheLaterOfTwoEntriesAtOneLocationWins) {
    const auto file = StarsIndexFile::Parse(Bytes({PackLocation(1, 1), PackLocation(1, 1)}), Counts);
    // A star's id is its entry's position, so the second entry, id 1, replaces id 0 in the reverse
    // map.
    EXPECT_EQ(file.indexMap[PackLocation(1, 1)], 1);
}

TEST(StarsIndexFileTest, AValueThatNamesNoDrawnStarRefusesTheWholeFile) {
    struct Case {
        const char* what;
        int32_t value;
    };
    for (const Case& c : {Case{"a layer past the four drawn", PackLocation(4, 0)},
                          Case{"layer 9, past the reverse map", PackLocation(9, 0)},
                          Case{"the quad at the layer's star count", PackLocation(3, 6)},
                          Case{"a quad past a small layer", PackLocation(1, 2)},
                          Case{"a negative value", -1},
                          Case{"bits above the layer's", (1 << 22) | 5}}) {
        // The bad value sits between two good ones. The error must therefore name entry 1, and
        // both maps must come back empty although entry 0 was valid.
        const auto file = StarsIndexFile::Parse(Bytes({PackLocation(0, 0), c.value, PackLocation(0, 1)}), Counts);
        EXPECT_FALSE(file.error.empty()) << c.what;
        EXPECT_NE(file.error.find("entry 1"), std::string::npos) << file.error;
        EXPECT_TRUE(file.bufferMap.empty()) << c.what;
        EXPECT_TRUE(file.indexMap.empty()) << c.what;
    }
    // The last quad of every layer is a star.
    EXPECT_TRUE(StarsIndexFile::Parse(Bytes({PackLocation(0, 2), PackLocation(1, 1), PackLocation(2, 1), PackLocation(3, 5)}),
                                      Counts)
                    .error.empty());
}

}  // namespace
}  // namespace Tarq::Sky::Stars
