#pragma once
// Writes asset bundles (AssetBundle.h): the build's bundle tool and tests fill one with named,
// typed assets and write it out.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

class Mesh;
class Texture2D;

class AssetBundleWriter {
public:
    // The asset's bytes as its file holds them (see AssetBundle.h); false with the reason for an
    // empty name, a name with a NUL or longer than 65535 bytes, or a second asset of that name
    // and type.
    bool Add(std::string name, AssetType type, std::string bytes, std::string* error = nullptr);
    // A texture in the raw form (its pixels must be readable), a mesh as a mesh file, a text.
    bool AddTexture(std::string name, const Texture2D& texture, std::string* error = nullptr);
    bool AddMesh(std::string name, const Mesh& mesh, std::string* error = nullptr);
    bool AddText(std::string name, std::string text, std::string* error = nullptr) {
        return Add(std::move(name), AssetType::Text, std::move(text), error);
    }
    // Every file below the folder whose extension names a type (Asset.h), named by its path
    // below the folder without extension ("Textures/Earth"); other files are left out. Files
    // whose type is JSON (mesh, material, template) must be JSON. False with the reason.
    bool AddFolder(const std::string& folder, std::string* error = nullptr);

    size_t count() const { return _assets.size(); }
    // The bundle's bytes.
    std::string ToBytes() const;
    // Replaces the file whole (AtomicFile); false with the reason.
    bool WriteTo(const std::string& path, std::string* error = nullptr) const;

private:
    struct Pending {
        std::string name;
        AssetType type;
        std::string bytes;
    };
    std::vector<Pending> _assets;
    std::set<std::pair<AssetType, std::string>> _names;  // of _assets, for the check of a second one
};

}  // namespace Engine
