/*
 * Reads, writes, moves and finds files, and works out the platform's storage and bundle paths.
 * Reads go through ReadFile and writes through WriteFile, both of which throw; the Safe variants
 * turn exceptions or error codes into an empty optional or false. Storage folders come from Java
 * calls on the current activity and are then kept in two static strings, where an empty string
 * means not yet known.
 */
#include "framework/Utils.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FilePlugin.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/JavaHelper.h"
#include "framework/Paths.h"
#include "framework/StringExtensions.h"

namespace Tarq {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. An empty file gives an empty string: inserting an empty
// buffer sets failbit on `out` only, and that is not treated as an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Could not open file " + path);
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) throw std::runtime_error("Could not read file " + path);
    return out.str();
}

// Through a temporary file renamed over the old one: a write that fails or is killed midway keeps
// the old file whole. The folder must exist, as for a plain write.
void WriteFile(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent part and skips this check, so it is written relative to the
    // working directory.
    if (!parent.empty() && !fs::is_directory(parent, ec)) throw std::runtime_error("Could not create file " + path);
    std::string error;
    if (!Engine::AtomicFile::Write(path, bytes, &error))
        throw std::runtime_error("Could not write file " + path + (error.empty() ? "" : ": " + error));
}

std::string_view FileUrlPath(std::string_view path) {
    constexpr std::string_view scheme = "file://";
    return path.substr(0, scheme.size()) == scheme ? path.substr(scheme.size()) : std::string_view();
}

std::optional<std::string> LoadPackaged(const std::string& path) {
    if (path.find("://") == std::string::npos) return Utils::ReadAllBytesSafe(path);
    if (auto local = FileUrlPath(path); !local.empty()) return Utils::ReadAllBytesSafe(std::string(local));
    Engine::Log::Error("Utils.LoadFromStreamingAssets: no web request on this platform for " + path);
    return std::nullopt;
}

}  // namespace

std::string Utils::persistentDataPathAndroid;
std::string Utils::otherPersistentDataPathAndroid;

bool Utils::autorotateActive() {
    Engine::Android::JavaClass rotation(RotationLockClassName);
    Engine::Android::JavaObject activity = JavaHelper::CurrentActivity();
    int32_t answer = rotation.CallStatic<int32_t>("GetAutorotateSetting", activity.Raw());
    return answer == 1;
}

std::string Utils::ReadAllText(const std::string& path) {
    std::string text = ReadFile(path);
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

// An empty optional means the read failed; an empty file still gives a value, the empty string.
std::optional<std::string> Utils::ReadAllTextSafe(const std::string& path) {
    try {
        return ReadAllText(path);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> Utils::ReadAllBytesSafe(const std::string& path) {
    try {
        return ReadFile(path);
    } catch (...) {
        return std::nullopt;
    }
}

void Utils::WriteAllText(const std::string& path, std::string_view text) { WriteFile(path, text); }

bool Utils::WriteAllTextSafe(const std::string& path, std::string_view text) {
    try {
        WriteFile(path, text);
        return true;
    } catch (...) {
        return false;
    }
}

void Utils::WriteAllBytes(const std::string& path, std::string_view bytes) { WriteFile(path, bytes); }

bool Utils::DeleteFileSafe(const std::string& path) {
    std::error_code ec;
    // exists() is also false when the check itself fails, for example for lack of permission. Only
    // a clear `ec` means there is nothing to delete, which counts as success.
    if (!fs::exists(path, ec)) return !ec;
    // Removes a file or an empty folder; a folder with content makes this false.
    return fs::remove(path, ec) && !ec;
}

bool Utils::MoveFileSafe(const std::string& source, const std::string& destination) {
    std::error_code ec;
    // Folders are refused here, before the destination's folder is created.
    if (!fs::is_regular_file(source, ec)) return false;
    fs::path target(destination);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) return false;
    // One rename replaces the destination atomically.
    fs::rename(source, destination, ec);
    if (!ec) return true;
    // Only a move between file systems is worth a copy. After another error nothing has been moved
    // and both files are as they were.
    if (ec != std::errc::cross_device_link) return false;
    // Across file systems: copy beside the destination, then rename that over it.
    std::string temp = destination + ".moving-" + std::to_string(::getpid());
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, destination, ec);
    if (ec) {
        std::error_code ignore;
        fs::remove(temp, ignore);
        return false;
    }
    // The destination is complete by now, so the move counts as done even when the source cannot
    // be removed and remains as a second copy.
    fs::remove(source, ec);
    return true;
}

bool Utils::IsFileExists(const std::string& path) {
    if (path.empty()) return false;
    if (path.rfind("jar:file:", 0) == 0) {
        // Made at the first "jar:file:" path and kept for later calls. If making it throws, the
        // static stays uninitialised and the next call tries again.
        static Engine::Android::JavaObject plugin = [] {
            Engine::FilePlugin::Install();
            return Engine::Android::JavaClass(Engine::FilePlugin::ClassName).CallStatic<Engine::Android::JavaObject>("getInstance");
        }();
        return plugin.Call<bool>("Exists", path);
    }
    std::error_code ec;
    return fs::exists(path, ec);
}

// Test the value, not just the optional: one that holds false is still true in a condition. For
// the two address forms falseAction does not run.
std::optional<bool> Utils::IsFileExists(const std::string& path, const std::function<void()>& falseAction) {
    if (path.rfind("file:", 0) == 0 || path.rfind("jar:file:", 0) == 0) return std::nullopt;
    if (!path.empty() && IsFileExists(path)) return true;
    if (falseAction) falseAction();
    return false;
}

// Each round goes up one folder: "/a/b/c.txt" gives "/a/b" for 1, "/a" for 2, "/" for 3 and an
// empty string for 4. A count of zero or less returns the path unchanged.
std::string Utils::GetParentDirectory(const std::string& path, int parentCount) {
    std::string result = path;
    for (int i = 0; i < parentCount && !result.empty(); ++i) {
        fs::path p(result);
        // A path ending in a separator names the folder itself.
        if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
        result = p == p.root_path() ? std::string() : p.parent_path().string();
    }
    return result;
}

std::string Utils::ChangeExtension(const std::string& path, const std::string& extension) {
    // An empty extension leaves the path alone, whereas replace_extension would strip the old one.
    // The dot is optional: "json" and ".json" both turn "a.txt" into "a.json".
    if (extension.empty()) return path;
    fs::path p(path);
    p.replace_extension(extension);
    return p.string();
}

// The pattern applies to file names only; subfolders are entered whatever they are called. A
// folder that cannot be opened throws, and so ends the whole listing.
std::vector<std::string> Utils::GetAllFiles(const std::string& folder, const std::string& pattern) {
    std::vector<fs::path> files, folders;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory())
            folders.push_back(entry.path());
        else if (StringExtensions::MatchesWildcard(entry.path().filename().string(), pattern))
            files.push_back(entry.path());
    }
    // directory_iterator gives entries in no set order, so sorting is what makes the result
    // repeatable.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> result;
    for (auto& f : files) result.push_back(f.string());
    for (auto& d : folders) {
        auto inner = GetAllFiles(d.string(), pattern);
        result.insert(result.end(), inner.begin(), inner.end());
    }
    return result;
}

