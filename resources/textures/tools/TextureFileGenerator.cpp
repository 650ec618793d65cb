// Build tool: the packaged texture files and search icons, from the planet maps and sprites in
// data/textures (see its CREDITS.md, copied beside the output).
//
//   texture_file_generator <data/textures> <output data folder>
//
// Texture files: each map becomes the material slot texture the surfaces name ("Planets/Main/
// Earth", "Planets/Night/Earth", "Planets/Clouds/Earth"; a moon's below "Moons", "Moons/Main/Moon",
// where the globes of moons look for theirs), as <output>/<name>.dds: the 2:1 map
// resampled to a square of its width (a sphere's texture coordinates cover the square the same
// way), with its full mip chain, DXT1 (DXT5 where the map has transparency) compressed with
// libsquish. Rows are stored bottom first, as the engine's raw texture data is.
//
// Bundle: the Earth's main texture at level 0 (128 texels, DXT1 with its mips) as the packaged
// asset bundle <output>/Planets/Main/Earth00.engine3d, whose one asset is "Earth00" (the
// packaged-bundle source of that texture and level).
//
// Icons: <output>/Resources/Textures/Interface/Search/<kind>/<name>.png, 32 pixels, and
// <name>@2x.png, 64 pixels: the bodies as lit globes drawn from their maps, the ISS and a
// generic satellite from the sprites, and a star as a glow.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"
#include "resources/textures/tools/TextureFileWriter.h"

namespace {

namespace fs = std::filesystem;
using Tarq::TextureFiles::Image;

constexpr double Pi = 3.14159265358979323846;

Image Load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto decoded = Engine::ImageConversion::Decode(bytes, &error);
    if (!decoded) throw std::runtime_error(file.string() + ": " + error);
    Image image{decoded->width, decoded->height,
                std::vector<uint8_t>(static_cast<size_t>(decoded->width) * decoded->height * 4)};
    for (size_t i = 0, n = static_cast<size_t>(decoded->width) * decoded->height; i < n; ++i)
        for (int c = 0; c < 4; ++c) {
            const int channels = decoded->channels;
            uint8_t v = 255;
            if (c < 3) v = decoded->pixels[i * channels + (channels >= 3 ? c : 0)];
            else if (channels == 4) v = decoded->pixels[i * 4 + 3];
            image.rgba[i * 4 + c] = v;
        }
    return image;
}

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WritePng(const fs::path& file, const Image& image) {
    const auto png = Engine::ImageConversion::EncodePng(image.width, image.height, 4, image.rgba);
    if (png.empty()) throw std::runtime_error("cannot encode " + file.string());
    Write(file, std::string(png.begin(), png.end()));
}

// The map's colour at a longitude and latitude (radians; the map spans -180..180, north up).
void Sample(const Image& map, double lon, double lat, double rgb[3]) {
    const double u = (lon + Pi) / (2 * Pi), v = (lat + Pi / 2) / Pi;
    const double sx = std::clamp(u * map.width - 0.5, 0.0, map.width - 1.0);
    const double sy = std::clamp(v * map.height - 0.5, 0.0, map.height - 1.0);
    const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
    const int x1 = std::min(x0 + 1, map.width - 1), y1 = std::min(y0 + 1, map.height - 1);
    const double fx = sx - x0, fy = sy - y0;
    for (int c = 0; c < 3; ++c)
        rgb[c] = ((map.At(x0, y0)[c] * (1 - fx) + map.At(x1, y0)[c] * fx) * (1 - fy) +
                  (map.At(x0, y1)[c] * (1 - fx) + map.At(x1, y1)[c] * fx) * fy);
}

// A globe seen from the equator at longitude 0, lit from the upper left (unlit when it glows),
// its edge smoothed by 4 x 4 samples per pixel.
Image Globe(const Image& map, int size, bool glows) {
    Image out{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
    const double light[3] = {-0.55, 0.55, 0.63};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum[3] = {0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double px = ((x + (sx + 0.5) / 4) / size) * 2 - 1;
                    const double py = ((y + (sy + 0.5) / 4) / size) * 2 - 1;
                    const double r2 = px * px + py * py;
                    if (r2 >= 1) continue;
                    const double pz = std::sqrt(1 - r2);
                    double rgb[3];
                    Sample(map, std::atan2(px, pz), std::asin(py), rgb);
                    const double lit =
                        glows ? 1.0 : 0.2 + 0.8 * std::max(0.0, px * light[0] + py * light[1] + pz * light[2]);
                    for (int c = 0; c < 3; ++c) sum[c] += rgb[c] * lit;
                    ++covered;
                }
            if (!covered) continue;
            uint8_t* p = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::clamp(std::lround(sum[c] / covered), 0L, 255L));
            p[3] = static_cast<uint8_t>(std::lround(255.0 * covered / 16));
        }
    return out;
}

