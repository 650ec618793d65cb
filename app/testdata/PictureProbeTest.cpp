#include "app/testdata/PictureProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/ImageConversion.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
namespace Program = ZandrelTest::PictureProbe;

// A 200 x 100 picture drawn top down, as a viewer shows it, over black:
//  - a white block at the top-left corner (0..49, 0..19);
//  - text-like strokes: 3-pixel bright columns and gaps in rows 42..57 of 20..119;
//  - a flat light grey fill (0.78) at 130..189, 40..59;
//  - a single bright 2-pixel line down 60..61 in rows 70..99;
//  - a gradient from black to white across 100..199 in rows 70..99;
//  - four bright 3-pixel patches a row at 135, 145, 155 and 165 in rows 62..69 (eight changes a
//    row);
//  - two stars in the black above the text: a white pixel at (70, 28) and a white pixel in a grey
//    3 x 3 glow at (90, 30); and a point too faint to count (0.15) at (110, 28).
class PictureProbeTest : public ::testing::Test {
protected:
    static constexpr int W = 200, H = 100;

    void SetUp() override {
        folder = fs::temp_directory_path() / ("zandrel-picture-probe-" + std::to_string(getpid()));
        fs::create_directories(folder);
        std::vector<uint8_t> top(static_cast<size_t>(W) * H * 3, 0);
        auto set = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
            uint8_t* px = &top[(static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 3];
            px[0] = r, px[1] = g, px[2] = b;
        };
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 50; ++x) set(x, y, 255, 255, 255);
        for (int y = 42; y < 58; ++y)
            for (int x = 20; x < 120; ++x)
                if ((x / 3) % 2 == 0) set(x, y, 240, 240, 230);
        for (int y = 40; y < 60; ++y)
            for (int x = 130; x < 190; ++x) set(x, y, 200, 200, 200);
        for (int y = 70; y < 100; ++y) {
            set(60, y, 255, 255, 255);
            set(61, y, 255, 255, 255);
            for (int x = 100; x < 200; ++x) {
                const auto v = static_cast<uint8_t>((x - 100) * 255 / 99);
                set(x, y, v, v, v);
            }
        }
        for (int y = 62; y < 70; ++y)
            for (int x : {135, 145, 155, 165})
                for (int k = 0; k < 3; ++k) set(x + k, y, 255, 255, 255);
        set(70, 28, 255, 255, 255);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) set(90 + dx, 30 + dy, 120, 120, 120);
        set(90, 30, 255, 255, 255);
        set(110, 28, 38, 38, 38);
        // The engine's pixel rows run bottom up.
        std::vector<uint8_t> bottomUp(top.size());
        const size_t stride = static_cast<size_t>(W) * 3;
        for (int y = 0; y < H; ++y)
            std::copy_n(&top[static_cast<size_t>(y) * stride], stride, &bottomUp[static_cast<size_t>(H - 1 - y) * stride]);
        const auto png = Engine::ImageConversion::EncodePng(W, H, 3, bottomUp);
        ASSERT_FALSE(png.empty());
        file = (folder / "probe.png").string();
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                    static_cast<std::streamsize>(png.size()));
    }
    void TearDown() override { fs::remove_all(folder); }

    // The program's exit code and report for the probes (split at spaces) on the picture.
    int Probe(const std::string& probes, std::string& report) const {
        std::vector<std::string> args{file};
        std::istringstream words(probes);
        for (std::string word; words >> word;) args.push_back(word);
        return Program::Run(args, report);
    }

    fs::path folder;
    std::string file;
};

struct Case {
    const char* probes;
    int code;
    const char* said;  // part of the report
};

