/*
 * Packs one body's interior into three bundle files of one asset each: two meshes and a texture of
 * the layers. Each goes through the same helper, which makes the folder, lets the caller add the
 * asset and then saves it.
 */
#include "render/surfaces/tools/InteriorAssets.h"

#include <filesystem>
#include <stdexcept>

#include "engine/assets/AssetBundleWriter.h"

namespace Tarq::Sky::InteriorAssets {

namespace {

namespace fs = std::filesystem;

template <typename Add>
void WriteBundle(const fs::path& file, Add add) {
    Engine::AssetBundleWriter bundle;
    std::string error;
    fs::create_directories(file.parent_path());
    // The asset takes the file's name without its extension. A failed add skips the write, so the
    // thrown message carries the reason of the step that failed.
    if (!add(bundle, file.stem().string(), error) || !bundle.WriteTo(file.string(), &error))
        throw std::runtime_error("the interior bundle " + file.string() + ": " + error);
}

}  // namespace

void WriteBundles(const std::string& out, const std::string& prefix, const std::string& tag,
                  const std::vector<InteriorModel::Layer>& layers) {
    const fs::path folder = fs::path(out) / prefix / "Interiors";
    const Engine::Mesh parts[] = {InteriorModel::FixedPart(), InteriorModel::OpeningPart()};
    // The order of parts sets the names: for the tag Earth, Earth0 is the fixed part and Earth1
    // the opening one.
    for (int i = 0; i < 2; ++i)
        WriteBundle(folder / "Mesh" / (tag + std::to_string(i) + ".engine3d"),
                    [&](Engine::AssetBundleWriter& b, const std::string& name, std::string& error) {
                        return b.AddMesh(name, parts[i], &error);
                    });
    const auto texture = InteriorModel::LayersTexture(layers);
    WriteBundle(folder / "Textures" / (tag + ".engine3d"),
                [&](Engine::AssetBundleWriter& b, const std::string& name, std::string& error) {
                    return b.AddTexture(name, *texture, &error);
                });
}

}  // namespace Tarq::Sky::InteriorAssets