// A sprite on a black ground, fitted into a transparent square; the ground becomes transparent.
Image Sprite(const Image& sprite, int size) {
    const double scale = static_cast<double>(size) / std::max(sprite.width, sprite.height);
    const int w = std::max(1, static_cast<int>(std::lround(sprite.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(sprite.height * scale)));
    const Image fitted = Tarq::TextureFiles::Resample(sprite, w, h);
    Image out{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
    const int ox = (size - w) / 2, oy = (size - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = fitted.At(x, y);
            uint8_t* d = &out.rgba[(static_cast<size_t>(y + oy) * size + x + ox) * 4];
            const int brightest = std::max({s[0], s[1], s[2]});
            std::copy(s, s + 3, d);
            d[3] = static_cast<uint8_t>(std::min(255, brightest * 4));
        }
    return out;
}

// A white-yellow glow fading to the edge.
Image Star(int size) {
    Image out{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5) / size * 2 - 1, dy = (y + 0.5) / size * 2 - 1;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double a = std::clamp(std::exp(-r * r * 9) + 0.35 * std::max(0.0, 1 - r) * std::max(0.0, 1 - r), 0.0, 1.0);
            uint8_t* p = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = 255;
            p[1] = 244;
            p[2] = 214;
            p[3] = static_cast<uint8_t>(std::lround(255 * a));
        }
    return out;
}

struct Map {
    const char* file;
    const char* texture;  // the logical texture name
    const char* icon;     // the search icon under the icons folder, or null
};

const std::vector<Map> Maps = {
    {"sun.png", "Planets/Main/Sun", "Planets/Sun"},
    {"mercury.png", "Planets/Main/Mercury", "Planets/Mercury"},
    {"venus.png", "Planets/Main/Venus", "Planets/Venus"},
    {"earth.jpg", "Planets/Main/Earth", "Planets/Earth"},
    {"earth-night.jpg", "Planets/Night/Earth", nullptr},
    {"earth-clouds.png", "Planets/Clouds/Earth", nullptr},
    {"moon.png", "Moons/Main/Moon", "Planets/Moon"},
    {"mars.png", "Planets/Main/Mars", "Planets/Mars"},
    {"phobos.png", "Moons/Main/Phobos", "Planets/Phobos"},
    {"deimos.png", "Moons/Main/Deimos", "Planets/Deimos"},
    {"jupiter.png", "Planets/Main/Jupiter", "Planets/Jupiter"},
    {"io.png", "Moons/Main/Io", "Planets/Io"},
    {"europa.png", "Moons/Main/Europa", "Planets/Europa"},
    {"ganymede.png", "Moons/Main/Ganymede", "Planets/Ganymede"},
    {"callisto.png", "Moons/Main/Callisto", "Planets/Callisto"},
    {"saturn.png", "Planets/Main/Saturn", "Planets/Saturn"},
    {"titan.png", "Moons/Main/Titan", "Planets/Titan"},
    {"uranus.png", "Planets/Main/Uranus", "Planets/Uranus"},
    {"neptune.png", "Planets/Main/Neptune", "Planets/Neptune"},
    {"triton.png", "Moons/Main/Triton", "Planets/Triton"},
    {"pluto.png", "Planets/Main/Pluto", "Planets/Pluto"},
    {"charon.png", "Planets/Main/Charon", "Planets/Charon"},
};

constexpr const char* IconFolder = "Resources/Textures/Interface/Search";
constexpr int IconSize = 32;

void WriteIcon(const fs::path& out, const std::string& name, const Image& x1, const Image& x2) {
    WritePng(out / IconFolder / (name + ".png"), x1);
    WritePng(out / IconFolder / (name + "@2x.png"), x2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: texture_file_generator <data/textures> <output data folder>\n";
        return 2;
    }
    const fs::path source = argv[1], out = argv[2];
    try {
        for (const Map& m : Maps) {
            const Image map = Load(source / m.file);
            const Image square = Tarq::TextureFiles::Resample(map, map.width, map.width);
            const auto kind =
                Tarq::TextureFiles::HasAlpha(map) ? Tarq::TextureFiles::DxtKind::DXT5 : Tarq::TextureFiles::DxtKind::DXT1;
            Write(out / (std::string(m.texture) + ".dds"),
                  Tarq::TextureFiles::WriteDds(Tarq::TextureFiles::MipChain(square), kind));
            if (m.icon) {
                const bool glows = std::string(m.file) == "sun.png";
                WriteIcon(out, m.icon, Globe(map, IconSize, glows), Globe(map, 2 * IconSize, glows));
            }
            if (std::string(m.texture) == std::string("Planets/Main/Earth")) {
                const auto levels = Tarq::TextureFiles::MipChain(Tarq::TextureFiles::Resample(square, 128, 128));
                const std::string blocks = Tarq::TextureFiles::DxtLevels(levels, Tarq::TextureFiles::DxtKind::DXT1);
                Engine::Texture2D texture(128, 128, Engine::TextureFormat::DXT1, true);
                Engine::AssetBundleWriter bundle;
                std::string error;
                if (!texture.LoadRawTextureData(reinterpret_cast<const uint8_t*>(blocks.data()), blocks.size()) ||
                    !bundle.AddTexture("Earth00", texture, &error) ||
                    !bundle.WriteTo((out / "Planets/Main/Earth00.engine3d").string(), &error))
                    throw std::runtime_error("the Earth00 bundle: " + error);
            }
            if (std::string(m.file) == "pluto.png")
                WriteIcon(out, "Dwarfs/Dwarf", Globe(map, IconSize, false), Globe(map, 2 * IconSize, false));
            if (std::string(m.file) == "deimos.png")
                WriteIcon(out, "Asteroids/Asteroid", Globe(map, IconSize, false), Globe(map, 2 * IconSize, false));
        }
        const Image iss = Load(source / "iss-sprite.png"), hubble = Load(source / "hubble-sprite.png");
        WriteIcon(out, "Satellites/25544", Sprite(iss, IconSize), Sprite(iss, 2 * IconSize));
        WriteIcon(out, "Satellites/Default", Sprite(hubble, IconSize), Sprite(hubble, 2 * IconSize));
        WritePng(out / IconFolder / "Other/Satellites.png", Sprite(hubble, IconSize));
        WriteIcon(out, "Stars/Star", Star(IconSize), Star(2 * IconSize));
        for (const fs::path& folder : {out / "Planets", out / "Moons", out / IconFolder})
            fs::copy_file(source / "CREDITS.md", folder / "CREDITS.md", fs::copy_options::overwrite_existing);
    } catch (const std::exception& e) {
        std::cerr << "texture_file_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
