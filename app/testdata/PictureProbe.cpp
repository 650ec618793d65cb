/*
 * Checks rectangles of a PNG against command-line expectations and reports on each one. Run first
 * turns the arguments into a list of probes, and a usage error ends it before Load opens the file.
 * Load then fills a Picture with top-down luma, which Mean, HoldsText and CountStars read without
 * bounds checks of their own. They depend on Run having refused empty rectangles while parsing and
 * having caught those that leave the picture before it picks a measurement.
 */
#include "app/testdata/PictureProbe.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/render/ImageConversion.h"

namespace ZandrelTest::PictureProbe {

namespace {

// The numbers in this text repeat Bright, Dark, StarPeak and StarRing by hand, so a change to
// those constants needs a change here too.
constexpr const char* Usage =
    "usage: picture_probe FILE.png [--bright X0 Y0 X1 Y1 MIN] [--dark X0 Y0 X1 Y1 MAX] [--glyphs X0 Y0 X1 Y1]\n"
    "                     [--stars X0 Y0 X1 Y1 COUNT]...\n"
    "  pixels from the top-left corner, y down; a rectangle runs from (X0, Y0) up to, not including, (X1, Y1)\n"
    "  --bright  the rectangle's mean brightness (0-1) is at least MIN\n"
    "  --dark    the rectangle's mean brightness is at most MAX\n"
    "  --glyphs  the rectangle holds text: rows that change between bright (> 0.7) and dark (< 0.3)\n"
    "            pixels several times\n"
    "  --stars   the rectangle holds at least COUNT stars: points brighter than 0.2 whose ring 4 pixels\n"
    "            out is everywhere darker than half the point";

std::string Number(double value, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Succeeds only if the whole string is one int: "10px", "", " 5" and "+5" fail, and so does a
// number beyond int's range. A minus sign is accepted, so a negative corner passes here and is
// caught later, when Run compares the rectangle with the picture.
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Both comparisons are false for a NaN, which from_chars can parse, so "nan" is refused along with
// values outside 0 to 1.
bool ParseFraction(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 0 && value <= 1;
}

// One parsed check. Only --bright and --dark fill limit and only --stars fills count; otherwise
// they stay 0.
struct Probe {
    std::string kind;  // "--bright", "--dark", "--glyphs" or "--stars"
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double limit = 0;
    int count = 0;
    // Rebuilds the probe's arguments for the report. The limit is shown with two decimals, so 0.9
    // reads "0.90", while the check itself uses the unrounded value.
    std::string Name() const {
        std::string name = kind + " " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) + " " +
                           std::to_string(y1);
        if (kind == "--stars")
            name += " " + std::to_string(count);
        else if (kind != "--glyphs")
            name += " " + Number(limit);
        return name;
    }
};

double Mean(const Picture& picture, const Probe& p) {
    double sum = 0;
    for (int y = p.y0; y < p.y1; ++y)
        for (int x = p.x0; x < p.x1; ++x) sum += picture.At(x, y);
    // The area is multiplied as double, so a large rectangle cannot overflow int. An empty one
    // would divide by zero, which is why Run refuses it earlier.
    return sum / (static_cast<double>(p.x1 - p.x0) * (p.y1 - p.y0));
}

// Whether the band holds text, and what was found in it.
bool HoldsText(const Picture& picture, const Probe& p, std::string& found) {
    long bright = 0, dark = 0;
    int textRows = 0, mostChanges = 0;
    for (int y = p.y0; y < p.y1; ++y) {
        // The last side crossed: between the two thresholds a pixel keeps it, so that a glyph's
        // soft edge is not counted as a change of its own.
        int side = 0, changes = 0;
        for (int x = p.x0; x < p.x1; ++x) {
            const float v = picture.At(x, y);
            // A pixel between the thresholds leaves now equal to side. The values 0.9, 0.5, 0.1,
            // 0.9 give sides 1, 1, -1, 1 and so two changes, not three.
            int now = side;
            if (v > Bright) {
                ++bright;
                now = 1;
            } else if (v < Dark) {
                ++dark;
                now = -1;
            }
            // Side 0 means that no bright or dark pixel has been met yet in this row, so reaching
            // the first one is not a change.
            if (side != 0 && now != side) ++changes;
            side = now;
        }
        mostChanges = std::max(mostChanges, changes);
        if (changes >= ChangesInATextRow) ++textRows;
    }
    const double area = static_cast<double>(p.x1 - p.x0) * (p.y1 - p.y0);
    // Filled in whether or not the band passes, so that a failing report shows how near it came.
    found = std::to_string(textRows) + " rows with " + std::to_string(ChangesInATextRow) +
            " or more changes between bright and dark (wanted " + std::to_string(TextRows) + ", most in a row " +
            std::to_string(mostChanges) + "); " + Number(100.0 * bright / area, 1) + "% bright, " +
            Number(100.0 * dark / area, 1) + "% dark";
    return textRows >= TextRows;
}

// The stars in the rectangle: pixels brighter than StarPeak, the brightest of their 3 x 3
// neighbourhood (the first of equals), whose ring at StarRing pixels (the border of the 9 x 9
// square around them) is everywhere darker than half of them. A stroke of text, a line or a fill
// reaches the ring; a glyph's corner is no isolated point.
int CountStars(const Picture& picture, const Probe& p) {
    int stars = 0;
    // The bounds are tightened to keep the ring inside the picture: with a width of 200 and a ring
    // of 4, x runs from 4 to 195 at most. The ring may still read pixels outside the probe's
    // rectangle.
    for (int y = std::max(p.y0, StarRing); y < std::min(p.y1, picture.height - StarRing); ++y)
        for (int x = std::max(p.x0, StarRing); x < std::min(p.x1, picture.width - StarRing); ++x) {
            const float v = picture.At(x, y);
            if (v <= StarPeak) continue;
            bool peak = true;
            for (int dy = -1; dy <= 1 && peak; ++dy)
                for (int dx = -1; dx <= 1 && peak; ++dx) {
                    // Of two equal neighbours at x 5 and 6 in one row, the right one sees its
                    // equal at dx -1 and drops out, while the left one sees it at dx 1 and stays.
                    // A tied pair is thus counted once. The pixel compared with itself matches
                    // neither case.
                    const float n = picture.At(x + dx, y + dy);
                    // Ties go to the first pixel in reading order.
                    if (n > v || (n == v && (dy < 0 || (dy == 0 && dx < 0)))) peak = false;
                }
            // One pass of d tests a pixel on each of the ring's four sides. For a point of 1.0, a
            // single ring pixel of 0.5 or more is enough to reject it.
            for (int d = -StarRing; d <= StarRing && peak; ++d)
                peak = picture.At(x + d, y - StarRing) < v / 2 && picture.At(x + d, y + StarRing) < v / 2 &&
                       picture.At(x - StarRing, y + d) < v / 2 && picture.At(x + StarRing, y + d) < v / 2;
            if (peak) ++stars;
        }
    return stars;
}

}  // namespace

// The picture is written only after decoding has succeeded, so a failed call leaves it as it was
// and sets error instead.
bool Load(const std::string& file, Picture& picture, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string reason;
    auto image = Engine::ImageConversion::DecodePng(bytes, &reason);
    if (!image) {
        error = file + " is no readable PNG: " + reason;
        return false;
    }
    picture.width = image->width;
    picture.height = image->height;
    picture.luma.assign(static_cast<size_t>(image->width) * static_cast<size_t>(image->height), 0.0f);
    const int channels = image->channels;
    for (int row = 0; row < image->height; ++row) {
        // Decoded rows run bottom up.
        const int y = image->height - 1 - row;
        for (int x = 0; x < image->width; ++x) {
            // The offsets are computed in size_t, so that a large picture's index does not
            // overflow int.
            const uint8_t* px = &image->pixels[(static_cast<size_t>(row) * static_cast<size_t>(image->width) +
                                                static_cast<size_t>(x)) *
                                               static_cast<size_t>(channels)];
            // With one or two channels the first byte alone is the brightness; with three or more
            // the first three are weighted and any further channel is ignored.
            const float v = channels < 3 ? px[0] / 255.0f : (0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2]) / 255.0f;
            picture.luma[static_cast<size_t>(y) * static_cast<size_t>(image->width) + static_cast<size_t>(x)] = v;
        }
    }
    return true;
}

