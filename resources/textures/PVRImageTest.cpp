/*
 * PVR files are built in memory, read through the ReadLevel helper, and checked for format, byte
 * count, stream position or error text. Between them the tests cover the choice of mip level, the
 * mapping of pixel types, the refusal of damaged files, and the pixel values of uncompressed
 * images.
 */
#include "resources/textures/PVRImage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "resources/textures/testing/ReadLevel.h"
#include "resources/textures/tools/TextureFileWriter.h"

namespace Tarq::EngineRawLoader {
namespace {

namespace TF = TextureFiles;
using F = Engine::TextureFormat;

Testing::ReadResult<PVRImage> ReadLevel(const std::string& file, int texSize) {
    return Testing::ReadLevel<PVRImage>(file, texSize);
}

TEST(PVRImageTest, APvrtcFileReadsTheLevelForTheDesiredSize) {
    // 2048 pixels of PVRTC 4 bits per pixel at 512: skips 2097152 and 524288 bytes, reads 131072.
    std::string file = TF::PvrHeader(2048, 2048, 3, 25, 0, 0);
    // Each level is filled with its own letter, so finding only 'c' below proves that the third
    // level was read.
    for (int k = 0; k < 3; ++k) file.append(size_t(2048 >> k) * (2048 >> k) / 2, char('a' + k));
    auto r = ReadLevel(file, 512);
    ASSERT_TRUE(r.read) << r.image.error();
    EXPECT_EQ(r.image.ImageData().size(), 131072u);
    EXPECT_TRUE(std::all_of(r.image.ImageData().begin(), r.image.ImageData().end(), [](uint8_t b) { return b == 'c'; }));
    EXPECT_EQ(r.position, 52u + 2097152u + 524288u + 131072u);
    EXPECT_EQ(r.image.TexFormat(), F::PVRTC_RGB4);
    // The same levels behind a header with a nonzero alpha mask: substr(52) drops the old header,
    // and only the RGBA variant of the format should change.
    EXPECT_EQ(ReadLevel(TF::PvrHeader(2048, 2048, 3, 25, 0, 0xff) + file.substr(52), 512).image.TexFormat(), F::PVRTC_RGBA4);
}

TEST(PVRImageTest, PixelTypesNameTheirTextureFormats) {
    const struct {
        uint32_t type, alphaMask;
        F format;
        // This is 16 x 16 x bits per pixel / 8: 64 bytes at 2 bits, 768 at 24.
        size_t bytes;  // of a 16-pixel level
    } types[] = {{12, 0, F::PVRTC_RGB2, 64},   {24, 1, F::PVRTC_RGBA2, 64}, {13, 0, F::PVRTC_RGB4, 128},
                 {25, 1, F::PVRTC_RGBA4, 128}, {18, 0, F::RGBA32, 1024},    {21, 0, F::RGB24, 768},
                 {22, 0, F::Alpha8, 256},      {27, 0, F::Alpha8, 256},     {32, 0, F::DXT1, 128},
                 {36, 0, F::DXT5, 256},        {54, 0, F::ETC_RGB4, 128}};
    for (const auto& t : types) {
        // 1024 bytes suffice for the largest case, RGBA32; the smaller types must take only their
        // own share, which the size checks confirm.
        auto r = ReadLevel(TF::PvrHeader(16, 16, 1, t.type, 0, t.alphaMask) + std::string(1024, '\0'), 16);
        ASSERT_TRUE(r.read) << t.type << ": " << r.image.error();
        EXPECT_EQ(r.image.TexFormat(), t.format) << t.type;
        EXPECT_EQ(r.image.ImageData().size(), t.bytes) << t.type;
        EXPECT_EQ(r.image.ImageData().size(), Engine::TextureFormatInfo::Of(t.format).LevelBytes(16, 16));
    }
    // A type the reader does not know is refused, not sized at one bit a pixel.
    auto r = ReadLevel(TF::PvrHeader(16, 16, 1, 16, 0, 0) + std::string(1024, '\0'), 16);
    EXPECT_FALSE(r.parsed);
    EXPECT_NE(r.image.error().find("pixel type 16"), std::string::npos) << r.image.error();
}

TEST(PVRImageTest, ABadTagAShortHeaderOrShortDataIsRefused) {
    const std::string data(16 * 16 * 4, '\x7f');
    // The tag is one higher than PVRTag, so its first byte in the file is 'Q' in place of 'P'.
    auto r = ReadLevel(TF::PvrHeader(16, 16, 1, 18, 0, 0, 0x21525651u) + data, 16);
    EXPECT_FALSE(r.parsed);
    EXPECT_NE(r.image.error().find("PVR!"), std::string::npos);
    // 40 bytes hold ten of the thirteen header words, so the header read itself fails.
    EXPECT_FALSE(ReadLevel(TF::PvrHeader(16, 16, 1, 18, 0, 0).substr(0, 40), 16).parsed);
    // The level needs 16 x 16 x 4 = 1024 bytes and gets 1000; the header is valid, so the failure
    // must come from the level read and not from Parse.
    r = ReadLevel(TF::PvrHeader(16, 16, 1, 18, 0, 0) + data.substr(0, 1000), 16);
    EXPECT_TRUE(r.parsed);
    EXPECT_FALSE(r.read);
    // A side of 40000 must already be refused by the size check in Parse, before any level is
    // read.
    EXPECT_FALSE(ReadLevel(TF::PvrHeader(40000, 40000, 1, 18, 0, 0) + data, 16).parsed);
}

TEST(PVRImageTest, UncompressedFilesReadBackTheirPixels) {
    TF::Image image{4, 4, std::vector<uint8_t>(64)};
    for (int i = 0; i < 16; ++i) {
        image.rgba[i * 4 + 0] = uint8_t(i * 16);
        image.rgba[i * 4 + 1] = uint8_t(255 - i * 16);
        image.rgba[i * 4 + 2] = 77;
        image.rgba[i * 4 + 3] = uint8_t(i * 8);
    }
    for (bool alpha : {true, false}) {
        auto r = ReadLevel(TF::WritePvr(TF::MipChain(image), alpha), 4);
        ASSERT_TRUE(r.read) << r.image.error();
        Engine::Texture2D texture(4, 4, r.image.TexFormat(), false);
        ASSERT_TRUE(texture.LoadRawTextureData(r.image.ImageData()));
        // For pixel 9 the pattern gives red 9 x 16 = 144, green 255 - 144 = 111 and alpha 9 x 8 =
        // 72; a file written without alpha reads back as opaque, 255.
        const Engine::Color32 c = texture.GetPixels32()[9];
        EXPECT_EQ(c.r, 144);
        EXPECT_EQ(c.g, 111);
        EXPECT_EQ(c.b, 77);
        EXPECT_EQ(c.a, alpha ? 72 : 255);
    }
}

}  // namespace
}  // namespace Tarq::EngineRawLoader
