#include "resources/textures/DDSImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/render/Texture2D.h"
#include "framework/TestSupport.h"
#include "resources/textures/testing/ReadLevel.h"
#include "resources/textures/tools/TextureFileWriter.h"

namespace Tarq::EngineRawLoader {
namespace {

namespace TF = TextureFiles;

// A DXT file of the given width whose level k holds only the byte k (level sizes as the blocks
// need), so that the bytes read tell which level was read.
std::string NumberedLevels(uint32_t width, uint32_t fourcc, uint32_t blockBytes) {
    uint32_t levels = 0;
    for (uint32_t w = width; w >= 1; w /= 2) ++levels;
    std::string file = TF::DdsHeader(width, width, levels, fourcc);
    uint32_t k = 0;
    for (uint32_t w = width; w >= 1; w /= 2, ++k) file.append(size_t(blockBytes) * ((w + 3) / 4) * ((w + 3) / 4), char(k));
    return file;
}

Testing::ReadResult<DDSImage> ReadLevel(const std::string& file, int texSize) {
    return Testing::ReadLevel<DDSImage>(file, texSize);
}

bool All(const std::vector<uint8_t>& bytes, uint8_t value) {
    return !bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [&](uint8_t b) { return b == value; });
}

TEST(DDSImageTest, TheLevelNotWiderThanTheDesiredSizeIsReadAndTheLargerOnesSkipped) {
    // 4096 pixels of DXT1 at 1024: skips 8388608 and 2097152 bytes and reads the third level.
    auto r = ReadLevel(NumberedLevels(4096, DDSImage::FOURCC_DXT1, 8), 1024);
    ASSERT_TRUE(r.read) << r.image.error();
    EXPECT_EQ(r.image.ImageData().size(), 524288u);
    EXPECT_TRUE(All(r.image.ImageData(), 2));
    EXPECT_EQ(r.position, 128u + 8388608u + 2097152u + 524288u);
    EXPECT_EQ(r.image.TexFormat(), Engine::TextureFormat::DXT1);
    EXPECT_EQ(r.image.Width(), 4096);
    EXPECT_EQ(r.image.LevelWidth(), 1024);

    // 2048 pixels of DXT5 at 4096: the top level; a size between two levels takes the smaller.
    const std::string dxt5 = NumberedLevels(2048, DDSImage::FOURCC_DXT5, 16);
    r = ReadLevel(dxt5, 4096);
    ASSERT_TRUE(r.read);
    EXPECT_EQ(r.image.ImageData().size(), 4194304u);
    EXPECT_TRUE(All(r.image.ImageData(), 0));
    EXPECT_EQ(r.image.TexFormat(), Engine::TextureFormat::DXT5);
    r = ReadLevel(dxt5, 1000);
    EXPECT_TRUE(All(r.image.ImageData(), 2));
    EXPECT_EQ(r.image.LevelWidth(), 512);

    // A 3-pixel level still takes a whole block.
    r = ReadLevel(NumberedLevels(3, DDSImage::FOURCC_DXT1, 8), 4);
    ASSERT_TRUE(r.read);
    EXPECT_EQ(r.image.ImageData().size(), 8u);
}

TEST(DDSImageTest, EachDxtFormatReadsBackItsColours) {
    // Four flat quadrants: every block is one colour, which DXT keeps within its 5:6:5 steps.
    TF::Image image{8, 8, std::vector<uint8_t>(8 * 8 * 4)};
    const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {255, 255, 255, 0}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) std::copy_n(colours[(y / 4) * 2 + x / 4], 4, &image.rgba[(y * 8 + x) * 4]);
    const struct {
        TF::DxtKind kind;
        Engine::TextureFormat format;
        bool alpha;
    } kinds[] = {{TF::DxtKind::DXT1, Engine::TextureFormat::DXT1, false},
                 {TF::DxtKind::DXT3, Engine::TextureFormat::DXT3, true},
                 {TF::DxtKind::DXT5, Engine::TextureFormat::DXT5, true}};
    for (const auto& k : kinds) {
        auto r = ReadLevel(TF::WriteDds(TF::MipChain(image), k.kind), 8);
        ASSERT_TRUE(r.read) << r.image.error();
        ASSERT_EQ(r.image.TexFormat(), k.format);  // DXT3 data is DXT3, not RGBA32
        Engine::Texture2D texture(8, 8, r.image.TexFormat(), false);
        ASSERT_TRUE(texture.LoadRawTextureData(r.image.ImageData()));
        const Engine::Color bottomLeft = texture.GetPixel(1, 1), bottomRight = texture.GetPixel(6, 1);
        const Engine::Color topLeft = texture.GetPixel(1, 6);
        EXPECT_GT(bottomLeft.r, 0.95f);
        EXPECT_LT(bottomLeft.g, 0.05f);
        EXPECT_GT(bottomRight.g, 0.95f);
        EXPECT_GT(topLeft.b, 0.95f);
        if (k.alpha) {
            EXPECT_NEAR(topLeft.a, 0.5f, 0.07f);
        }
    }
}

