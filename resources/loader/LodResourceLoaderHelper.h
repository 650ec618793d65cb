#pragma once
// The settings of the level-of-detail loader and its naming rules.
//
// Settings: which sources to try for meshes and textures and in which order, the extension of
// texture files, the content server's base address, the levels a lookup may fall back to, the
// texture slots of a material and default slot offsets and scales. Plain read-write members,
// with the defaults below; nothing changes them after construction.
//
// Naming: a logical name is a relative path without extension or level suffix ("Planets/Earth").
// The level is written as a suffix of at least two digits for packaged resources and bundles
// ("Planets/Earth03"), and becomes a texture size of 2^(level + 7) for texture files. Meshes sit
// in a "Mesh" folder and templates in a "Prefab" folder inserted before the name's last item of
// their bundles. The Get...Path operations are plain string joins (an absolute second part
// replaces the first, as the platform's rule says); GetResourceLocation is what the sources use:
// it refuses a logical name that could leave its folder (an absolute path, "..", a scheme: parts
// such as model ids and tags come from the server) and any resolved local path outside the
// packaged, persistent and cache folders. A CustomFullName is a full path or address by design
// and is taken as it stands, but its local file must lie in one of those folders too.
//
// The packaged data folder is Application::streamingAssetsPath() layered over the build's
// generated files (Paths::PackagedFile): the texture files are generated at build time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/math/Vector2.h"
#include "resources/loader/LodResourceLoadParams.h"
#include "resources/loader/ResourceSourceType.h"

namespace Engine {
class Material;
}

namespace Tarq {

// Where one source finds a resource of one name and level.
struct LodResourceLocation {
    ResourceSourceType source = ResourceSourceType::EngineResource;
    // The resource path in the packaged resources folder, the bundle file, or the texture file
    // (with its extension); for the downloadable sources the file the download is saved to.
    std::string path;
    // The download address of the downloadable sources; empty for the others.
    std::string uri;
    // The bundle sources: the asset's name inside the bundle (the bundle file's name without its
    // extension).
    std::string assetName;
    // The texture file sources: the texture size the level asks for.
    std::optional<int32_t> desiredSize;
};

class LodResourceLoaderHelper {
public:
    // The extension of every bundle file, packaged, downloaded or local, without the point: the
    // engine's bundles (".engine3d").
    static constexpr const char* AssetBundleExtension = Engine::AssetBundle::Extension + 1;
    // The texture files this platform ships: DXT-compressed DDS files (the Android, iOS and macOS
    // builds ship "pvr"). The Parts' default for other platforms is empty, which would leave the
    // packaged files without the extension the existence test needs.
    static constexpr const char* PlatformTextureFileFormat = "dds";
    // The setting that holds the static content server's base address (Engine::Config).
    static constexpr const char* ContentServerSetting = "ContentServerURL";

    LodResourceLoaderHelper();

    std::vector<ResourceSourceType> MeshSourceTypePriorityList;
    std::vector<ResourceSourceType> TextureSourceTypePriorityList;
    std::optional<ResourceSourceType> DefaultMeshSourceType;
    std::optional<ResourceSourceType> DefaultTextureSourceType;
    // The content server's base address (a deployment setting, empty unless configured).
    std::string DefaultServerPrefix;
    std::string DefaultTextureFileFormat;
    bool ResourceLODLookupEnabled = true;
    // Ascending.
    std::vector<int32_t> ResourceLookupSortedLODList;
    std::vector<std::string> MaterialTextureNames;
    std::optional<Engine::Vector2> DefaultMaterialTextureOffset;
    std::optional<Engine::Vector2> DefaultMaterialTextureScale;

