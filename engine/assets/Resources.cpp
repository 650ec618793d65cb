/*
 * Loads assets by path from a folder on disk and keeps them in one map, so repeated loads answer
 * the same object. A load checks the path with Inside, Find turns it into a relative file name
 * with an extension, and LoadFile answers from the map or reads the file and stores the result.
 * What a template or material names comes back through FolderSource to the same Load and so shares
 * the map. The folder and the map sit together in S() without a lock.
 */
#include "engine/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

#ifndef ZANDREL_GENERATED_DATA_DIR
#define ZANDREL_GENERATED_DATA_DIR ""
#endif

namespace Engine {

namespace fs = std::filesystem;

namespace {

struct State {
    std::string folder;  // empty: the default
    // Loaded assets by their file's path relative to the folder, with its extension.
    std::map<std::string, std::shared_ptr<Object>, std::less<>> loaded;
};

State& S() {
    static State s;
    return s;
}

class FolderSource : public AssetSource {
public:
    std::shared_ptr<Object> LoadAsset(std::string_view name, AssetType type) override {
        return Resources::Load(name, type);
    }
    std::string Describe() const override { return "the packaged resources"; }
};

// A path that stays inside the folder: relative, without "..", "." or empty items.
bool Inside(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    // An item ends at the next slash or at the end of the path. The loop still runs when start
    // equals the size, so the empty item after a trailing slash is seen: "Textures/" is refused,
    // "Textures/Gradient" passes with two items.
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view item = path.substr(start, slash - start);
        if (item.empty() || item == "." || item == "..") return false;
        start = slash + 1;
    }
    return true;
}

// The folders searched, in order: the folder, then (while it is the default) the build's
// generated resources, which stand in for the files it lacks.
std::vector<fs::path> Folders() {
    std::vector<fs::path> folders{fs::path(Resources::folder())};
    // A moved folder is searched alone, so generated files cannot hide that it lacks one.
    if (S().folder.empty() && *ZANDREL_GENERATED_DATA_DIR)
        folders.push_back(fs::path(ZANDREL_GENERATED_DATA_DIR) / "Resources");
    return folders;
}

fs::path FileOf(const std::string& relative) {
    for (const fs::path& folder : Folders()) {
        std::error_code ec;
        if (fs::is_regular_file(folder / relative, ec)) return folder / relative;
    }
    // No folder has the file; the path in the main folder is answered so that LoadFile can name it
    // in its error.
    return fs::path(Resources::folder()) / relative;
}

std::shared_ptr<Object> LoadFile(const std::string& relative, AssetType type, const std::string& name) {
    auto& s = S();
    if (auto it = s.loaded.find(relative); it != s.loaded.end()) return it->second;
    const fs::path file = FileOf(relative);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !in.is_open()) {
        Log::Error("Resources: cannot read " + file.string());
        return nullptr;
    }
    std::string error;
    // Reading a template or material can load what it names through source(), which enters
    // LoadFile again before this asset is in the map.
    std::shared_ptr<Object> asset = ReadAsset(type, name, std::move(bytes), Resources::source(), &error);
    if (!asset) {
        Log::Error("Resources: " + file.string() + " is not a " + ToString(type) + ": " + error);
        return nullptr;
    }
    // Stored on success alone, so a file that failed is tried again by the next load.
    s.loaded[relative] = asset;
    return asset;
}

// The file of the path for one type, or empty.
std::string Find(std::string_view path, const AssetFileKind& kind) {
    // Extension order counts before folder order. A key already in the map is answered without
    // looking at the disk, so a loaded asset is still found after its file is gone.
    for (const std::string& ext : kind.extensions) {
        std::string relative = std::string(path) + ext;
        if (S().loaded.contains(relative)) return relative;
        for (const fs::path& folder : Folders()) {
            std::error_code ec;
            if (fs::is_regular_file(folder / relative, ec)) return relative;
        }
    }
    return {};
}

}  // namespace

std::string Resources::folder() {
    const auto& f = S().folder;
    return f.empty() ? (fs::path(Application::streamingAssetsPath()) / "Resources").string() : f;
}

void Resources::SetFolder(std::string path) {
    S().folder = std::move(path);
    // Keys are relative paths, so an entry kept from the old folder would answer for a file of the
    // same name in the new one.
    S().loaded.clear();
}

bool Resources::IsPathInside(std::string_view path) { return Inside(path); }

std::shared_ptr<Object> Resources::Load(std::string_view path) {
    if (!Inside(path)) {
        Log::Error("Resources: " + std::string(path) + " is not a path inside the packaged resources");
        return nullptr;
    }
    // The first kind that has a file decides: if that file fails to load, the answer is null and
    // later kinds are not tried.
    for (const auto& kind : AssetFileKinds())
        if (std::string relative = Find(path, kind); !relative.empty()) return LoadFile(relative, kind.type, std::string(path));
    return nullptr;
}

std::shared_ptr<Object> Resources::Load(std::string_view path, AssetType type) {
    if (!Inside(path)) {
        Log::Error("Resources: " + std::string(path) + " is not a path inside the packaged resources");
        return nullptr;
    }
    for (const auto& kind : AssetFileKinds())
        if (kind.type == type)
            if (std::string relative = Find(path, kind); !relative.empty()) return LoadFile(relative, type, std::string(path));
    return nullptr;
}

std::shared_ptr<AssetRequest> Resources::LoadAsync(std::string_view path, std::optional<AssetType> type, int priority) {
    // The path is copied because the caller's view may be gone when the request runs. The path is
    // checked then too, so a bad one is logged at that time.
    return AssetRequest::Queue(
        [path = std::string(path), type] { return type ? Load(path, *type) : Load(path); }, priority);
}

void Resources::UnloadAsset(const Object* asset) {
    if (asset == nullptr) return;
    auto& loaded = S().loaded;
    for (auto it = loaded.begin(); it != loaded.end(); ++it)
        if (it->second.get() == asset) {
            // The cast comes after the address has matched, so a pointer that is not in the map is
            // compared but not dereferenced.
            if (dynamic_cast<const ObjectTemplate*>(asset) != nullptr) {
                Log::Error("Resources.UnloadAsset: templates are not unloaded one by one (" + it->first + ")");
                return;
            }
            loaded.erase(it);
            return;
        }
}

bool Resources::IsLoaded(std::string_view path) {
    // The rest of the key after the path must be an extension: "Textures/Gradient" matches
    // "Textures/Gradient.png", but "Textures" does not, as a slash follows. The search for a later
    // slash rejects "a" for the key "a.b/c.png".
    for (const auto& [relative, asset] : S().loaded)
        if (relative.size() > path.size() && relative.compare(0, path.size(), path) == 0 && relative[path.size()] == '.' &&
            relative.find('/', path.size()) == std::string::npos)
            return true;
    return false;
}

AssetSource& Resources::source() {
    static FolderSource source;
    return source;
}

void Resources::ResetForTesting() {
    // A fresh State also puts the folder back to the default.
    S() = State();
    AssetRequest::DropPending();
}

}  // namespace Engine
