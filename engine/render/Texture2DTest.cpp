/*
 * Writes known pixels into small textures, draws them on the GPU and checks that drawn texels, CPU
 * reads and raw bytes agree. Draws at full size go through Drawn, which renders a texture into a
 * float target of the same size, and Within then compares colours under a tolerance fitted to what
 * the format can hold. Coordinates count from the bottom left for textures, targets and test
 * pictures alike. The graphics device is reached through static calls shared by the tests, so an
 * upload override set for a format has to be taken back before the next test relies on the
 * device's own answer.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCompression.h"

using namespace Engine;

namespace {

// The tolerance is absolute, inclusive and applied to each channel by itself, alpha included. A
// NaN channel makes its comparison false, so it counts as a mismatch.
bool Within(Color a, Color b, float tol) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
           std::fabs(a.a - b.a) <= tol;
}

// Used in failure messages; std::to_string prints six decimals, enough to tell neighbouring 8-bit
// steps (about 0.0039) apart.
std::string Text(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// The texture drawn by the GPU over a float target of its size, texel for texel.
RenderTexture Drawn(Texture2D& t) {
    // Point sampling makes each target pixel read one texel; blending with neighbours would blur
    // the comparison at colour edges. The setting stays on the caller's texture afterwards.
    t.filterMode = FilterMode::Point;
    // A float target keeps the sampled value unrounded, so 16-bit and float formats are compared
    // more finely than an 8-bit target would allow.
    RenderTexture target(t.width(), t.height(), RenderTextureFormat::ARGBFloat);
    Graphics::Blit(t, &target);
    return target;
}

// Four quadrants of flat colour (whole 4 x 4 blocks), rows bottom up, RGBA bytes.
std::vector<uint8_t> Quadrants(int size, const Color32 (&c)[4]) {
    std::vector<uint8_t> px;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Bit 1 of the index picks the upper half and bit 0 the right half: with size 16,
            // pixel (13, 2) gives 0 + 1, so c[1], and (2, 13) gives 2 + 0, so c[2].
            Color32 q = c[(y >= size / 2 ? 2 : 0) + (x >= size / 2 ? 1 : 0)];
            px.insert(px.end(), {q.r, q.g, q.b, q.a});
        }
    return px;
}

class Texture2DTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so without a device a test stops
    // here and not in its first draw.
    void SetUp() override { ASSERT_TRUE(GraphicsDevice::Available()); }
};

TEST_F(Texture2DTest, PlainFormatsReadBackFromTheGpuAsTheyHoldThem) {
    const Color colors[4] = {Color(1, 0, 0, 1), Color(0.2f, 0.6f, 1, 0.4f), Color(0.5f, 0.5f, 0.5f, 0), Color(0, 0.3f, 0.8f, 1)};
    for (TextureFormat f : {TextureFormat::RGBA32, TextureFormat::RGB24, TextureFormat::ARGB32, TextureFormat::BGRA32,
                            TextureFormat::Alpha8, TextureFormat::R8, TextureFormat::Luminance8, TextureFormat::RGB565,
                            TextureFormat::RGBA4444, TextureFormat::ARGB4444, TextureFormat::R16, TextureFormat::RHalf,
                            TextureFormat::RGHalf, TextureFormat::RGBAHalf, TextureFormat::RFloat, TextureFormat::RGFloat,
                            TextureFormat::RGBAFloat}) {
        // A row of two texels is 6 bytes in RGB24 and 2 in R8, so an upload that took rows as
        // padded to four bytes, OpenGL's default, would get the second row wrong.
        Texture2D t(2, 2, f);
        for (int i = 0; i < 4; ++i) t.SetPixel(i % 2, i / 2, colors[i]);
        t.Apply();
        RenderTexture drawn = Drawn(t);
        for (int i = 0; i < 4; ++i) {
            // The CPU read already carries the format's rounding and missing channels, so the GPU
            // is held against it and not against the input colour. The tolerance then has to cover
            // only the conversion to float.
            Color cpu = t.GetPixel(i % 2, i / 2);
            Color gpu = drawn.GetPixel(i % 2, i / 2);
            EXPECT_TRUE(Within(gpu, cpu, 0.002f)) << ToString(f) << " texel " << i << " gpu " << Text(gpu) << " cpu " << Text(cpu);
        }
        // What the format keeps of the first colour.
        Color kept = t.GetPixel(1, 0);
        // 0.4 * 255 is exactly 102, so the alpha survives 8 bits; the colour channels are not
        // stored and read black.
        if (f == TextureFormat::Alpha8) {
            EXPECT_TRUE(Within(kept, Color(0, 0, 0, 0.4f), 0.003f)) << Text(kept);
        }
        // 0.299 * 0.2 + 0.587 * 0.6 + 0.114 * 1 = 0.526; alpha is not stored and reads 1.
        if (f == TextureFormat::Luminance8) {
            EXPECT_TRUE(Within(kept, Color(0.526f, 0.526f, 0.526f, 1), 0.005f)) << Text(kept);  // BT.601 luma
        }
        // In fifteenths the colour is 3, 9, 15 and 6, so four bits can hold it; the tolerance is
        // half of one such step.
        if (f == TextureFormat::RGBA4444) {
            EXPECT_TRUE(Within(kept, Color(0.2f, 0.6f, 1, 0.4f), 1 / 30.0f)) << Text(kept);
        }
    }
}

TEST_F(Texture2DTest, MipLevelsAreKeptAndTheSmallestIsSampledWhenShrunk) {
    Texture2D t(4, 4, TextureFormat::RGBA32, true);
    // 4 x 4, 2 x 2 and 1 x 1: 16 + 4 + 1 = 21 texels of 4 bytes, 84 bytes in all.
    ASSERT_EQ(t.mipmapCount(), 3);
    EXPECT_EQ(t.GetRawTextureData().size(), (16 + 4 + 1) * 4u);
    auto fill = [&](int mip, Color c) {
        for (int y = 0; y < t.LevelHeight(mip); ++y)
            for (int x = 0; x < t.LevelWidth(mip); ++x) t.SetPixel(x, y, c, mip);
    };
    // Computed levels: the mean of the four above.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel(x, y, x % 2 ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1));
    // Columns alternate black and white, so each group of four has two of each and level 1 is
    // already an even grey; level 2 averages equal texels. The half is not a whole 8-bit value,
    // hence the tolerance of 0.01 below.
    t.Apply(true);
    EXPECT_TRUE(Within(t.GetPixel(0, 0, 2), Color(0.5f, 0.5f, 0.5f, 1), 0.01f));
    // Levels of their own, kept as given: shrunk to one pixel the last level shows.
    fill(0, Color(1, 0, 0, 1));
    fill(1, Color(0, 1, 0, 1));
    fill(2, Color(0, 0, 1, 1));
    // Passing true here would recompute levels 1 and 2 from the red level 0 and wipe out the green
    // and blue just written.
    t.Apply(false);
    t.filterMode = FilterMode::Trilinear;
    // Four texels per target pixel along each side select level log2(4) = 2, the blue one. Red or
    // green in the result would mean a larger level was sampled.
    RenderTexture one(1, 1, RenderTextureFormat::ARGBFloat);
    Graphics::Blit(t, &one);
    EXPECT_TRUE(Within(one.GetPixel(0, 0), Color(0, 0, 1, 1), 0.02f)) << Text(one.GetPixel(0, 0));
}

// Each computed level holds, byte for byte, the four texels above it decoded, averaged and
// encoded again (through SetPixel of a one-texel texture), odd sizes' last row and column
// averaged with themselves; the formats with a byte per channel and one that has none.
TEST_F(Texture2DTest, ComputedMipLevelsAreTheEncodedMeanOfTheFourTexelsAbove) {
    // The fixed seed repeats the same engine sequence on each run, so a mismatch can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (TextureFormat f : {TextureFormat::Alpha8, TextureFormat::R8, TextureFormat::Luminance8, TextureFormat::RGB24,
                            TextureFormat::RGBA32, TextureFormat::ARGB32, TextureFormat::BGRA32, TextureFormat::RGB565}) {
        // The levels are 13 x 6, 6 x 3, 3 x 1 and 1 x 1: halving rounds down and stops at 1, which
        // gives both odd sides and a side that reaches 1 before the other.
        Texture2D t(13, 6, f, true);
        ASSERT_EQ(t.mipmapCount(), 4) << ToString(f);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 13; ++x)
                t.SetPixel(x, y, Color32(static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                                         static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)))
                                     .ToColor());
        t.Apply(true);
        // The four levels hold 78 + 18 + 3 + 1 = 100 texels, so the total divided by that is the
        // bytes per texel: 300 bytes give 3 for RGB24.
        const size_t texel = t.GetRawTextureData().size() / (13 * 6 + 6 * 3 + 3 * 1 + 1 * 1);
        size_t offset = 13 * 6 * texel;
        int mismatches = 0;
        for (int m = 1; m < 4; ++m) {
            const int pw = t.LevelWidth(m - 1), ph = t.LevelHeight(m - 1);
            for (int y = 0; y < t.LevelHeight(m); ++y)
                for (int x = 0; x < t.LevelWidth(m); ++x) {
                    // The clamp matters where the level above is a single row: the last level is
                    // made from 3 x 1, so y1 is min(1, 0) = 0 and row 0 counts twice. Elsewhere
                    // the pair fits: 13 columns give x up to 5, which reads columns 10 and 11.
                    const int x1 = std::min(2 * x + 1, pw - 1), y1 = std::min(2 * y + 1, ph - 1);
                    const Color mean = (t.GetPixel(2 * x, 2 * y, m - 1) + t.GetPixel(x1, 2 * y, m - 1) +
                                        t.GetPixel(2 * x, y1, m - 1) + t.GetPixel(x1, y1, m - 1)) *
                                       0.25f;
                    // A one-texel texture of the same format encodes the mean through SetPixel, so
                    // its bytes are the expected ones, rounding included, without a second encoder
                    // in the test.
                    Texture2D one(1, 1, f);
                    one.SetPixel(0, 0, mean);
                    const auto& want = one.GetRawTextureData();
                    const auto& have = t.GetRawTextureData();
                    // Bytes are compared without tolerance, so a level computed by a shortcut that
                    // rounds differently from SetPixel is caught.
                    for (size_t k = 0; k < texel; ++k)
                        if (have[offset + k] != want[k]) ++mismatches;
                    // Texels are visited in storage order, x fastest, then y, then level, so one
                    // running offset is enough as long as nothing is padded. The check after the
                    // loops that it ends at the data's size confirms that.
                    offset += texel;
                }
        }
        EXPECT_EQ(mismatches, 0) << ToString(f);
        EXPECT_EQ(offset, t.GetRawTextureData().size()) << ToString(f);
    }
}

TEST_F(Texture2DTest, PngAndJpegOfKnownPixelsUploadAndReadBack) {
    // The third colour is translucent, so lost or premultiplied alpha would show in the upper left
    // quadrant.
    const Color32 c[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {255, 255, 255, 255}};
    std::vector<uint8_t> rgba = Quadrants(16, c);
    auto png = ImageConversion::EncodePng(16, 16, 4, rgba);
    ASSERT_FALSE(png.empty());
    // Starts at a size other than the picture's, so the checks below show that LoadImage took over
    // the new one.
    Texture2D fromPng(2, 2);
    ASSERT_TRUE(fromPng.LoadImage(png));
    EXPECT_EQ(fromPng.width(), 16);
    EXPECT_EQ(fromPng.format(), TextureFormat::RGBA32);
    // Apply is not called by the test: LoadImage alone has to be enough for the picture to be
    // drawable.
    RenderTexture drawn = Drawn(fromPng);
    EXPECT_TRUE(Within(drawn.GetPixel(2, 2), c[0].ToColor(), 0.002f));
    EXPECT_TRUE(Within(drawn.GetPixel(13, 2), c[1].ToColor(), 0.002f));
    EXPECT_TRUE(Within(drawn.GetPixel(2, 13), c[2].ToColor(), 0.002f)) << Text(drawn.GetPixel(2, 13));
    EXPECT_TRUE(Within(drawn.GetPixel(13, 13), c[3].ToColor(), 0.002f));
    // The file's first row is the picture's top: it reads back at the top.
    auto decoded = ImageConversion::Decode(png);
    ASSERT_TRUE(decoded);
    // Both buffers start with the bottom row. A vertical flip in only one of encoder and decoder
    // would swap the red quadrant with the blue one.
    EXPECT_EQ(decoded->pixels, rgba);

    std::vector<uint8_t> rgb;
    // JPEG has no alpha, so the fourth byte of each pixel is dropped before encoding; three
    // channels then come back as RGB24.
    for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    auto jpeg = ImageConversion::EncodeJpeg(16, 16, 3, rgb, 95);
    ASSERT_FALSE(jpeg.empty());
    Texture2D fromJpeg(2, 2);
    ASSERT_TRUE(fromJpeg.LoadImage(jpeg));
    EXPECT_EQ(fromJpeg.format(), TextureFormat::RGB24);
    RenderTexture drawnJpeg = Drawn(fromJpeg);
    // JPEG is lossy: the quadrants' middles within a few percent.
    EXPECT_TRUE(Within(drawnJpeg.GetPixel(3, 3), Color(1, 0, 0, 1), 0.08f)) << Text(drawnJpeg.GetPixel(3, 3));
    EXPECT_TRUE(Within(drawnJpeg.GetPixel(12, 3), Color(0, 1, 0, 1), 0.08f));
    EXPECT_TRUE(Within(drawnJpeg.GetPixel(3, 12), Color(0, 0, 1, 1), 0.08f));
    EXPECT_TRUE(Within(drawnJpeg.GetPixel(12, 12), Color(1, 1, 1, 1), 0.08f));
    // A grey picture is one channel, drawn grey.
    auto grey = ImageConversion::EncodePng(2, 2, 1, {0, 64, 128, 255});
    Texture2D fromGrey(1, 1);
    ASSERT_TRUE(fromGrey.LoadImage(grey));
    EXPECT_EQ(fromGrey.format(), TextureFormat::Luminance8);
    // The grey values run bottom row first, so (0, 1) is the third one, 128.
    EXPECT_TRUE(Within(Drawn(fromGrey).GetPixel(0, 1), Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1), 0.002f));
}

TEST_F(Texture2DTest, DxtGoesUpCompressedOrIsDecodedOnTheCpuToTheSamePixels) {
    const Color32 c[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // Quadrants of 4 x 4 pixels fill one DXT block each, so no block mixes colours and the loss
    // stays small.
    std::vector<uint8_t> rgba = Quadrants(8, c);
    for (int i = 0; i < 8 * 8; ++i)
        if (i % 8 < 4 && i / 8 >= 4) rgba[static_cast<size_t>(i) * 4 + 3] = 136;  // a translucent quadrant
    for (auto [format, flags] : {std::pair{TextureFormat::DXT1, squish::kDxt1}, std::pair{TextureFormat::DXT3, squish::kDxt3},
                                 std::pair{TextureFormat::DXT5, squish::kDxt5}}) {
        // Four blocks: 32 bytes for DXT1 at 8 bytes a block, 64 for DXT3 and DXT5 at 16. The size
        // squish asks for is checked below against the engine's own layout table.
        std::vector<uint8_t> blocks(static_cast<size_t>(squish::GetStorageRequirements(8, 8, flags)));
        squish::CompressImage(rgba.data(), 8, 8, blocks.data(), flags);
        ASSERT_EQ(blocks.size(), TextureFormatInfo::Of(format).LevelBytes(8, 8)) << ToString(format);
        // DXT1 is drawn opaque, so the translucent quadrant is expected at alpha 1. The value 136
        // is 8 * 17, which the 4-bit alpha of DXT3 holds exactly as 8 of 15.
        float alpha = format == TextureFormat::DXT1 ? 1 : 136 / 255.0f;
        for (bool compressed : {true, false}) {
            // Set before the upload in Apply, so the same blocks go up once as they are and once
            // decoded, whatever the device would choose by itself.
            GraphicsDevice::OverrideCompressedUploadForTesting(format, compressed);
            Texture2D t(8, 8, format);
            ASSERT_TRUE(t.LoadRawTextureData(blocks));
            t.Apply(false);
            RenderTexture drawn = Drawn(t);
            std::string what = std::string(ToString(format)) + (compressed ? " on the GPU" : " decoded");
            EXPECT_TRUE(Within(drawn.GetPixel(1, 1), Color(1, 0, 0, 1), 0.03f)) << what << Text(drawn.GetPixel(1, 1));
            EXPECT_TRUE(Within(drawn.GetPixel(6, 1), Color(0, 1, 0, 1), 0.03f)) << what;
            EXPECT_TRUE(Within(drawn.GetPixel(1, 6), Color(0, 0, 1, alpha), 0.04f)) << what << Text(drawn.GetPixel(1, 6));
            EXPECT_TRUE(Within(drawn.GetPixel(6, 6), Color(1, 1, 1, 1), 0.03f)) << what;
            // Reading on the CPU decodes the same.
            EXPECT_TRUE(Within(t.GetPixel(1, 6), drawn.GetPixel(1, 6), 0.03f)) << what;
        }
        // Passing nullopt hands the choice back to the device; otherwise later tests, such as the
        // one asking SupportsCompressedUpload, would see the forced answer.
        GraphicsDevice::OverrideCompressedUploadForTesting(format, std::nullopt);
    }
}

TEST_F(Texture2DTest, ASoftwareRasterizerTakesDxtDecodedAndEtcAsItIs) {
    // Mesa's software rasterizers decode a DXT block per sampled texel, so DXT goes up decoded
    // there; ETC is core in OpenGL ES 3 and goes up as it is on every device.
    const std::string device = GraphicsDevice::Description();
    const bool software = device.find("llvmpipe") != std::string::npos || device.find("softpipe") != std::string::npos;
    // On a hardware driver the answer for DXT depends on the device, so the expectations below
    // would prove nothing there.
    if (!software) GTEST_SKIP() << "not a software rasterizer: " << device;
    for (TextureFormat format : {TextureFormat::DXT1, TextureFormat::DXT3, TextureFormat::DXT5})
        EXPECT_FALSE(GraphicsDevice::SupportsCompressedUpload(format)) << ToString(format);
    EXPECT_TRUE(GraphicsDevice::SupportsCompressedUpload(TextureFormat::ETC2_RGB));
}

TEST_F(Texture2DTest, Etc1DecodedOnTheCpuMatchesTheGpuAndPvrtcIsDecoded) {
    // Random valid ETC1 blocks (individual mode, or differential without overflow), decoded by
    // the GPU's ETC2 path and by our decoder.
    std::mt19937 random(7);
    // 16 x 16 pixels are 4 x 4 blocks of 8 bytes, 128 bytes.
    std::vector<uint8_t> blocks(4 * 4 * 8);
    for (size_t b = 0; b < 16; ++b) {
        uint8_t* p = blocks.data() + b * 8;
        for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(random());
        if (b % 2) {
            // Bit 1 of the fourth byte selects differential mode. A base of 4 to 27 plus a delta
            // of -3 to 3 stays within 1 to 30; a sum outside 0 to 31 would mean one of ETC2's
            // extra block modes to the GPU, which an ETC1 decoder does not know.
            p[3] |= 2;  // differential: each base in 4..27 and each delta in -3..3 stays in range
            for (int c = 0; c < 3; ++c) {
                int base = 4 + static_cast<int>(random() % 24), delta = static_cast<int>(random() % 7) - 3;
                // Five bits of base above three bits of two's complement delta: base 10 and delta
                // -2 give 80 | 6 = 86.
                p[c] = static_cast<uint8_t>(base << 3 | (delta & 7));
            }
        } else {
            // Individual mode has no sum that could overflow, so the other random bits can stay as
            // they are.
            p[3] &= ~2;
        }
    }
    Texture2D etc(16, 16, TextureFormat::ETC_RGB4);
    ASSERT_TRUE(etc.LoadRawTextureData(blocks));
    etc.Apply(false);
    RenderTexture drawn = Drawn(etc);
    int mismatches = 0;
    // Half of an 8-bit step as tolerance means that both decoders must arrive at the same byte in
    // each channel.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) mismatches += !Within(drawn.GetPixel(x, y), etc.GetPixel(x, y), 0.5f / 255);
    EXPECT_EQ(mismatches, 0);

    // PVRTC (no device here takes it): colour A black, B white; modulation all 0 reads A,
    // all 3 reads B; a block of equal colours reads that colour whatever the modulation.
    for (auto format : {TextureFormat::PVRTC_RGBA4, TextureFormat::PVRTC_RGB2}) {
        // The number of 8-byte blocks: 16 of 4 x 4 texels for the 4-bit format, 8 of 8 x 4 for the
        // 2-bit one.
        size_t n = TextureFormatInfo::Of(format).LevelBytes(16, 16) / 8;
        for (auto [mod, expected] : {std::pair{0x00000000u, Color(0, 0, 0, 1)}, std::pair{0xFFFFFFFFu, Color(1, 1, 1, 1)}}) {
            std::vector<uint8_t> data;
            for (size_t i = 0; i < n; ++i) {
                uint32_t colors = 0x80000000u | 0x7FFF0000u | 0x8000u;  // B opaque white, A opaque black, mode 0
                // The modulation word comes first and the colour word second, each low byte first,
                // the order in which DecodePvrtc reads them.
                for (uint32_t w : {mod, colors})
                    for (int k = 0; k < 4; ++k) data.push_back(static_cast<uint8_t>(w >> (8 * k)));
            }
            Texture2D t(16, 16, format);
            ASSERT_TRUE(t.LoadRawTextureData(data));
            t.Apply(false);
            RenderTexture d = Drawn(t);
            // The blocks are all alike, so neither their stored order nor the blending between
            // them can change the result, and one texel stands for the picture.
            EXPECT_TRUE(Within(d.GetPixel(5, 9), expected, 0.01f)) << ToString(format) << Text(d.GetPixel(5, 9));
        }
    }
}

TEST_F(Texture2DTest, DataWhoseSizeDisagreesWithTheHeaderIsRefusedAndTheTextureKept) {
    std::vector<std::string> errors;
    // The handler writes to errors, which is declared first and so is destroyed after c.
    auto c = Log::MessageReceived().Subscribe([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    // Four blocks of 16 bytes make 64, so the lengths tried below, 63 and 65, miss by one on
    // either side.
    Texture2D t(8, 8, TextureFormat::DXT5);
    std::vector<uint8_t> shortData(63, 0);
    EXPECT_FALSE(t.LoadRawTextureData(shortData));
    EXPECT_FALSE(t.LoadRawTextureData(std::vector<uint8_t>(65, 0)));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("65 bytes given, a 8 x 8 DXT5 texture with 1 mip levels needs 64"), std::string::npos);
    EXPECT_EQ(t.GetRawTextureData().size(), 64u);

    // Pictures: cut short, lying about their size, or not pictures at all.
    const Color32 q[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    auto png = ImageConversion::EncodePng(16, 16, 4, Quadrants(16, q));
    Texture2D keep(4, 4);
    // A marker pixel: if a refused picture had cleared or replaced the texture, the last check
    // would not find it.
    keep.SetPixel(0, 0, Color(1, 1, 0, 1));
    // The first half keeps the signature and header intact, so the failure has to come from the
    // missing image data.
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    EXPECT_FALSE(keep.LoadImage(cut));
    std::vector<uint8_t> huge = png;
    // IHDR width and height (bytes 16 to 23) set to 100000 x 100000: refused before any pixel is read.
    for (int i : {16, 20}) {
        // PNG numbers are big endian: 00 01 86 A0 is 100000. At four bytes a pixel such a picture
        // would take 40 GB.
        huge[static_cast<size_t>(i)] = 0;
        huge[static_cast<size_t>(i) + 1] = 0x01;
        huge[static_cast<size_t>(i) + 2] = 0x86;
        huge[static_cast<size_t>(i) + 3] = 0xA0;
    }
    std::string why;
    EXPECT_FALSE(ImageConversion::Decode(huge, &why));
    EXPECT_FALSE(why.empty());
    auto jpeg = ImageConversion::EncodeJpeg(16, 16, 1, std::vector<uint8_t>(256, 90));
    // Forty bytes keep the JPEG start marker but cannot hold even one whole quantisation table of
    // 64 entries.
    std::vector<uint8_t> cutJpeg(jpeg.begin(), jpeg.begin() + 40);
    EXPECT_FALSE(keep.LoadImage(cutJpeg));
    // Has neither a PNG nor a JPEG signature.
    EXPECT_FALSE(keep.LoadImage({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}));
    EXPECT_EQ(keep.width(), 4);
    EXPECT_EQ(keep.GetPixel(0, 0), Color(1, 1, 0, 1));
}

}  // namespace
