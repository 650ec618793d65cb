#pragma once
// The records that describe one load of the level-of-detail loader. The caller creates one,
// fills what it wants to decide itself and hands it to one load; every field starts unset, and a
// field that is set wins over the loader's own choice (and over the entry point's arguments) for
// that load only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "resources/loader/ResourceSourceType.h"

namespace Engine {
class Material;
}

namespace Tarq {

class LodResourceLoadParams {
public:
    virtual ~LodResourceLoadParams() = default;

    // The logical name: a path relative to its source root, without level suffix or extension.
    std::optional<std::string> Name;
    // The requested level of detail; none loads the bare name (file sources then find nothing).
    std::optional<int32_t> Lod;
    // The one source to load from; none lets the loader choose.
    std::optional<ResourceSourceType> SourceType;

    // Copies the entry point's arguments into the fields the caller left unset.
    void FillUnset(const std::optional<std::string>& name, std::optional<int32_t> lod,
                   std::optional<ResourceSourceType> sourceType) {
        if (!Name) Name = name;
        if (!Lod) Lod = lod;
        if (!SourceType) SourceType = sourceType;
    }

    // The record to use for a load: the caller's, else a new one of the right class.
    template <typename T>
    static std::shared_ptr<T> OrNew(std::shared_ptr<T> params) {
        return params ? std::move(params) : std::make_shared<T>();
    }
};

// A resource that comes from one file or one bundle entry.
class LodSimpleResourceLoadParams : public LodResourceLoadParams {
public:
    // A complete path (or address) that replaces the one derived from Name and the source; with
    // it no lower level stands in.
    std::optional<std::string> CustomFullName;
};

class LodMeshLoadParams : public LodSimpleResourceLoadParams {};

// A scene-object template.
class LodGameObjectLoadParams : public LodSimpleResourceLoadParams {};

class LodTextureLoadParams : public LodSimpleResourceLoadParams {
public:
    // The extension of a texture file; none means the settings' DefaultTextureFileFormat.
    std::optional<std::string> TextureFormat;
};

// One texture slot of a material; its inherited fields, when set, override the slot texture's
// derived name, level, source, full path and extension.
class LodMaterialTextureLoadParams : public LodTextureLoadParams {
public:
    std::optional<Engine::Vector2> TextureOffset;
    std::optional<Engine::Vector2> TextureScale;
};

class LodMaterialLoadParams : public LodResourceLoadParams {
public:
    // The shader, by name, of the new material the load creates.
    std::optional<std::string> ShaderName;
    // An existing material to set the textures on instead; never destroyed by the loader.
    Engine::Material* MaterialToFill = nullptr;
    // Carried with the record and not consulted: each slot texture takes its extension from its
    // own parameters or from DefaultTextureFileFormat.
    std::optional<std::string> TextureFormat;
    std::map<std::string, std::shared_ptr<LodMaterialTextureLoadParams>> MaterialTextureNameToParams;
    // The slots to try; none means the settings' MaterialTextureNames.
    std::optional<std::vector<std::string>> MaterialTextureNames;
};

}  // namespace Tarq
