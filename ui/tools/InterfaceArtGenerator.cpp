// Build tool: the interface's own art, drawn here (no picture files are given), and the
// materials that draw it.
//
//   interface_art_generator <output data folder>
//
// Textures: <output>/Resources/Textures/Interface/<name>@<s>.png for s = 1, 1.5, 2, 3, each the
// same picture drawn at s times its design size (4 x 4 samples per pixel):
//   ButtonNormal, ButtonPressed, ButtonDisabled  64 x 32 rounded buttons (radius 8): a blue,
//                                                a bright orange and a grey fill;
//   Frame                                        32 x 32 nine-slice frame for borders of 10:
//                                                red corners, green edges, a blue centre;
//   Mask                                         32 x 32 white disc on clear (the masked sprite
//                                                is drawn only inside the disc);
//   CheckBoxOff, CheckBoxOn                      32 x 32 box outline, and the box filled green
//                                                with a white tick;
//   SwitchTrack, SwitchThumb                     64 x 32 grey capsule, 32 x 32 white disc;
//   WaitWheel                                    32 x 32 ring of twelve dots fading round;
//   SearchIcons                                  128 x 32 strip of the search tabs' icons, 32 x 32
//                                                each from the left: a yellow star, a cyan
//                                                satellite (body and two panels), an orange
//                                                planet with a ring, a white magnifier;
//   Plain                                        8 x 8 opaque white (rows, bars and shades
//                                                tinted by their colour);
//   Chevron                                      32 x 32 white ">" (the detail marker of rows);
//   ArrowDown, ArrowUp                           32 x 32 white "v" and "^" (the info panel's arrow);
//   Bell                                         32 x 32 white bell (a pass row's reminder toggle).
//   Satellites/Default                           32 x 32 the satellite of the search tabs' strip
//                                                (the search rows' default satellite icon).
//   Magnifier                                    32 x 32 the strip's white magnifier (the search
//                                                field's sign).
//   BellOff, BellOn                              32 x 32 bell: a pale outline, and filled yellow
//                                                (the passes panel's reminder toggle);
//   CloseCross                                   32 x 32 white "x" (a panel's close button);
//   Locate                                       32 x 32 white ring with a centre dot and four
//                                                ticks (the location list's locate button).
//   IntroLocation, IntroNotifications,           64 x 64 the first-run introduction's icons: an
//   IntroAppTracking                             orange map pin with a hole, a yellow bell with two
//                                                sound arcs, a cyan eye with a dark pupil.
// Country badges: <output>/Resources/Textures/Interface/flags128/iso3166_<code>@1 and @2 (see
// WriteFlagBadges).
// Group icons of the search: <output>/Resources/Textures/Interface/Search/<name>.png at design
// size and <name>@2x.png at twice it, 32 x 32: Other/Comet (a head and its tail), Other/
// MeteorShower (three streaks), Missions/Mission (a rocket), Other/Search (the magnifier).
// Materials: <output>/Resources/Materials/Interface/<name>@<s>.material, "Sprites/Default"
// (texture x vertex colour) with that texture; MaskedFrame@<s> ("Interface/MaskedSprite": the
// frame read through the first texture coordinates, "_MaskTex" the mask through the second);
// Sprite@1 with no texture (for sprites given a texture in code); and
// <output>/Resources/Materials/ScrollingText.material ("Interface/ScrollingText").
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <unicode/uloc.h>

#include "engine/render/ImageConversion.h"

namespace {

namespace fs = std::filesystem;

struct RGBA {
    float r, g, b, a;
};

// A picture as a function of the design-space point (x right, y down, in design pixels).
using Picture = std::function<RGBA(float x, float y)>;

struct Art {
    const char* name;
    int width, height;  // design pixels
    Picture draw;
};

constexpr float Scales[] = {1, 1.5f, 2, 3};

std::string Suffix(float s) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(s));
    return text;
}

