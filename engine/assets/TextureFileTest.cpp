/*
 * Checks the raw texture form in both directions: a compressed texture must come back unchanged,
 * and damaged bytes must be refused with the right reason. The refusals start from one good file
 * and spoil one thing at a time, so the message shows which check caught it.
 */
#include "engine/assets/TextureFile.h"

#include <gtest/gtest.h>

#include "engine/assets/testing/AssetFixtures.h"

using namespace Engine;

namespace {

// Overwrites four bytes in place, so the string must already reach past the offset.
void PutLE(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

TEST(TextureFileTest, RawTexturesKeepTheirFormatMipsAndSampler) {
    Texture2D dxt(8, 8, TextureFormat::DXT1, true);
    std::vector<uint8_t> blocks(dxt.GetRawTextureData().size());
    // The product wraps at 256, but steps of 7 repeat no value within 256 bytes, so a moved or
    // swapped block would show.
    for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(dxt.LoadRawTextureData(blocks));
    dxt.filterMode = FilterMode::Point;
    dxt.anisoLevel = 4;
    std::string error;
    auto back = TextureFile::Read(TextureFile::WriteRaw(dxt), error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->format(), TextureFormat::DXT1);
    EXPECT_EQ(back->mipmapCount(), dxt.mipmapCount());
    EXPECT_EQ(back->GetRawTextureData(), blocks);
    EXPECT_EQ(back->filterMode, FilterMode::Point);
    EXPECT_EQ(back->anisoLevel, 4);
}

TEST(TextureFileTest, RefusesHeadersThatDoNotMatchTheirPixels) {
    // Also keeps the log from echoing until the test ends.
    Testing::ErrorLines errors;
    // One level of 4 x 4 pixels at 4 bytes each: 64 bytes after the header, 88 in all.
    const std::string good = TextureFile::WriteRaw(Texture2D(4, 4, TextureFormat::RGBA32));
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        const char* reason;
    } cases[] = {
        // A header that claims a huge texture over a few bytes is refused before anything is made.
        {"a lying size", 4, 16384, "needs 262144 bytes of pixels, not 64"},
        {"no width", 4, 0, "a raw texture of 0 x 4 is refused"},
        {"too wide", 4, 40000, "a raw texture of 40000 x 4 is refused"},
        {"an unknown format", 12, 999, "a raw texture of unknown format 999"},
        {"a partial mip chain", 16, 2, "a raw texture has 2 mip levels"},
    };
    for (const auto& c : cases) {
        std::string bytes = good, error;
        PutLE(bytes, c.at, c.value);
        EXPECT_EQ(TextureFile::Read(bytes, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    // Twenty bytes keep the signature but end before the sampler fields.
    EXPECT_EQ(TextureFile::Read(good.substr(0, 20), error), nullptr);
    EXPECT_EQ(error, "a raw texture is cut short in its header");
    EXPECT_EQ(TextureFile::Read(good.substr(0, good.size() - 1), error), nullptr);
    EXPECT_NE(error.find("not 63"), std::string::npos) << error;
    std::string sampler = good;
    // Offset 22 is the wrap mode, which may be 0 or 1.
    sampler[22] = 7;
    EXPECT_EQ(TextureFile::Read(sampler, error), nullptr);
    EXPECT_EQ(error, "a raw texture's sampler fields are out of range");
    // Without the signature the bytes go to the image decoder, which words its own reason, so the
    // test asks just that there is one.
    EXPECT_EQ(TextureFile::Read("GIF89a....", error), nullptr);
    EXPECT_FALSE(error.empty());
}
