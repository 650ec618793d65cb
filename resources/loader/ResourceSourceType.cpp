/*
 * Gives the source and resource types their names and sorts the sources into files and bundles.
 * The source names are also the words object templates use, through the table that
 * RegisterResourceComponents builds from them.
 */
#include "resources/loader/ResourceSourceType.h"

namespace Tarq {

// Changing a string here changes what templates must write for that source.
const char* ToString(ResourceSourceType type) {
    switch (type) {
        case ResourceSourceType::EngineResource: return "EngineResource";
        case ResourceSourceType::StreamingAssetsFile: return "StreamingAssetsFile";
        case ResourceSourceType::StreamingAssetsAssetBundle: return "StreamingAssetsAssetBundle";
        case ResourceSourceType::DownloadableFile: return "DownloadableFile";
        case ResourceSourceType::DownloadableAssetBundle: return "DownloadableAssetBundle";
        case ResourceSourceType::LocalFile: return "LocalFile";
        case ResourceSourceType::LocalAssetBundle: return "LocalAssetBundle";
    }
    // Reached for a number cast to the enum that matches none of its values, such as 7.
    return "Unknown";
}

// EngineResource is neither a file nor a bundle source, so a false answer here doesn't imply a
// bundle.
bool IsFileSource(ResourceSourceType type) {
    return type == ResourceSourceType::StreamingAssetsFile || type == ResourceSourceType::DownloadableFile ||
           type == ResourceSourceType::LocalFile;
}

bool IsAssetBundleSource(ResourceSourceType type) {
    return type == ResourceSourceType::StreamingAssetsAssetBundle ||
           type == ResourceSourceType::DownloadableAssetBundle || type == ResourceSourceType::LocalAssetBundle;
}

const char* ToString(LodResourceType type) {
    switch (type) {
        case LodResourceType::Mesh: return "Mesh";
        case LodResourceType::Texture: return "Texture";
        case LodResourceType::GameObject: return "GameObject";
        case LodResourceType::Material: return "Material";
    }
    return "Unknown";
}

}  // namespace Tarq
