/*
 * Ties asset types to names, file extensions and C++ classes, and turns a file's bytes into a
 * named object. ReadAsset picks the reader by type; a reader gives either an object or a reason
 * for the caller. Materials and templates also get the AssetSource, through which the assets they
 * name are looked up while they load.
 */
#include "engine/assets/Asset.h"

#include <cstring>

#include "engine/assets/MaterialFile.h"
#include "engine/assets/MeshFile.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TextureFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/JsonText.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

constexpr std::pair<AssetType, const char*> Names[] = {{AssetType::Texture, "texture"},
                                                       {AssetType::Mesh, "mesh"},
                                                       {AssetType::Material, "material"},
                                                       {AssetType::Template, "template"},
                                                       {AssetType::Text, "text"},
                                                       {AssetType::AudioClip, "audioclip"}};

// The asset with what it holds: the returned pointer keeps both alive (an aliasing pointer), and
// the asset goes first.
template <typename T>
std::shared_ptr<Object> WithHeld(std::unique_ptr<T> asset, std::vector<std::shared_ptr<Object>> held) {
    // Members are destroyed in reverse order of declaration, so `held` must stay above `asset`:
    // the asset is then gone before the objects it was built with are released.
    struct Holder {
        std::vector<std::shared_ptr<Object>> held;
        std::unique_ptr<T> asset;
    };
    auto holder = std::make_shared<Holder>(Holder{std::move(held), std::move(asset)});
    T* object = holder->asset.get();
    // Shares the holder's reference count but points at the asset; the last copy to go destroys
    // the whole holder.
    return std::shared_ptr<Object>(holder, object);
}

}  // namespace

const std::vector<AssetFileKind>& AssetFileKinds() {
    static const std::vector<AssetFileKind> kinds = {
        {AssetType::Template, {".template"}},
        {AssetType::Material, {".material"}},
        {AssetType::Mesh, {".mesh"}},
        {AssetType::Texture, {".png", ".jpg", ".jpeg"}},
        {AssetType::Text, {".txt", ".json", ".bytes", ".csv", ".xml"}},
        {AssetType::AudioClip, {".wav"}},
    };
    return kinds;
}

std::optional<AssetType> AssetTypeOfFile(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    // A slash after the last dot means that the dot belongs to a folder: "maps.v2/readme" has no
    // extension and yields none.
    if (dot == std::string_view::npos || fileName.find('/', dot) != std::string_view::npos) return std::nullopt;
    // The extension keeps its dot, as in the table, and is compared by exact case: "Earth.png"
    // gives a texture, "Earth.PNG" none.
    const std::string_view ext = fileName.substr(dot);
    for (const auto& kind : AssetFileKinds())
        for (const auto& e : kind.extensions)
            if (ext == e) return kind.type;
    return std::nullopt;
}

const char* ToString(AssetType type) {
    for (const auto& [t, n] : Names)
        if (t == type) return n;
    // Reached for a value outside the table, so messages still get a word.
    return "asset";
}

std::optional<AssetType> AssetTypeFromString(std::string_view name) {
    for (const auto& [t, n] : Names)
        if (name == n) return t;
    return std::nullopt;
}

// dynamic_cast also accepts derived classes, which is how a Texture2D passes as a Texture.
bool IsAssetOfType(const Object& object, AssetType type) {
    switch (type) {
        case AssetType::Texture: return dynamic_cast<const Texture*>(&object) != nullptr;
        case AssetType::Mesh: return dynamic_cast<const Mesh*>(&object) != nullptr;
        case AssetType::Material: return dynamic_cast<const Material*>(&object) != nullptr;
        case AssetType::Template: return dynamic_cast<const ObjectTemplate*>(&object) != nullptr;
        case AssetType::Text: return dynamic_cast<const TextAsset*>(&object) != nullptr;
        case AssetType::AudioClip: return dynamic_cast<const AudioClip*>(&object) != nullptr;
    }
    return false;
}

std::shared_ptr<Object> ReadAsset(AssetType type, const std::string& name, std::string bytes, AssetSource& references,
                                  std::string* error) {
    std::string reason;
    std::shared_ptr<Object> asset;
    switch (type) {
        case AssetType::Texture:
            asset = TextureFile::Read(bytes, reason);
            break;
        case AssetType::Mesh:
            asset = MeshFile::Parse(bytes, reason);
            break;
        case AssetType::Material: {
            nlohmann::json value = JsonText::TryParse(bytes);
            // A parse failure shows as a discarded value here, not as an exception, and leaves
            // `asset` null for the check below.
            if (value.is_discarded()) {
                reason = "not JSON";
                break;
            }
            // Collects the objects that the material needs alive; they are tied to its lifetime
            // once it is made.
            std::vector<std::shared_ptr<Object>> held;
            if (auto material = MaterialFile::FromJson(value, name, references, held, reason))
                asset = WithHeld(std::move(material), std::move(held));
            break;
        }
        case AssetType::Template:
            asset = ObjectTemplate::Parse(bytes, name, references, reason);
            break;
        case AssetType::Text:
            asset = std::make_shared<TextAsset>(std::move(bytes));
            break;
        case AssetType::AudioClip:
            asset = AudioClip::FromWav(bytes, reason);
            break;
    }
    if (!asset) {
        // A reader that gave no reason still yields a message, such as "not a mesh".
        if (error) *error = reason.empty() ? std::string("not a ") + ToString(type) : reason;
        return nullptr;
    }
    asset->name = name;
    return asset;
}

}  // namespace Engine
