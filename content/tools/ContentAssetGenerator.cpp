// Build tool: the content's packaged resources, made from numbers.
//
//   content_asset_generator <output data folder>
//
// <output>/Resources/Textures/Gallery/dummy_<n>.png for n = 142, 210, 480, 1024: the placeholder a
// gallery picture shows while it loads, an n-pixel square of a quiet grey with a lighter frame
// (the picture providers choose the size nearest to what the screen shows).
// <output>/Resources/Materials/SimpleColoredAlpha.material (blended by alpha and by the sprite's own
// alpha, so that placeholders and pictures can be faded)
// and SimpleColored.material (opaque, for loaded pictures); TaggedTextWithAlpha.material (the news
// blocks' texts: the font's glyph atlas in the vertex colour); NewsFeed/DetailBackground.material
// (the band behind the news text that fades in as the text is pulled up).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "engine/render/ImageConversion.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("can't write " + file.string());
}

std::string Placeholder(int n) {
    const int frame = std::max(1, n / 32);
    std::vector<uint8_t> rgba(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool edge = x < frame || y < frame || x >= n - frame || y >= n - frame;
            const uint8_t v = edge ? 200 : 150;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    auto png = Engine::ImageConversion::EncodePng(n, n, 4, rgba);
    return std::string(png.begin(), png.end());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: content_asset_generator <output data folder>\n";
        return 2;
    }
    try {
        const fs::path resources = fs::path(argv[1]) / "Resources";
        for (int n : {142, 210, 480, 1024})
            Write(resources / "Textures" / "Gallery" / ("dummy_" + std::to_string(n) + ".png"), Placeholder(n));
        Write(resources / "Materials" / "SimpleColoredAlpha.material",
              R"({"shader": "Sprites/Default", "properties": {"_Color": [1, 1, 1, 1]}})" "\n");
        Write(resources / "Materials" / "TaggedTextWithAlpha.material",
              R"({"shader": "GUI/Text Shader", "properties": {"_Color": [1, 1, 1, 1]}})" "\n");
        Write(resources / "Materials" / "SimpleColored.material",
              R"({"shader": "Unlit/Texture", "properties": {"_Color": [1, 1, 1, 1]}})" "\n");
        Write(resources / "Materials" / "NewsFeed" / "DetailBackground.material",
              R"({"shader": "Interface/DetailBackground", "properties": {"_MainTex": "Textures/Interface/Plain@1", "_Color": [1, 1, 1, 1], "_Full": 0}})" "\n");
    } catch (const std::exception& e) {
        std::cerr << "content_asset_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