TEST(DDSImageTest, FilesThatAreNoDxtDdsAreRefusedWithTheReason) {
    Tarq::Testing::LogCapture log;
    const std::string good = NumberedLevels(16, DDSImage::FOURCC_DXT1, 8);
    std::string noFourCC = TF::DdsHeader(16, 16, 5, DDSImage::FOURCC_DXT1, 0x40) + good.substr(128);
    auto r = ReadLevel(noFourCC, 16);
    EXPECT_FALSE(r.parsed);
    EXPECT_TRUE(log.HasError("PixelFormat: UNKNOWN"));
    EXPECT_FALSE(ReadLevel(TF::DdsHeader(16, 16, 5, DDSImage::FOURCC_ATI2) + good.substr(128), 16).parsed);

    std::string badMagic = good;
    badMagic[3] = 'X';
    r = ReadLevel(badMagic, 16);
    EXPECT_FALSE(r.parsed);
    EXPECT_EQ(r.image.Width(), 0);
    std::string badSize = good;
    badSize[4] = 100;
    EXPECT_FALSE(ReadLevel(badSize, 16).parsed);
    EXPECT_FALSE(ReadLevel(good.substr(0, 100), 16).parsed);  // cut inside the header
}

TEST(DDSImageTest, SizesAreCheckedAgainstTheFileBeforeAnythingIsSkippedOrAllocated) {
    const std::string good = NumberedLevels(256, DDSImage::FOURCC_DXT1, 8);
    // Cut inside the top level: reading it fails, skipping past it to a smaller one too.
    const std::string cut = good.substr(0, 128 + 20000);
    auto r = ReadLevel(cut, 256);
    EXPECT_TRUE(r.parsed);
    EXPECT_FALSE(r.read);
    EXPECT_TRUE(r.image.ImageData().empty());
    EXPECT_NE(r.image.error().find("too short"), std::string::npos) << r.image.error();
    EXPECT_FALSE(ReadLevel(cut, 64).read);
    EXPECT_TRUE(ReadLevel(cut, 4).parsed);

    // A header that claims a huge texture on a small file.
    r = ReadLevel(TF::DdsHeader(32768, 32768, 1, DDSImage::FOURCC_DXT5) + good.substr(128), 32768);
    EXPECT_TRUE(r.parsed);
    EXPECT_FALSE(r.read);
    EXPECT_FALSE(ReadLevel(TF::DdsHeader(0xffffffffu, 0xffffffffu, 1, DDSImage::FOURCC_DXT1) + good.substr(128), 16).parsed);
    EXPECT_FALSE(ReadLevel(TF::DdsHeader(0, 16, 1, DDSImage::FOURCC_DXT1) + good.substr(128), 16).parsed);
}

TEST(DDSImageTest, TheWholeTopLevelFollowsTheLinearSize) {
    const std::string file = NumberedLevels(64, DDSImage::FOURCC_DXT5, 16);
    std::istringstream in(file);
    BinaryReader reader(in, 0, file.size());
    DDSImage image;
    ASSERT_TRUE(image.Parse(reader));
    auto top = image.ReadData(reader, image.header);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->size(), 64u * 64u);  // sizeorpitch of the header
    EXPECT_TRUE(All(*top, 0));
}

}  // namespace
}  // namespace Tarq::EngineRawLoader