float RoundedBox(float x, float y, float w, float h, float radius) {
    // Signed distance to a rounded rectangle: negative inside.
    const float qx = std::abs(x - w / 2) - (w / 2 - radius), qy = std::abs(y - h / 2) - (h / 2 - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

RGBA Fill(bool inside, RGBA c) { return inside ? c : RGBA{0, 0, 0, 0}; }

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WritePng(const fs::path& file, const Art& art, float scale) {
    const int w = static_cast<int>(std::lround(art.width * scale)), h = static_cast<int>(std::lround(art.height * scale));
    constexpr int N = 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < N; ++sy)
                for (int sx = 0; sx < N; ++sx) {
                    // Design coordinates of the sample; y down from the picture's top.
                    const float x = (px + (sx + 0.5f) / N) / scale, y = (py + (sy + 0.5f) / N) / scale;
                    const RGBA c = art.draw(x, y);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            // Rows bottom up, as the engine's images hold them.
            const size_t o = (static_cast<size_t>(h - 1 - py) * w + px) * 4;
            const float n = N * N;
            auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            rgba[o + 0] = byte(a > 0 ? r / a : 0);
            rgba[o + 1] = byte(a > 0 ? g / a : 0);
            rgba[o + 2] = byte(a > 0 ? b / a : 0);
            rgba[o + 3] = byte(a / n);
        }
    auto png = Engine::ImageConversion::EncodePng(w, h, 4, rgba);
    Write(file, std::string(png.begin(), png.end()));
}

float Segment(float x, float y, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// The four icons of the search tabs side by side, each in its own 32 x 32 cell.
RGBA SearchIcon(float x, float y) {
    constexpr float Pi = 3.14159265358979f;
    const int cell = std::clamp(static_cast<int>(x / 32), 0, 3);
    const float u = x - 32.0f * cell - 16, v = y - 16;  // from the cell's centre, y down
    switch (cell) {
        case 0: {  // a five-pointed star: radius 14 at the points, 6 between them
            const float r = std::sqrt(u * u + v * v), a = std::atan2(u, -v);
            const float phase = std::fmod(std::abs(a) + Pi / 5, 2 * Pi / 5) - Pi / 5;
            const float edge = 6 + 8 * (1 - std::abs(phase) / (Pi / 5));
            return Fill(r <= edge, {1.0f, 0.85f, 0.15f, 1});
        }
        case 1:  // a satellite: a body 8 x 8 and two panels 9 x 5 on a boom
            if (std::abs(u) <= 4 && std::abs(v) <= 4) return {0.85f, 0.85f, 0.9f, 1};
            if (std::abs(v) <= 1 && std::abs(u) <= 6) return {0.85f, 0.85f, 0.9f, 1};
            return Fill(std::abs(v) <= 2.5f && std::abs(u) >= 6 && std::abs(u) <= 15, {0.2f, 0.8f, 0.95f, 1});
        case 2: {  // a planet of radius 8 and a tilted ring
            const float ru = (u * 0.94f + v * 0.34f), rv = (-u * 0.34f + v * 0.94f);
            const float ring = (ru * ru) / (15.0f * 15.0f) + (rv * rv) / (4.5f * 4.5f);
            if (u * u + v * v <= 64) return {0.95f, 0.55f, 0.2f, 1};
            return Fill(ring <= 1 && ring >= 0.55f, {0.95f, 0.8f, 0.55f, 1});
        }
        default: {  // a magnifier: a ring of radius 8 and a handle
            const float r = std::sqrt((u + 3) * (u + 3) + (v + 3) * (v + 3));
            if (std::abs(r - 8) <= 1.8f) return {1, 1, 1, 1};
            return Fill(Segment(u, v, 3, 3, 12, 12) <= 2, {1, 1, 1, 1});
        }
    }
}

// Inside a bell (y down) shrunk by `inset` design pixels: a dome, flaring sides, a rim and a
// clapper below it.
bool Bell(float x, float y, float inset) {
    const float u = std::abs(x - 16);
    if (y >= 6 + inset && y <= 22 - inset) {
        const float t = (y - 6) / 16;
        const float half = 5 + 6 * t * t - inset;
        const float dome = y < 11 ? std::sqrt(std::max(0.0f, 25 - (11 - y) * (11 - y))) - inset : half;
        if (u <= std::min(half, dome)) return true;
    }
    if (y > 22 - inset && y <= 24 - inset && u <= 12 - inset) return true;
    if (inset == 0 && (x - 16) * (x - 16) + (y - 26.5f) * (y - 26.5f) <= 2.5f * 2.5f) return true;
    return inset == 0 && u <= 1.5f && y >= 3.5f && y <= 6;
}

std::vector<Art> Arts() {
    auto button = [](RGBA c) {
        return [c](float x, float y) { return Fill(RoundedBox(x, y, 64, 32, 8) <= 0, c); };
    };
    return {
        {"ButtonNormal", 64, 32, button({0.20f, 0.45f, 0.85f, 1})},
        {"ButtonPressed", 64, 32, button({1.00f, 0.60f, 0.10f, 1})},
        {"ButtonDisabled", 64, 32, button({0.45f, 0.45f, 0.45f, 1})},
        {"Frame", 32, 32,
         [](float x, float y) {
             const bool edgeX = x < 10 || x >= 22, edgeY = y < 10 || y >= 22;
             if (edgeX && edgeY) return RGBA{1, 0, 0, 1};
             if (edgeX || edgeY) return RGBA{0, 1, 0, 1};
             return RGBA{0, 0, 1, 1};
         }},
        {"Mask", 32, 32,
         [](float x, float y) { return Fill((x - 16) * (x - 16) + (y - 16) * (y - 16) <= 16 * 16, {1, 1, 1, 1}); }},
        {"CheckBoxOff", 32, 32,
         [](float x, float y) {
             const float d = RoundedBox(x, y, 32, 32, 4);
             return Fill(d <= 0 && d > -3, {0.8f, 0.8f, 0.8f, 1});
         }},
        {"CheckBoxOn", 32, 32,
         [](float x, float y) {
             if (RoundedBox(x, y, 32, 32, 4) > 0) return RGBA{0, 0, 0, 0};
             // The tick: two strokes, (8, 16) to (14, 22) and (14, 22) to (25, 10), 3 wide.
             if (Segment(x, y, 8, 16, 14, 22) <= 1.5f || Segment(x, y, 14, 22, 25, 10) <= 1.5f) return RGBA{1, 1, 1, 1};
             return RGBA{0.15f, 0.65f, 0.30f, 1};
         }},
        {"SwitchTrack", 64, 32,
         [](float x, float y) { return Fill(RoundedBox(x, y, 64, 32, 16) <= 0, {0.5f, 0.5f, 0.5f, 1}); }},
        {"SwitchThumb", 32, 32,
         [](float x, float y) { return Fill((x - 16) * (x - 16) + (y - 16) * (y - 16) <= 14 * 14, {1, 1, 1, 1}); }},
        {"WaitWheel", 32, 32,
         [](float x, float y) {
             constexpr float Pi = 3.14159265358979f;
             for (int k = 0; k < 12; ++k) {
                 const float angle = k * Pi / 6;
                 const float cx = 16 + 11 * std::sin(angle), cy = 16 - 11 * std::cos(angle);
                 if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 2.5f * 2.5f)
                     return RGBA{1, 1, 1, 1 - k / 12.0f};
             }
             return RGBA{0, 0, 0, 0};
         }},
        {"SearchIcons", 128, 32, SearchIcon},
        {"Plain", 8, 8, [](float, float) { return RGBA{1, 1, 1, 1}; }},
        {"Chevron", 32, 32,
         [](float x, float y) {
             // Two strokes 3 wide: (12, 8) to (21, 16) and back to (12, 24).
             return Fill(Segment(x, y, 12, 8, 21, 16) <= 1.5f || Segment(x, y, 21, 16, 12, 24) <= 1.5f, {1, 1, 1, 1});
         }},
        // The boot splash: SplashBackground, 64 x 64, night blue from (0.04, 0.08, 0.20) at the top
        // to (0.01, 0.02, 0.07) at the bottom (stretched over the screen); Logo, 128 x 128 on clear,
        // a blue planet of radius 34, a pale orbit ring tilted across it (drawn in front below the
        // planet's centre, behind it above) and an orange satellite of radius 8 on the ring at the
        // upper right.
        {"SplashBackground", 64, 64,
         [](float, float y) {
             const float t = std::clamp(y / 64, 0.0f, 1.0f);
             return RGBA{0.04f - 0.03f * t, 0.08f - 0.06f * t, 0.20f - 0.13f * t, 1};
         }},
        {"Logo", 128, 128,
         [](float x, float y) {
             const float u = x - 64, v = y - 64;  // from the centre, y down
             // The ring: an ellipse of semi-axes 58 and 18 turned by -20 degrees, 3 wide.
             const float c = 0.9397f, s = -0.3420f;
             const float ru = u * c + v * s, rv = -u * s + v * c;
             const float e = std::sqrt(ru * ru / (58.0f * 58.0f) + rv * rv / (18.0f * 18.0f));
             const bool ring = std::abs(e - 1) * 18 <= 1.5f;
             const bool planet = u * u + v * v <= 34 * 34;
             // The satellite at 45 degrees along the ring's upper half, turned back.
             const float ru0 = 58 * 0.7071f, rv0 = -18 * 0.7071f;
             const float su = ru0 * c - rv0 * s, sv = ru0 * s + rv0 * c;
             if ((u - su) * (u - su) + (v - sv) * (v - sv) <= 8 * 8) return RGBA{1.0f, 0.6f, 0.1f, 1};
             if (ring && (rv > 0 || !planet)) return RGBA{0.85f, 0.92f, 1.0f, 1};
             return Fill(planet, {0.15f, 0.55f, 0.90f, 1});
           }},
        // The info panel's art: its open/close arrows and the reminder bell of a pass row.
        {"ArrowDown", 32, 32,
         [](float x, float y) {
             return Fill(Segment(x, y, 7, 12, 16, 21) <= 1.75f || Segment(x, y, 16, 21, 25, 12) <= 1.75f, {1, 1, 1, 1});
         }},
        {"ArrowUp", 32, 32,
         [](float x, float y) {
             return Fill(Segment(x, y, 7, 20, 16, 11) <= 1.75f || Segment(x, y, 16, 11, 25, 20) <= 1.75f, {1, 1, 1, 1});
         }},
        {"Bell", 32, 32,
         [](float x, float y) {
             // A dome of radius 8 on a body widening to a rim, and the clapper below the rim.
             const float u = x - 16;
             const bool dome = u * u + (y - 14) * (y - 14) <= 64 && y <= 14;
             const bool body = y >= 14 && y <= 23 && std::abs(u) <= 8 + (y - 14) * 0.35f;
             const bool rim = y >= 22 && y <= 24 && std::abs(u) <= 12;
             const bool clapper = u * u + (y - 26) * (y - 26) <= 6.25f;
             const bool knob = u * u + (y - 5) * (y - 5) <= 4;
             return Fill(dome || body || rim || clapper || knob, {1, 1, 1, 1});
           }},
        // The back button of the location search bar: a white "<" with a stem, 3 wide.
        {"BackArrow", 32, 32,
         [](float x, float y) {
             return Fill(Segment(x, y, 9, 16, 17, 8) <= 1.5f || Segment(x, y, 9, 16, 17, 24) <= 1.5f ||
                             Segment(x, y, 9, 16, 24, 16) <= 1.5f,
                         {1, 1, 1, 1});
         }},
        // The locate button: the white navigation arrow, a dart pointing up and right with its
        // notch toward the centre: the triangle (25, 7), (7, 15), (17, 25) less the one beyond
        // the notch at (15, 17).
        {"LocateArrow", 32, 32,
         [](float x, float y) {
             auto side = [x, y](float ax, float ay, float bx, float by) { return (bx - ax) * (y - ay) - (by - ay) * (x - ax); };
             const bool inOuter = side(25, 7, 7, 15) <= 0 && side(7, 15, 17, 25) <= 0 && side(17, 25, 25, 7) <= 0;
             const bool inNotch = side(7, 15, 15, 17) > 0 && side(15, 17, 17, 25) > 0;
             return Fill(inOuter && !inNotch, {1, 1, 1, 1});
         }},
        {"Satellites/Default", 32, 32, [](float x, float y) { return SearchIcon(x + 32, y); }},
        // The search field's magnifier: the strip's white magnifier alone.
        {"Magnifier", 32, 32, [](float x, float y) { return SearchIcon(x + 96, y); }},
        // The passes panel's reminder toggle: a bell outlined when off, filled when on; and the
        // panel's close cross.
        {"BellOff", 32, 32,
         [](float x, float y) { return Fill(Bell(x, y, 0) && !Bell(x, y, 2.2f), {0.78f, 0.80f, 0.88f, 1}); }},
        {"BellOn", 32, 32, [](float x, float y) { return Fill(Bell(x, y, 0), {1.0f, 0.80f, 0.20f, 1}); }},
        {"CloseCross", 32, 32,
         [](float x, float y) {
             return Fill(Segment(x, y, 8, 8, 24, 24) <= 1.75f || Segment(x, y, 24, 8, 8, 24) <= 1.75f, {1, 1, 1, 1});
         }},
        // The location list's locate button: a ring with a dot and four ticks.
        {"Locate", 32, 32,
         [](float x, float y) {
             const float r = std::sqrt((x - 16) * (x - 16) + (y - 16) * (y - 16));
             const bool tick = (std::abs(x - 16) <= 1.25f && (y < 7 || y > 25)) || (std::abs(y - 16) <= 1.25f && (x < 7 || x > 25));
             return Fill(std::abs(r - 8) <= 1.5f || r <= 3 || (tick && r <= 14), {1, 1, 1, 1});
         }},
        // The first-run introduction's icons.
        {"IntroLocation", 64, 64,
         [](float x, float y) {
             // A disc of radius 18 at (32, 24) over a point at (32, 58): the pin; a hole of radius 7.
             const float r = std::sqrt((x - 32) * (x - 32) + (y - 24) * (y - 24));
             const float half = std::max(0.0f, 18 * (58 - y) / 34);
             const bool body = r <= 18 || (y >= 24 && y <= 58 && std::abs(x - 32) <= half * 0.8f);
             return Fill(body && r > 7, {1.0f, 0.55f, 0.20f, 1});
         }},
        {"IntroNotifications", 64, 64,
         [](float x, float y) {
             // The reminder bell at one and a half times its size, with two arcs on each side.
             const bool bell = Bell((x - 32) / 1.5f + 16, (y - 32) / 1.5f + 16, 0);
             const float r = std::sqrt((x - 32) * (x - 32) + (y - 30) * (y - 30));
             const bool arcs = std::abs(x - 32) > 19 && (std::abs(r - 24) <= 1.6f || std::abs(r - 29) <= 1.6f) && y < 36;
             return Fill(bell || arcs, {1.0f, 0.82f, 0.25f, 1});
         }},
        {"IntroAppTracking", 64, 64,
         [](float x, float y) {
             // Two arcs of radius 34 meeting at (6, 32) and (58, 32) bound the eye.
             const float up = std::sqrt((x - 32) * (x - 32) + (y - 52) * (y - 52));
             const float down = std::sqrt((x - 32) * (x - 32) + (y - 12) * (y - 12));
             const float pupil = std::sqrt((x - 32) * (x - 32) + (y - 32) * (y - 32));
             if (up > 33 || down > 33) return RGBA{0, 0, 0, 0};
             if (pupil <= 6) return RGBA{0.05f, 0.08f, 0.18f, 1};
             return Fill(true, pupil <= 12 ? RGBA{0.2f, 0.6f, 0.9f, 1} : RGBA{0.55f, 0.9f, 1.0f, 1});
         }},
        // The main interface's art, white on clear and tinted by the sprites: the menu button's
        // three bars, the search button's magnifier, the view modes' icons (a globe for the map,
        // a satellite, and for the sky view a compass ring with its needle and two stars), and
        // Plate, a 32 x 32 rounded square of radius 10 (nine-sliced for bands and plates).
        {"MenuBars", 32, 32,
         [](float x, float y) {
             const bool bar = x >= 6 && x <= 26 && (std::abs(y - 9) <= 1.6f || std::abs(y - 16) <= 1.6f || std::abs(y - 23) <= 1.6f);
             return Fill(bar, {1, 1, 1, 1});
         }},
        {"Magnifier", 32, 32,
         [](float x, float y) {
             const float r = std::sqrt((x - 13.5f) * (x - 13.5f) + (y - 13.5f) * (y - 13.5f));
             return Fill(std::abs(r - 8) <= 1.75f || Segment(x, y, 19.5f, 19.5f, 26, 26) <= 2.25f, {1, 1, 1, 1});
         }},
        {"ModeMap", 32, 32,
         [](float x, float y) {
             // A globe of radius 13: its outline, the equator, two parallels and two meridians.
             const float u = x - 16, v = y - 16, r = std::sqrt(u * u + v * v);
             if (r > 14.2f) return RGBA{0, 0, 0, 0};
             const bool outline = std::abs(r - 13) <= 1.2f;
             const bool equator = std::abs(v) <= 0.9f;
             const bool parallels = std::abs(std::abs(v) - 7.5f) <= 0.8f;
             const float meridian = std::sqrt(u * u / (6.0f * 6.0f) + v * v / (13.0f * 13.0f));
             const bool meridians = std::abs(meridian - 1) * 6 <= 0.9f || std::abs(u) <= 0.9f;
             return Fill(outline || ((equator || parallels || meridians) && r <= 13), {1, 1, 1, 1});
         }},
        {"ModeSatellite", 32, 32,
         [](float x, float y) {
             // Turned by 45 degrees: a body 8 x 8, a boom and two panels 7 x 9, an antenna up right.
             const float u = ((x - 16) + (y - 16)) * 0.70710678f, v = ((x - 16) - (y - 16)) * 0.70710678f;
             const bool body = std::abs(u) <= 4 && std::abs(v) <= 4;
             const bool boom = std::abs(v) <= 0.9f && std::abs(u) <= 7;
             const bool panels = std::abs(v) <= 4.5f && std::abs(u) >= 7 && std::abs(u) <= 14;
             const bool gap = std::abs(v) <= 0.6f && std::abs(u) >= 7;  // the panels' cells
             const bool antenna = Segment(x, y, 18.5f, 13.5f, 22.5f, 9.5f) <= 0.9f ||
                                  (x - 23.5f) * (x - 23.5f) + (y - 8.5f) * (y - 8.5f) <= 4;
             return Fill(((body || boom || panels) && !gap) || antenna, {1, 1, 1, 1});
         }},
        {"ModeGlintor", 32, 32,
         [](float x, float y) {
             // A compass ring of radius 11 round a needle, the north half solid, the south half
             // outlined; two four-pointed stars at the upper corners.
             const float u = x - 16, v = y - 17, r = std::sqrt(u * u + v * v);
             const bool ring = std::abs(r - 11) <= 1.2f;
             const float across = std::abs(u) / 3.5f + std::abs(v) / 8.0f;
             const bool north = v <= 0 && across <= 1;
             const bool south = v > 0 && across <= 1 && across >= 0.62f;
             auto star = [x, y](float cx, float cy, float s) {
                 const float a = std::abs(x - cx), b = std::abs(y - cy);
                 return a * b <= 0.35f * s && a + b <= 2.2f * s;
             };
             return Fill(ring || north || south || star(4, 4, 1.3f) || star(28.5f, 3.5f, 1.0f), {1, 1, 1, 1});
         }},
        {"Plate", 32, 32, [](float x, float y) { return Fill(RoundedBox(x, y, 32, 32, 10) <= 0, {1, 1, 1, 1}); }},
    };
}

// The search's group icons, each written at design size and, as "@2x", at twice it.
std::vector<Art> GroupIcons() {
    return {
        {"Other/Comet", 32, 32,
         [](float x, float y) {
             // A head of radius 5 at the lower left and a tail widening to the upper right.
             if ((x - 10) * (x - 10) + (y - 22) * (y - 22) <= 25) return RGBA{0.9f, 0.95f, 1, 1};
             const float d = Segment(x, y, 10, 22, 28, 4), along = std::clamp((x - 10 + 22 - y) / 36, 0.0f, 1.0f);
             return Fill(d <= 2 + 4 * along, {0.55f, 0.75f, 1, 1 - 0.6f * along});
         }},
        {"Other/MeteorShower", 32, 32,
         [](float x, float y) {
             for (const float o : {-8.0f, 0.0f, 8.0f})
                 if (Segment(x, y, 8 + o, 20 + o, 22 + o, 6 + o) <= 1.5f) return RGBA{1, 0.85f, 0.45f, 1};
             return RGBA{0, 0, 0, 0};
         }},
        {"Missions/Mission", 32, 32,
         [](float x, float y) {
             // A rocket pointing up: a body 8 wide with a pointed nose, two fins and a flame.
             const float u = std::abs(x - 16);
             if (y >= 4 && y <= 12 && u <= (y - 4) / 2) return RGBA{0.95f, 0.3f, 0.25f, 1};
             if (y > 12 && y <= 24 && u <= 4) return RGBA{0.9f, 0.9f, 0.95f, 1};
             if (y > 18 && y <= 26 && u > 4 && u <= 4 + (y - 18)) return RGBA{0.95f, 0.3f, 0.25f, 1};
             return Fill(y > 24 && y <= 30 && u <= 3 - (y - 24) / 2, {1, 0.7f, 0.2f, 1});
         }},
        {"Other/Search", 32, 32, [](float x, float y) { return SearchIcon(x + 96, y); }},
    };
}

// A badge per ISO 3166 country code (no flag pictures are given): a rounded square whose upper
// half takes a colour from the code's first letter and lower half from its second, split by a
// white band, so that codes differ at a glance. "iso3166_<code in lower case>@<s>.png", 64 design
// pixels (128 at @2), for every code ICU knows.
void WriteFlagBadges(const fs::path& folder) {
    auto hue = [](char letter) {
        const float h = static_cast<float>((letter - 'a') % 26) / 26.0f * 6;
        const float f = h - std::floor(h);
        const int sector = static_cast<int>(h) % 6;
        const float v = 0.9f, p = 0.2f, q = p + (v - p) * (1 - f), t = p + (v - p) * f;
        const RGBA table[6] = {{v, t, p, 1}, {q, v, p, 1}, {p, v, t, 1}, {p, q, v, 1}, {t, p, v, 1}, {v, p, q, 1}};
        return table[sector];
    };
    for (const char* const* code = uloc_getISOCountries(); *code; ++code) {
        std::string name = *code;
        if (name.size() != 2) continue;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const RGBA top = hue(name[0]), bottom = hue(name[1]);
        const Art badge{"flag", 64, 64, [top, bottom](float x, float y) {
                            if (RoundedBox(x, y, 64, 64, 10) > 0) return RGBA{0, 0, 0, 0};
                            if (std::abs(y - 32) <= 4) return RGBA{1, 1, 1, 1};
                            return y < 32 ? top : bottom;
                        }};
        for (float s : {1.0f, 2.0f}) WritePng(folder / ("iso3166_" + name + "@" + Suffix(s) + ".png"), badge, s);
    }
}

std::string Material(const std::string& shader, const std::vector<std::pair<std::string, std::string>>& textures) {
    std::string s = "{ \"shader\": \"" + shader + "\", \"properties\": {";
    for (size_t i = 0; i < textures.size(); ++i)
        s += (i ? ", " : " ") + std::string("\"") + textures[i].first + "\": \"" + textures[i].second + "\"";
    return s + " } }\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: interface_art_generator <output data folder>\n";
        return 2;
    }
    try {
        const fs::path resources = fs::path(argv[1]) / "Resources";
        const fs::path textures = resources / "Textures/Interface", materials = resources / "Materials/Interface";
        for (const Art& art : Arts())
            for (float s : Scales) {
                const std::string variant = std::string(art.name) + "@" + Suffix(s);
                WritePng(textures / (variant + ".png"), art, s);
                Write(materials / (variant + ".material"),
                      Material("Sprites/Default", {{"_MainTex", "Textures/Interface/" + variant}}));
            }
        for (float s : Scales)
            Write(materials / ("MaskedFrame@" + Suffix(s) + ".material"),
                  Material("Interface/MaskedSprite", {{"_MainTex", "Textures/Interface/Frame@" + Suffix(s)},
                                                      {"_MaskTex", "Textures/Interface/Mask@" + Suffix(s)}}));
        for (const Art& art : GroupIcons()) {
            WritePng(textures / "Search" / (std::string(art.name) + ".png"), art, 1);
            WritePng(textures / "Search" / (std::string(art.name) + "@2x.png"), art, 2);
        }
        Write(materials / "Sprite@1.material", Material("Sprites/Default", {}));
        WriteFlagBadges(textures / "flags128");
        Write(resources / "Materials/ScrollingText.material", Material("Interface/ScrollingText", {}));
    } catch (const std::exception& e) {
        std::cerr << "interface_art_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
