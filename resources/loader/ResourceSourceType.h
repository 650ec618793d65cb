#pragma once
// Where a resource comes from, and the kinds of resource the level-of-detail loader finds by name.
#include <cstdint>

namespace Tarq {

// Numbered as stored settings and callers know them: never renumber.
enum class ResourceSourceType : int32_t {
    EngineResource = 0,              // the packaged resources folder (any type, level as a suffix)
    StreamingAssetsFile = 1,         // a texture file in the packaged data folder
    StreamingAssetsAssetBundle = 2,  // a bundle in the packaged data folder
    DownloadableFile = 3,            // a texture file downloaded into the persistent folder
    DownloadableAssetBundle = 4,     // a bundle downloaded into the persistent folder
    LocalFile = 5,                   // a texture file already in the persistent folder
    LocalAssetBundle = 6,            // a bundle already in the persistent folder
};

const char* ToString(ResourceSourceType type);
// The three sources that read texture files (textures only; the level picks the texture size).
bool IsFileSource(ResourceSourceType type);
bool IsAssetBundleSource(ResourceSourceType type);

// The resource types the loader tells apart: meshes live in a "Mesh" folder and scene-object
// templates in a "Prefab" folder of their bundles; only meshes and textures have sources of
// their own (materials reach them through their textures and mesh).
enum class LodResourceType { Mesh, Texture, GameObject, Material };

const char* ToString(LodResourceType type);

}  // namespace Tarq
