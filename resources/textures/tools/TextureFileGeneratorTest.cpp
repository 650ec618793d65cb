// The packaged texture files and icons the build generated (texture_file_generator).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/Resources.h"
#include "engine/render/Texture2D.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"
#include "resources/textures/DDSImage.h"

namespace Tarq {
namespace {

namespace fs = std::filesystem;

// Needs the generator to have filled GeneratedDataPath() first. Each file goes through
// DDSImage.Parse, and the parsed header is then compared with figures worked out here from the
// side and the format alone.
TEST(TextureFileGeneratorTest, EveryMapBecomesASquareDxtFileWithItsWholeMipChainAndItsCredits) {
    const fs::path data = Paths::GeneratedDataPath();
    // The side is the source map's width, since the generator resamples each map to a square of
    // that width. Pluto is DXT5 because at least one texel of its map has an alpha other than 255.
    const struct {
        const char* name;
        uint32_t side, fourcc;
    } files[] = {{"Planets/Main/Earth", 2048, EngineRawLoader::DDSImage::FOURCC_DXT1},
                 {"Planets/Night/Earth", 2048, EngineRawLoader::DDSImage::FOURCC_DXT1},
                 {"Moons/Main/Moon", 1024, EngineRawLoader::DDSImage::FOURCC_DXT1},
                 {"Planets/Main/Pluto", 512, EngineRawLoader::DDSImage::FOURCC_DXT5},
                 {"Planets/Main/Sun", 512, EngineRawLoader::DDSImage::FOURCC_DXT1}};
    for (const auto& f : files) {
        const fs::path file = data / (std::string(f.name) + ".dds");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        const uint64_t length = fs::file_size(file);
        EngineRawLoader::BinaryReader reader(in, 0, length);
        EngineRawLoader::DDSImage image;
        ASSERT_TRUE(image.Parse(reader)) << f.name << ": " << image.error();
        EXPECT_EQ(image.header.width, f.side) << f.name;
        EXPECT_EQ(image.header.height, f.side) << f.name;
        EXPECT_EQ(image.header.pixelformat.fourcc, f.fourcc) << f.name;
        // Every level down to 1 x 1, and nothing after them.
        uint64_t levels = 0;
        uint32_t count = 0;
        // Ends when 1 / 2 gives 0, so count is 10 for a side of 512 (512 down to 1). Levels of 2
        // and 1 texels still take one whole block, which is why the side is rounded up. DXT5 at
        // 512 gives 21847 blocks of 16 bytes, 349552 in all.
        for (uint32_t w = f.side; w >= 1; w /= 2, ++count)
            levels += uint64_t((w + 3) / 4) * ((w + 3) / 4) * (f.fourcc == EngineRawLoader::DDSImage::FOURCC_DXT1 ? 8 : 16);
        EXPECT_EQ(image.header.mipmapcount, count) << f.name;
        // Equality finds both a missing level and stray bytes at the end; 128 is the size of the
        // DDS header.
        EXPECT_EQ(length, 128 + levels) << f.name;
    }
    EXPECT_TRUE(fs::exists(data / "Planets/CREDITS.md"));
    EXPECT_TRUE(fs::exists(data / "Resources/Textures/Interface/Search/CREDITS.md"));
}

// The capture is created before the first load, so the check of log.errors at the end covers every
// load in the test.
TEST(TextureFileGeneratorTest, TheSearchIconsAreTexturesOfThePackagedResources) {
    Testing::LogCapture log;
    Engine::Resources::ResetForTesting();
    const struct {
        const char* path;
        int side;
    } icons[] = {{"Textures/Interface/Search/Planets/Earth", 32},   {"Textures/Interface/Search/Planets/Earth@2x", 64},
                 {"Textures/Interface/Search/Planets/Sun", 32},     {"Textures/Interface/Search/Satellites/25544@2x", 64},
                 {"Textures/Interface/Search/Satellites/Default", 32}, {"Textures/Interface/Search/Stars/Star@2x", 64},
                 {"Textures/Interface/Search/Dwarfs/Dwarf", 32},    {"Textures/Interface/Search/Asteroids/Asteroid", 32},
                 {"Textures/Interface/Search/Other/Satellites", 32}};
    for (const auto& icon : icons) {
        // Paths leave out the "Resources/" folder and the ".png" ending that the generator writes.
        const auto texture = Engine::Resources::Load<Engine::Texture2D>(icon.path);
        ASSERT_TRUE(texture) << icon.path;
        EXPECT_EQ(texture->width(), icon.side) << icon.path;
        EXPECT_EQ(texture->height(), icon.side) << icon.path;
        // A globe or sprite on a transparent ground: the corner is clear, the middle is not.
        EXPECT_LT(texture->GetPixel(0, 0).a, 0.05f) << icon.path;
        // A sprite's alpha is four times its brightest channel, so its middle texel needs a
        // channel of at least 32 to pass.
        EXPECT_GT(texture->GetPixel(icon.side / 2, icon.side / 2).a, 0.5f) << icon.path;
    }
    // The Earth's globe faces longitude 0, north up: the Atlantic (30 W, 0 N) is blue and the
    // Sahara (15 E, 22 N) tan.
    const auto earth = Engine::Resources::Load<Engine::Texture2D>("Textures/Interface/Search/Planets/Earth@2x");
    // Texel (16, 32) has its centre at x = 16.5 / 32 - 1 = -0.48 on the unit disc, about 29
    // degrees west; (40, 44) lies at (0.27, 0.39), about 17 east and 23 north.
    const Engine::Color atlantic = earth->GetPixel(16, 32), sahara = earth->GetPixel(40, 44);
    EXPECT_GT(atlantic.b, atlantic.r + 0.1f);
    EXPECT_GT(sahara.r, sahara.b + 0.1f);
    EXPECT_TRUE(log.errors.empty());
    Engine::Resources::ResetForTesting();
}

}  // namespace
}  // namespace Tarq
