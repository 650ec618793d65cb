// Build step: the high-resolution tile images of a planet from its equirectangular map.
//
//   tile_pyramid_generator <map image> <planet folder> <texture type> <tile size> [<depth map>]
//
// Writes <planet folder>/<face>/<texture type>/<level>_<x>_<y>.jpeg for the six faces and every
// level the map can feed: a level is made while its pixels at a face's centre are no denser than
// the map's (tileSize * 2^level / 2 pixels per radian there, against width / (2 pi)), so no level
// only magnifies the map; with a depth map, as deep as that map would go (the clouds' layer as
// deep as the day map's, so that its tiles are magnified smoothly, not shown as the blocks of a
// coarser level). A tile's edge pixels lie on the tile's edges, so that two neighbouring tiles
// hold the same colour along their common edge: a tile is drawn clamped to its own image, and
// pixels half a texel inside would leave a step at every border. A tile pixel's face point
// (u, v) is the grid's (columns along +x, rows along +y, v = 0 at the image's bottom row), turned
// by the face's rotation onto the sphere, and
// coloured from the map by the sphere's longitude and latitude (longitude 0 along +x, 90 degrees
// along +z, as the body-fixed frames of the rotation models and the packaged globe meshes lay
// them; the map's left edge at -180 degrees, its top at +90), bilinearly.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/math/Vector3.h"
#include "engine/render/ImageConversion.h"
#include "render/hires/ObjUtils.h"

namespace fs = std::filesystem;
using Engine::Vector3;

namespace {

struct Map {
    Engine::DecodedImage image;
    // Bilinear, wrapping in longitude and clamped in latitude; x and y in pixels from the top left.
    void Sample(double x, double y, uint8_t* out) const {
        const int w = image.width, h = image.height, c = image.channels;
        x -= 0.5;
        y = std::clamp(y - 0.5, 0.0, static_cast<double>(h - 1));
        const double fx = std::floor(x), fy = std::floor(y);
        const double ax = x - fx, ay = y - fy;
        const int x0 = ((static_cast<int>(fx) % w) + w) % w, x1 = (x0 + 1) % w;
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, h - 1);
        for (int k = 0; k < 3; ++k) {
            const int ch = c >= 3 ? k : 0;
            // The decoded rows run bottom up.
            auto at = [&](int px, int py) { return image.pixels[(static_cast<size_t>(h - 1 - py) * w + px) * c + ch]; };
            const double top = at(x0, y0) * (1 - ax) + at(x1, y0) * ax;
            const double bottom = at(x0, y1) * (1 - ax) + at(x1, y1) * ax;
            out[k] = static_cast<uint8_t>(std::lround(top * (1 - ay) + bottom * ay));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::cerr << "usage: tile_pyramid_generator <map image> <planet folder> <texture type> <tile size> [<depth map>]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    auto decoded = Engine::ImageConversion::Decode(bytes, &error);
    if (!decoded) {
        std::cerr << "tile_pyramid_generator: " << argv[1] << ": " << error << "\n";
        return 1;
    }
    Map map{std::move(*decoded)};
    const fs::path planet(argv[2]);
    const std::string type = argv[3];
    const int tile = std::atoi(argv[4]);
    int depthWidth = map.image.width;
    if (argc == 6) {
        std::ifstream depthIn(argv[5], std::ios::binary);
        const std::vector<uint8_t> depthBytes((std::istreambuf_iterator<char>(depthIn)), {});
        auto depth = Engine::ImageConversion::Decode(depthBytes, &error);
        if (!depth) {
            std::cerr << "tile_pyramid_generator: " << argv[5] << ": " << error << "\n";
            return 1;
        }
        depthWidth = std::max(depthWidth, depth->width);
    }
    constexpr int MaxTexLevel = 4;
    constexpr int Sub = 4;
    int levels = 0;
    while (levels < MaxTexLevel && tile * (1 << (levels + 1)) / 2.0 <= depthWidth / (2 * M_PI)) ++levels;
    const double w = map.image.width, h = map.image.height;
    std::vector<uint8_t> pixels(static_cast<size_t>(tile) * tile * 3);
    size_t files = 0;
    for (int face = 0; face < 6; ++face) {
        const Engine::Quaternion q = Tarq::Sky::HiRes::FaceRotation(face);
        for (int level = 0; level <= levels; ++level) {
            const fs::path folder = planet / Tarq::Sky::HiRes::FaceNames[face] / type;
            fs::create_directories(folder);
            const int count = 1 << level;
            for (int ty = 0; ty < count; ++ty)
                for (int tx = 0; tx < count; ++tx) {
                    for (int row = 0; row < tile; ++row)        // bottom row first
                        for (int col = 0; col < tile; ++col) {
                            // The mean of Sub x Sub samples over the pixel's square on the face,
                            // so that a coarse level is the map made smaller, not picked from it.
                            double sum[3] = {0, 0, 0};
                            for (int j = 0; j < Sub; ++j)
                                for (int i = 0; i < Sub; ++i) {
                                    const double u = (tx + (col + (i + 0.5) / Sub - 0.5) / (tile - 1.0)) / count;
                                    const double v = (ty + (row + (j + 0.5) / Sub - 0.5) / (tile - 1.0)) / count;
                                    const Vector3 d =
                                        q * Vector3(static_cast<float>(u - 0.5), static_cast<float>(v - 0.5), -0.5f);
                                    const double lon = std::atan2(d.z, d.x), lat = std::atan2(d.y, std::hypot(d.x, d.z));
                                    const double s = (lon * 180 / M_PI + 180) / 360, t = (lat * 180 / M_PI + 90) / 180;
                                    uint8_t one[3];
                                    map.Sample(s * w, (1 - t) * h, one);
                                    for (int k = 0; k < 3; ++k) sum[k] += one[k];
                                }
                            for (int k = 0; k < 3; ++k)
                                pixels[(static_cast<size_t>(row) * tile + col) * 3 + static_cast<size_t>(k)] =
                                    static_cast<uint8_t>(std::lround(sum[k] / (Sub * Sub)));
                        }
                    const auto jpeg = Engine::ImageConversion::EncodeJpeg(tile, tile, 3, pixels, 90);
                    const fs::path file = folder / (std::to_string(level) + "_" + std::to_string(tx) + "_" +
                                                    std::to_string(ty) + ".jpeg");
                    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                                static_cast<std::streamsize>(jpeg.size()));
                    ++files;
                }
        }
    }
    std::cout << planet.filename().string() << " " << type << ": levels 0.." << levels << ", " << files << " tiles\n";
    return 0;
}