std::optional<std::string> Utils::LoadTextFromStreamingAssets(const std::string& path) {
    auto bytes = LoadPackaged(path);
    if (bytes && bytes->size() >= 3 && bytes->compare(0, 3, "\xEF\xBB\xBF") == 0) bytes->erase(0, 3);
    return bytes;
}

std::optional<std::string> Utils::LoadBinaryFromStreamingAssets(const std::string& path) { return LoadPackaged(path); }

// Both arguments are plain file paths, as no scheme is stripped here. A failed copy throws
// filesystem_error.
void Utils::CopyFileFromStreamingAssets(const std::string& source, const std::string& destination) {
    fs::copy_file(source, destination, fs::copy_options::overwrite_existing);
}

bool Utils::IsFilePath(std::string_view path) {
    return path.substr(0, 5) == "file:" || path.substr(0, 9) == "jar:file:";
}

std::string Utils::AddAssetBundlePrefix(const std::string& path) { return IsFilePath(path) ? path : "file://" + path; }
std::string Utils::AddFileScheme(const std::string& path) { return IsFilePath(path) ? path : "file://" + path; }

std::string Utils::StreamingAssetBundlePath() { return Engine::Application::streamingAssetsPath(); }

std::string Utils::EditorAssetsPath() {
    fs::path data(Engine::Application::streamingAssetsPath());
    // With a trailing separator, parent_path() drops only the separator. Removing it first makes
    // "/p/Data/" and "/p/Data" both lead to "/p/RawData/AssetBundles/MacOSX".
    if (!data.has_filename()) data = data.parent_path();
    return (data.parent_path() / "RawData" / "AssetBundles" / "MacOSX").string();
}

// The extension is appended here, so `path` must come without it.
std::string Utils::GetAssetBundlesPath(const std::string& path) {
    // Packaged bundles are made at build time: the generated data folder holds them.
    return Paths::PackagedFile(StreamingAssetBundlePath(), path + AssetBundleExtension);
}

std::string Utils::persistentDataPath() {
    if (!persistentDataPathAndroid.empty()) return persistentDataPathAndroid;
    auto activity = JavaHelper::CurrentActivity();
    auto dir = activity.Call<Engine::Android::JavaObject>("getExternalFilesDir", std::monostate{});
    std::string path = dir.IsNull() ? Engine::Application::persistentDataPath()
                                    : dir.Call<std::string>("getCanonicalPath");
    // The fallback folder is cached as well: once it has been chosen, an external folder that
    // appears later is not picked up in this process.
    persistentDataPathAndroid = path;
    return path;
}

std::string Utils::otherPersistentDataPath() {
    if (!otherPersistentDataPathAndroid.empty()) return otherPersistentDataPathAndroid;
    auto activity = JavaHelper::CurrentActivity();
    auto dir = activity.Call<Engine::Android::JavaObject>("getFilesDir");
    // If either Java call throws, the cache stays empty and the next call asks again.
    otherPersistentDataPathAndroid = dir.Call<std::string>("getCanonicalPath");
    return otherPersistentDataPathAndroid;
}

}  // namespace Tarq
