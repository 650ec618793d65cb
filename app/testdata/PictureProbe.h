#pragma once
// Checks a few rectangles of a picture (the program's snapshot) against what a user should see
// there: a bright area, a dark one, a band of text or stars. The picture's coordinates are pixels with
// the origin at the top-left corner, y downwards, as an image viewer shows them; a rectangle
// x0 y0 x1 y1 holds the pixels from (x0, y0) up to, not including, (x1, y1). Brightness is the
// pixel's luma (Rec. 709 weights) from 0 to 1.
#include <cstdint>
#include <string>
#include <vector>

namespace ZandrelTest::PictureProbe {

// Text in a band: pixels brighter than this and darker than Dark, and rows that change between
// the two many times (a row of letters), not a fill, a gradient, a line crossing it or the few
// bright patches of a picture (a map's clouds and deserts change four or so times a row).
inline constexpr double Bright = 0.7;
inline constexpr double Dark = 0.3;
inline constexpr int ChangesInATextRow = 10;
inline constexpr int TextRows = 3;
// A star: a point brighter than this, and every pixel this far from it darker than half of it.
inline constexpr float StarPeak = 0.2f;
inline constexpr int StarRing = 4;

struct Picture {
    int width = 0;
    int height = 0;
    // Luma of each pixel, rows top down.
    std::vector<float> luma;
    float At(int x, int y) const { return luma[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// The PNG file's pixels; false with a reason when it cannot be read.
bool Load(const std::string& file, Picture& picture, std::string& error);

// The program: args are its arguments after its name (the file, then the probes). Exit code 0
// when every probe holds, 1 when one fails (its message names it), 2 for a usage error or a
// picture that cannot be read. `report` gets one line a probe.
int Run(const std::vector<std::string>& args, std::string& report);

}  // namespace ZandrelTest::PictureProbe