int Run(const std::vector<std::string>& args, std::string& report) {
    // Missing arguments are a usage error, while asking for help is a success, though both print
    // the same text.
    if (args.empty() || args[0] == "--help") {
        report = Usage;
        return args.empty() ? 2 : 0;
    }
    std::vector<Probe> probes;
    for (size_t i = 1; i < args.size();) {
        Probe p;
        p.kind = args[i];
        // The number of words after the probe's name: four corners, plus a limit or a count for
        // every kind but --glyphs.
        const size_t values = p.kind == "--glyphs" ? 4 : 5;
        if (p.kind != "--bright" && p.kind != "--dark" && p.kind != "--glyphs" && p.kind != "--stars") {
            report = "picture_probe: unknown probe '" + p.kind + "'\n" + Usage;
            return 2;
        }
        // The length test comes first, because the parses after it index up to args[i + values].
        // For a file and "--glyphs 1 2 3" there are 5 arguments, and 1 + 4 >= 5 refuses the probe.
        if (i + values >= args.size() || !ParseInt(args[i + 1], p.x0) || !ParseInt(args[i + 2], p.y0) ||
            !ParseInt(args[i + 3], p.x1) || !ParseInt(args[i + 4], p.y1) ||
            (p.kind == "--stars" ? !ParseInt(args[i + 5], p.count) || p.count < 1
                                 : values == 5 && !ParseFraction(args[i + 5], p.limit))) {
            report = "picture_probe: " + p.kind + " takes X0 Y0 X1 Y1" +
                     (p.kind == "--stars" ? " and a count of at least 1" : values == 5 ? " and a brightness from 0 to 1" : "") +
                     "\n" + Usage;
            return 2;
        }
        if (p.x1 <= p.x0 || p.y1 <= p.y0) {
            report = "picture_probe: " + p.Name() + ": the rectangle is empty";
            return 2;
        }
        probes.push_back(p);
        // Steps over the name and its values to the next probe's name.
        i += values + 1;
    }
    if (probes.empty()) {
        report = "picture_probe: no probe given\n" + std::string(Usage);
        return 2;
    }
    Picture picture;
    std::string error;
    if (!Load(args[0], picture, error)) {
        report = "picture_probe: " + error;
        return 2;
    }
    int failed = 0;
    report.clear();
    for (const Probe& p : probes) {
        std::string line;
        bool holds = false;
        // x1 and y1 may equal the width and height, since they are exclusive. A rectangle outside
        // the picture counts as a failed probe, not a usage error, and the remaining probes still
        // run.
        if (p.x0 < 0 || p.y0 < 0 || p.x1 > picture.width || p.y1 > picture.height) {
            line = "lies outside the " + std::to_string(picture.width) + " x " + std::to_string(picture.height) + " picture";
        } else if (p.kind == "--glyphs") {
            holds = HoldsText(picture, p, line);
            line = (holds ? "text: " : "no text: ") + line;
        } else if (p.kind == "--stars") {
            const int stars = CountStars(picture, p);
            holds = stars >= p.count;
            line = std::to_string(stars) + " stars";
        } else {
            const double mean = Mean(picture, p);
            // A mean exactly at the limit holds for both kinds.
            holds = p.kind == "--bright" ? mean >= p.limit : mean <= p.limit;
            line = "mean brightness " + Number(mean, 3);
        }
        if (!holds) ++failed;
        report += std::string(holds ? "holds " : "FAILS ") + p.Name() + ": " + line + "\n";
    }
    report += "picture_probe: " + args[0] + " (" + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
              "): " + (failed == 0 ? "every probe holds" : std::to_string(failed) + " of " + std::to_string(probes.size()) + " probes fail");
    return failed == 0 ? 0 : 1;
}

}  // namespace ZandrelTest::PictureProbe