    // "Earth" and 3 give "Earth03"; 123 "Earth123"; -1 "Earth-01"; no level the name unchanged.
    static std::string CombineNameWithLOD(const std::string& name, std::optional<int32_t> lod, LodResourceType t);
    // The directory part, the item, then the last item without its extension:
    // ("Planets/Earth.png", "Main") gives "Planets/Main/Earth".
    static std::string InsertItemBeforeLast(const std::string& path, const std::string& itemToInsert);
    // "Mesh" for meshes, "Prefab" for templates; other types unchanged.
    static std::string InsertResourceTypeBeforeLastIfNeeded(const std::string& path, LodResourceType t);
    static std::string GetEngineResourcePath(const std::string& name, LodResourceType t) { return name; }
    std::string GetAssetBundleStreamingAssetsPath(const std::string& name, LodResourceType t) const;
    std::string GetAssetBundleServerUri(const std::string& name, const std::optional<std::string>& serverPrefix,
                                        LodResourceType t) const;
    std::string GetAssetBundleDownloadPath(const std::string& name, LodResourceType t) const;
    std::string GetAssetBundleLocalPath(const std::string& name, LodResourceType t) const;
    std::string GetFileStreamingAssetsPath(const std::string& name, const std::optional<std::string>& format,
                                           LodResourceType t) const;
    std::string GetFileServerUri(const std::string& name, const std::optional<std::string>& format,
                                 const std::optional<std::string>& serverPrefix, LodResourceType t) const;
    std::string GetFileDownloadPath(const std::string& name, const std::optional<std::string>& format,
                                    LodResourceType t) const;
    std::string GetFileLocalPath(const std::string& name, const std::optional<std::string>& format,
                                 LodResourceType t) const;
    // The texture of a material slot: ("Planets/Earth", "Main") gives "Planets/Main/Earth".
    static std::string CombineMaterialTextureName(const std::string& name, const std::string& materialTextureName,
                                                  LodResourceType t);
    // "_" + slot + "Tex".
    static std::string GetShaderTextureName(const std::string& materialTextureName);
    // 2^(lod + 7), the shift count taken modulo 32 (level 3 asks for 1024 texels).
    static int32_t LODToDesiredSize(int32_t lod);

    // The sources one lookup step tries, in order: the named one, else the type's default source,
    // else its priority list (templates and materials have neither: none).
    std::vector<ResourceSourceType> GetSourceTypesToTry(std::optional<ResourceSourceType> named,
                                                        LodResourceType t) const;
    // Where `source` finds the resource the parameters name at their Lod; none (logged) when the
    // source cannot serve it (a file source without a level or for another type than textures)
    // or the name or the resolved path is refused (see the top of this file).
    std::optional<LodResourceLocation> GetResourceLocation(ResourceSourceType source,
                                                           const LodSimpleResourceLoadParams& params,
                                                           LodResourceType t) const;

    // A part of a logical name that stays where it is put: not empty, not "." or "..", without
    // "/", "\", ":" (a scheme or drive) or NUL. For callers that build names from server data.
    static bool IsSafeNameItem(std::string_view item);
    // A logical name whose every "/"-separated item is safe.
    static bool IsSafeName(std::string_view name);
    // Whether a local path or address lies inside the packaged data folder (or the build's
    // generated files), the persistent data folder or the cache folder.
    static bool IsUnderDataFolders(const std::string& path);

    // Sets the slot's texture offset and scale from its parameters, else from the defaults; a
    // value that neither gives leaves the material's own.
    void ApplyMaterialTextureOffsetAndScale(Engine::Material& material, const std::string& materialTextureName,
                                            const LodMaterialTextureLoadParams* params) const;

    // The platform's join and extension rules (see the top of this file).
    static std::string Combine(const std::string& a, const std::string& b);
    // Replaces the text after the last "." of the last item, or appends "." and the extension;
    // an empty extension leaves the path unchanged.
    static std::string ChangeExtension(const std::string& path, const std::string& extension);
    static std::string GetFileNameWithoutExtension(const std::string& path);
    static std::string RemoveExtension(const std::string& path);

private:
    std::string PackagedPath(const std::string& relative) const;
    std::string PersistentPath(const std::string& relative) const;
    std::string FormatOrDefault(const std::optional<std::string>& format) const;
};

}  // namespace Tarq