TEST_F(PictureProbeTest, ProbesHoldOnlyWhereThePictureShowsWhatTheyAskFromTheTopLeftCorner) {
    const Case cases[] = {
        {"--bright 0 0 50 20 0.9", 0, "holds --bright 0 0 50 20 0.90: mean brightness 1.000"},
        // The block is at the top: the same rectangle at the bottom is black.
        {"--bright 0 80 50 100 0.1", 1, "FAILS --bright 0 80 50 100 0.10: mean brightness 0.000"},
        {"--dark 0 80 50 100 0.05", 0, "holds --dark 0 80 50 100 0.05"},
        {"--dark 0 0 50 20 0.5", 1, "FAILS --dark 0 0 50 20 0.50"},
        // Half the grey fill and half black: a mean of about 0.39.
        {"--bright 130 30 190 50 0.35", 0, "mean brightness 0.39"},
        {"--bright 130 30 190 50 0.45", 1, "mean brightness 0.39"},
        {"--glyphs 15 38 125 62", 0, "holds --glyphs 15 38 125 62: text: 16 rows"},
        {"--glyphs 130 40 190 60", 1, "FAILS --glyphs 130 40 190 60: no text"},
        {"--glyphs 120 35 200 65", 1, "no text"},   // the fill's two edges alone
        {"--glyphs 40 70 80 100", 1, "no text"},    // a line across the band
        {"--glyphs 100 70 200 100", 1, "no text"},  // a gradient
        {"--glyphs 0 0 50 20", 1, "0.0% dark"},     // flat white
        {"--glyphs 0 60 100 100", 1, "no text"},    // mostly black, one line
        {"--glyphs 130 61 190 70", 1, "most in a row 8"},  // a few patches are no row of letters
        {"--bright 150 50 250 60 0.5", 1, "FAILS --bright 150 50 250 60 0.50: lies outside the 200 x 100 picture"},
        {"--glyphs 15 38 125 62 --dark 130 40 190 60 0.2", 1, "FAILS --dark 130 40 190 60 0.20"},
        {"--glyphs 15 38 125 62 --dark 130 40 190 60 0.2", 1, "1 of 2 probes fail"},
        {"--glyphs 15 38 125 62 --bright 0 0 50 20 0.9", 0, "every probe holds"},
        // Only the two points count as stars: no stroke, line, fill, edge, gradient or patch does.
        {"--stars 60 22 130 38 2", 0, "holds --stars 60 22 130 38 2: 2 stars"},
        {"--stars 0 0 200 100 3", 1, "FAILS --stars 0 0 200 100 3: 2 stars"},
        {"--stars 80 22 130 38 1", 0, "1 stars"},
        {"--stars 0 38 200 100 1", 1, "0 stars"},
    };
    for (const Case& c : cases) {
        std::string report;
        EXPECT_EQ(Probe(c.probes, report), c.code) << c.probes << "\n" << report;
        EXPECT_THAT(report, HasSubstr(c.said)) << c.probes;
    }
}

TEST_F(PictureProbeTest, RefusesMalformedProbesAndUnreadablePicturesWithUsage) {
    const Case cases[] = {
        {"", 2, "no probe given"},
        {"--glyphs 1 2 3", 2, "--glyphs takes X0 Y0 X1 Y1"},
        {"--bright 0 0 10 10", 2, "--bright takes X0 Y0 X1 Y1 and a brightness from 0 to 1"},
        {"--bright 0 0 10 10 1.5", 2, "a brightness from 0 to 1"},
        {"--dark 0 0 ten 10 0.5", 2, "--dark takes"},
        {"--shiny 0 0 10 10", 2, "unknown probe '--shiny'"},
        {"--glyphs 10 10 10 20", 2, "the rectangle is empty"},
        {"--stars 0 0 10 10", 2, "--stars takes X0 Y0 X1 Y1 and a count of at least 1"},
        {"--stars 0 0 10 10 0", 2, "a count of at least 1"},
    };
    for (const Case& c : cases) {
        std::string report;
        EXPECT_EQ(Probe(c.probes, report), c.code) << c.probes;
        EXPECT_THAT(report, HasSubstr(c.said)) << c.probes;
    }
    std::string report;
    EXPECT_EQ(Program::Run({(folder / "none.png").string(), "--glyphs", "0", "0", "5", "5"}, report), 2);
    EXPECT_THAT(report, HasSubstr("cannot open"));
    std::ofstream((folder / "text.png").string()) << "not a picture";
    EXPECT_EQ(Program::Run({(folder / "text.png").string(), "--glyphs", "0", "0", "5", "5"}, report), 2);
    EXPECT_THAT(report, HasSubstr("is no readable PNG"));
}

}  // namespace
