/*
 * Turns a resource's name, LOD and type into the place where each kind of source keeps it.
 * GetSourceTypesToTry gives the sources in order, and GetResourceLocation works out one source's
 * path, address, asset name and texture size, or none. It checks derived names before building
 * paths from them, and checks the finished path against the data folders, except for engine
 * resources. The defaults set in the constructor fill in whatever a request leaves open. Separate
 * helpers name a material's textures and apply their offset and scale.
 */
#include "resources/loader/LodResourceLoaderHelper.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "framework/Paths.h"

namespace Tarq {

namespace fs = std::filesystem;

namespace {

std::string LastItem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Gives an empty string for a path without a folder, which Combine then leaves out.
std::string DirectoryPart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The path made absolute and normal, without following links.
fs::path Normal(const std::string& path) {
    // The error code form does not throw when the path cannot be made absolute; the path is then
    // used as given. Normalising works on the text alone, so the file need not exist:
    // "/data/a/../b" becomes "/data/b".
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    if (ec) p = fs::path(path);
    return p.lexically_normal();
}

// Compares item by item, since a plain text prefix would take "/data/app2" for a part of
// "/data/app". Both paths must already be normal, or a ".." in them would be compared as an
// ordinary item.
bool IsInside(const fs::path& path, const fs::path& root) {
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// Looks for items that are exactly "..", so "a..b" does not count.
bool HasParentItem(std::string_view rest) {
    size_t start = 0;
    while (start <= rest.size()) {
        // The minimum turns "no further slash" into the end of the text. The last item is then
        // tested like the others, and the next start lies past the end and stops the loop.
        const size_t slash = std::min(rest.find('/', start), rest.size());
        if (rest.substr(start, slash - start) == "..") return true;
        start = slash + 1;
    }
    return false;
}

}  // namespace

// Neither priority list contains a downloadable source, so with these values a load uses the
// network only when it names such a source.
LodResourceLoaderHelper::LodResourceLoaderHelper()
    : MeshSourceTypePriorityList{ResourceSourceType::EngineResource, ResourceSourceType::StreamingAssetsAssetBundle,
                                 ResourceSourceType::LocalAssetBundle},
      TextureSourceTypePriorityList{ResourceSourceType::EngineResource, ResourceSourceType::StreamingAssetsAssetBundle,
                                    ResourceSourceType::StreamingAssetsFile, ResourceSourceType::LocalAssetBundle,
                                    ResourceSourceType::LocalFile},
      DefaultServerPrefix(Engine::Config::Get(ContentServerSetting)),
      DefaultTextureFileFormat(PlatformTextureFileFormat),
      MaterialTextureNames{"Main",   "Night", "Clouds",   "Bump",         "CloudsGlossLight", "Detail", "DetailL",
                           "DetailR", "Shadow", "Flow", "Activity", "FlowActivity", "Light"} {
    for (int32_t lod = 0; lod <= 16; ++lod) ResourceLookupSortedLODList.push_back(lod);
}

// An absolute second part replaces the first: "a" and "b" give "a/b", "a/" and "b" also give
// "a/b", but "a" and "/b" give "/b". An empty part adds no slash.
std::string LodResourceLoaderHelper::Combine(const std::string& a, const std::string& b) {
    if (a.empty() || (!b.empty() && b.front() == '/')) return b;
    if (b.empty()) return a;
    return a.back() == '/' ? a + b : a + "/" + b;
}

// Accepts the extension with or without its dot. An empty one leaves the path as it is, old
// extension included.
std::string LodResourceLoaderHelper::ChangeExtension(const std::string& path, const std::string& extension) {
    std::string_view ext = extension;
    if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    if (ext.empty()) return path;
    return RemoveExtension(path) + "." + std::string(ext);
}

std::string LodResourceLoaderHelper::RemoveExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "v1.2/Earth" is returned whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::string LodResourceLoaderHelper::GetFileNameWithoutExtension(const std::string& path) {
    return RemoveExtension(LastItem(path));
}

// The magnitude is padded to at least two digits and the sign goes in front: 1 gives "01", 12
// gives "12", 120 gives "120" and -3 gives "-03". Without a LOD the name stays as it is.
std::string LodResourceLoaderHelper::CombineNameWithLOD(const std::string& name, std::optional<int32_t> lod,
                                                        LodResourceType) {
    if (!lod) return name;
    // Widened first, because the smallest 32-bit value has no positive counterpart and negating it
    // would overflow.
    const int64_t value = *lod;
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return name + (value < 0 ? "-" : "") + digits;
}

// "Models/Probe01" with "Prefab" gives "Models/Prefab/Probe01", and a bare "Probe01" gives
// "Prefab/Probe01". An extension on the last item is dropped.
std::string LodResourceLoaderHelper::InsertItemBeforeLast(const std::string& path, const std::string& itemToInsert) {
    return Combine(Combine(DirectoryPart(path), itemToInsert), GetFileNameWithoutExtension(path));
}

std::string LodResourceLoaderHelper::InsertResourceTypeBeforeLastIfNeeded(const std::string& path, LodResourceType t) {
    if (t == LodResourceType::Mesh) return InsertItemBeforeLast(path, "Mesh");
    if (t == LodResourceType::GameObject) return InsertItemBeforeLast(path, "Prefab");
    return path;
}

std::string LodResourceLoaderHelper::PackagedPath(const std::string& relative) const {
    return Paths::PackagedFile(Engine::Application::streamingAssetsPath(), relative);
}

// An absolute argument would replace the data folder altogether. GetResourceLocation rules this
// out by refusing names that start with a slash.
std::string LodResourceLoaderHelper::PersistentPath(const std::string& relative) const {
    return Combine(Engine::Application::persistentDataPath(), relative);
}

// Only a missing format selects the default; an empty one is passed on and makes ChangeExtension
// keep the path unchanged.
std::string LodResourceLoaderHelper::FormatOrDefault(const std::optional<std::string>& format) const {
    return format ? *format : DefaultTextureFileFormat;
}

std::string LodResourceLoaderHelper::GetAssetBundleStreamingAssetsPath(const std::string& name,
                                                                       LodResourceType t) const {
    return PackagedPath(InsertResourceTypeBeforeLastIfNeeded(name, t) + "." + AssetBundleExtension);
}

// The address has no extension, unlike the saved file: "Models/Probe01" becomes
// "AssetBundles/Models/Prefab/Probe01" below the prefix.
std::string LodResourceLoaderHelper::GetAssetBundleServerUri(const std::string& name,
                                                             const std::optional<std::string>& serverPrefix,
                                                             LodResourceType t) const {
    return Combine(Combine(serverPrefix ? *serverPrefix : DefaultServerPrefix, "AssetBundles"),
                   InsertResourceTypeBeforeLastIfNeeded(name, t));
}

std::string LodResourceLoaderHelper::GetAssetBundleDownloadPath(const std::string& name, LodResourceType t) const {
    return ChangeExtension(PersistentPath(InsertResourceTypeBeforeLastIfNeeded(name, t)), AssetBundleExtension);
}

// The same path as the download's, so a local load finds what an earlier download saved.
// GetFileLocalPath does likewise for files.
std::string LodResourceLoaderHelper::GetAssetBundleLocalPath(const std::string& name, LodResourceType t) const {
    return GetAssetBundleDownloadPath(name, t);
}

std::string LodResourceLoaderHelper::GetFileStreamingAssetsPath(const std::string& name,
                                                                const std::optional<std::string>& format,
                                                                LodResourceType t) const {
    return PackagedPath(ChangeExtension(InsertResourceTypeBeforeLastIfNeeded(name, t), FormatOrDefault(format)));
}

// The extension is set on the finished address: "Planets/Main/Earth" with "dds" ends in
// "Planets/Main/Earth.dds". A prefix given by the caller wins over the default one.
std::string LodResourceLoaderHelper::GetFileServerUri(const std::string& name, const std::optional<std::string>& format,
                                                      const std::optional<std::string>& serverPrefix,
                                                      LodResourceType t) const {
    return ChangeExtension(Combine(serverPrefix ? *serverPrefix : DefaultServerPrefix,
                                   InsertResourceTypeBeforeLastIfNeeded(name, t)),
                           FormatOrDefault(format));
}

std::string LodResourceLoaderHelper::GetFileDownloadPath(const std::string& name,
                                                         const std::optional<std::string>& format,
                                                         LodResourceType t) const {
    return ChangeExtension(PersistentPath(InsertResourceTypeBeforeLastIfNeeded(name, t)), FormatOrDefault(format));
}

std::string LodResourceLoaderHelper::GetFileLocalPath(const std::string& name, const std::optional<std::string>& format,
                                                      LodResourceType t) const {
    return GetFileDownloadPath(name, format, t);
}

// Each texture slot has its own folder: "Planets/Earth" with "Main" gives "Planets/Main/Earth".
std::string LodResourceLoaderHelper::CombineMaterialTextureName(const std::string& name,
                                                                const std::string& materialTextureName,
                                                                LodResourceType) {
    return InsertItemBeforeLast(name, materialTextureName);
}

std::string LodResourceLoaderHelper::GetShaderTextureName(const std::string& materialTextureName) {
    return "_" + materialTextureName + "Tex";
}

// Each LOD doubles the size: 0 gives 128, 1 gives 256 and 4 gives 2048. The sum is widened so that
// it cannot overflow, and the mask keeps the shift below 32, where it is defined. Far values
// therefore wrap round: LOD 25 shifts by 0 and gives 1.
int32_t LodResourceLoaderHelper::LODToDesiredSize(int32_t lod) {
    const uint32_t shift = static_cast<uint32_t>(static_cast<int64_t>(lod) + 7) & 31u;
    return static_cast<int32_t>(uint32_t(1) << shift);
}

// A source named by the caller comes first, then the type's default source, then its priority
// list. The first two are returned alone, so no other source stands in when they fail. Types other
// than mesh and texture get an empty list unless a source is named.
std::vector<ResourceSourceType> LodResourceLoaderHelper::GetSourceTypesToTry(std::optional<ResourceSourceType> named,
                                                                             LodResourceType t) const {
    if (named) return {*named};
    if (t == LodResourceType::Mesh) {
        if (DefaultMeshSourceType) return {*DefaultMeshSourceType};
        return MeshSourceTypePriorityList;
    }
    if (t == LodResourceType::Texture) {
        if (DefaultTextureSourceType) return {*DefaultTextureSourceType};
        return TextureSourceTypePriorityList;
    }
    return {};
}

bool LodResourceLoaderHelper::IsSafeNameItem(std::string_view item) {
    if (item.empty() || item == "." || item == "..") return false;
    // The length is given because the set includes a zero character, at which a plain C string
    // would end. Refusing the backslash and the colon keeps out other separators and drive
    // letters.
    return item.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// Tests each item between slashes. A leading, trailing or doubled slash produces an empty item, so
// "/a", "a/" and "a//b" are all refused.
bool LodResourceLoaderHelper::IsSafeName(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        if (!IsSafeNameItem(name.substr(start, slash - start))) return false;
        start = slash + 1;
    }
    return true;
}

bool LodResourceLoaderHelper::IsUnderDataFolders(const std::string& path) {
    // A zero character would end the path early in system calls that take C strings, so the path
    // opened could differ from the one checked here.
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    const std::vector<std::string> roots{Engine::Application::streamingAssetsPath(), Paths::GeneratedDataPath(),
                                         Engine::Application::persistentDataPath(),
                                         Engine::Application::temporaryCachePath()};
    std::string local = path;
    if (StartsWith(path, "jar:file:")) {
        // A package address: only inside a packaged folder that is itself a package address.
        for (const auto& root : roots) {
            // Package addresses are compared as text, not normalised. The slash added to the root
            // stops a sibling folder with a longer name from matching, and an item ".." after it
            // is refused because it could lead out again.
            if (root.empty() || !StartsWith(root, "jar:file:")) continue;
            const std::string base = root.back() == '/' ? root : root + "/";
            if (StartsWith(path, base) && !HasParentItem(std::string_view(path).substr(base.size()))) return true;
        }
        // A package address must not reach the test below, which would read it as an ordinary
        // relative path.
        return false;
    }
    if (StartsWith(path, "file://")) local = path.substr(7);
    else if (StartsWith(path, "file:")) local = path.substr(5);
    // Normalised before comparing, so a path that starts in a data folder and leaves it through
    // ".." is judged by where it ends.
    const fs::path target = Normal(local);
    for (const auto& root : roots)
        if (!root.empty() && !StartsWith(root, "jar:file:") && IsInside(target, Normal(root))) return true;
    return false;
}

// Gives none in two ways: silently when a file source cannot serve this type or has no LOD, and
// with a logged error when the name or the resulting path is refused.
std::optional<LodResourceLocation> LodResourceLoaderHelper::GetResourceLocation(
    ResourceSourceType source, const LodSimpleResourceLoadParams& params, LodResourceType t) const {
    // A missing name becomes empty, which the name check refuses wherever a path has to be derived
    // from it. With a full address that needs no derived path it goes unused.
    const std::string name = params.Name.value_or("");
    const std::optional<int32_t> lod = params.Lod;
    const std::optional<std::string>& full = params.CustomFullName;
    std::optional<std::string> format;
    if (auto* texture = dynamic_cast<const LodTextureLoadParams*>(&params)) format = texture->TextureFormat;

    const auto refuse = [&](const std::string& why) -> std::optional<LodResourceLocation> {
        Engine::Log::Error(std::string("LodResourceLoaderHelper.GetResourceLocation: ") + ToString(source) + ": " + why);
        return std::nullopt;
    };
    // Texture files serve textures only, and need a level to pick the texture size.
    if (IsFileSource(source) && (t != LodResourceType::Texture || !lod)) return std::nullopt;
    // The downloadable sources save under the derived name even with a full address.
    const bool derived = !full || source == ResourceSourceType::DownloadableFile ||
                         source == ResourceSourceType::DownloadableAssetBundle;
    // This must come before the switch, where the name is joined to folders and addresses.
    if (derived && !IsSafeName(name)) return refuse("the name \"" + name + "\" is not a relative resource name");

    LodResourceLocation at;
    at.source = source;
    // Engine resources and bundles hold one LOD per file and carry it in the name, as in
    // "Planets/Earth01". The texture file sources below use the bare name instead.
    const std::string nameLod = CombineNameWithLOD(name, lod, t);
    switch (source) {
        case ResourceSourceType::EngineResource:
            at.path = full ? *full : GetEngineResourcePath(nameLod, t);
            return at;  // a path inside the resources folder, which keeps its loads inside itself
        case ResourceSourceType::StreamingAssetsAssetBundle:
            at.path = full ? *full : GetAssetBundleStreamingAssetsPath(nameLod, t);
            break;
        case ResourceSourceType::DownloadableAssetBundle:
            // A full address changes only where the bundle is fetched from; the copy is still
            // saved under the derived name.
            at.uri = full ? *full : GetAssetBundleServerUri(nameLod, std::nullopt, t);
            at.path = GetAssetBundleDownloadPath(nameLod, t);
            break;
        case ResourceSourceType::LocalAssetBundle:
            // The full path's extension gives way to the LOD digits and the bundle extension, so
            // "/data/Earth.x" at LOD 1 has "/data/Earth01" before its new extension.
            at.path = full ? CombineNameWithLOD(RemoveExtension(*full), lod, t) + "." + AssetBundleExtension
                           : GetAssetBundleLocalPath(nameLod, t);
            break;
        case ResourceSourceType::StreamingAssetsFile:
            // The full name is taken relative to the packaged folder here, while the packaged
            // bundle above uses its full name as it stands.
            at.path = full ? PackagedPath(*full) : GetFileStreamingAssetsPath(name, format, t);
            break;
        case ResourceSourceType::DownloadableFile:
            at.uri = full ? *full : GetFileServerUri(name, format, std::nullopt, t);
            at.path = GetFileDownloadPath(name, format, t);
            break;
        case ResourceSourceType::LocalFile:
            at.path = full ? *full : GetFileLocalPath(name, format, t);
            break;
    }
    // Taken from the finished path and not from the address, so "Probe01.engine3d" gives "Probe01"
    // also for a downloaded bundle.
    if (IsAssetBundleSource(source)) at.assetName = GetFileNameWithoutExtension(at.path);
    // The LOD can be read without a test, because file sources without one have already returned.
    if (IsFileSource(source)) at.desiredSize = LODToDesiredSize(*lod);
    // Covers full and derived paths alike. For a downloadable source it checks where the copy is
    // saved, not the address it comes from.
    if (!IsUnderDataFolders(at.path)) return refuse("\"" + at.path + "\" lies outside the data folders");
    return at;
}

// Offset and scale are settled separately: the slot's own value, else the default, else the
// material keeps what it has. The parameters may be null, in which case only the defaults count.
void LodResourceLoaderHelper::ApplyMaterialTextureOffsetAndScale(Engine::Material& material,
                                                                 const std::string& materialTextureName,
                                                                 const LodMaterialTextureLoadParams* params) const {
    const std::string property = GetShaderTextureName(materialTextureName);
    const auto offset = params && params->TextureOffset ? params->TextureOffset : DefaultMaterialTextureOffset;
    const auto scale = params && params->TextureScale ? params->TextureScale : DefaultMaterialTextureScale;
    if (offset) material.SetTextureOffset(property, *offset);
    if (scale) material.SetTextureScale(property, *scale);
}

}  // namespace Tarq
