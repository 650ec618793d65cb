#pragma once
// The kinds of asset that the packaged resources folder and the asset bundles hold, the text
// asset, and where a loading asset finds the assets it names.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// Numbered as asset bundles store them: never renumber.
enum class AssetType : uint8_t { Texture = 1, Mesh = 2, Material = 3, Template = 4, Text = 5, AudioClip = 6 };

// "texture", "mesh", "material", "template", "text", "audioclip".
const char* ToString(AssetType type);
std::optional<AssetType> AssetTypeFromString(std::string_view name);
// The file extensions of each type, in the order an untyped load tries the types:
//   template .template, material .material, mesh .mesh, texture .png .jpg .jpeg,
//   text .txt .json .bytes .csv .xml, audio clip .wav
struct AssetFileKind {
    AssetType type;
    std::vector<std::string> extensions;
};
const std::vector<AssetFileKind>& AssetFileKinds();
// The type of a file by its extension ("Earth.png": texture); none for another extension.
std::optional<AssetType> AssetTypeOfFile(std::string_view fileName);
// Whether the object is an asset of that type (a Texture2D is a texture, and so on).
bool IsAssetOfType(const Object& object, AssetType type);

class Texture;
class Texture2D;
class Mesh;
class Material;
class ObjectTemplate;
class TextAsset;
class AudioClip;

// The asset type of a C++ type (Texture2D and Texture are textures).
template <typename T>
constexpr AssetType AssetTypeOf() {
    if constexpr (std::is_same_v<T, Texture> || std::is_same_v<T, Texture2D>) return AssetType::Texture;
    else if constexpr (std::is_same_v<T, Mesh>) return AssetType::Mesh;
    else if constexpr (std::is_same_v<T, Material>) return AssetType::Material;
    else if constexpr (std::is_same_v<T, ObjectTemplate>) return AssetType::Template;
    else if constexpr (std::is_same_v<T, AudioClip>) return AssetType::AudioClip;
    else {
        static_assert(std::is_same_v<T, TextAsset>, "not an asset type");
        return AssetType::Text;
    }
}

// Text or bytes, as a file held them.
class TextAsset : public Object {
public:
    explicit TextAsset(std::string bytes) : _bytes(std::move(bytes)) {}
    const std::string& text() const { return _bytes; }
    std::vector<uint8_t> bytes() const { return {_bytes.begin(), _bytes.end()}; }

private:
    std::string _bytes;
};

// Where the assets named by another asset are looked up while it loads: a material's textures,
// a template's meshes, materials and textures come from the same folder or bundle.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // Null when the source holds no asset of that name and type.
    virtual std::shared_ptr<Object> LoadAsset(std::string_view name, AssetType type) = 0;
    // For messages: "the packaged resources", "bundle /path/x.engine3d".
    virtual std::string Describe() const = 0;
};

// Turns a file's bytes into the asset of the given type, named `name`; the assets it names come
// from `references`. Null, with the reason in `error`, for bytes that are not such an asset.
// Parts that are missing or malformed inside a material or template are logged (once, here)
// and left out; the asset is still made.
std::shared_ptr<Object> ReadAsset(AssetType type, const std::string& name, std::string bytes, AssetSource& references,
                                  std::string* error);

}  // namespace Engine
