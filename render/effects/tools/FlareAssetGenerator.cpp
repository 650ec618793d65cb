// Build tool: the lens flares' sprite sheet (FlareTextures.h), written into the build's generated
// data folder as Resources/Textures/Flares.png.
//
//   flare_asset_generator <output data folder>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/render/ImageConversion.h"
#include "render/effects/FlareTextures.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::cerr << "usage: flare_asset_generator <output data folder>\n";
        return 2;
    }
    const auto sheet = Tarq::Sky::FlareTextures::Sheet();
    std::vector<uint8_t> rgba;
    for (int y = sheet->height() - 1; y >= 0; --y)  // PNG rows top first
        for (int x = 0; x < sheet->width(); ++x) {
            const Engine::Color32 c = Engine::Color32::From(sheet->GetPixel(x, y));
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    const auto png = Engine::ImageConversion::EncodePng(sheet->width(), sheet->height(), 4, rgba);
    const fs::path file = fs::path(argv[1]) / "Resources/Textures/Flares.png";
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        std::cerr << "flare_asset_generator: cannot write " << file << "\n";
        return 1;
    }
    return 0;
}
