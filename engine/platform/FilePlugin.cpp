/*
 * Answers existence queries for package entries and for local files, directly or through a bridge
 * object whose Exists handler forwards to the static method.
 */
#include "engine/platform/FilePlugin.h"

#include <filesystem>
#include <memory>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/ZipArchive.h"

namespace Engine {

using namespace Engine::Android;

bool FilePlugin::Exists(const std::string& path) {
    if (path.empty()) return false;
    if (path.starts_with("jar:file:")) {
        auto address = ZipArchive::ParseAddress(path);
        if (!address) return false;
        auto archive = ZipArchive::Open(address->archivePath);
        return archive && archive->Contains(address->entry);
    }
    std::string local = path.starts_with("file://") ? path.substr(7) : path;
    // With an error code the lookup reports a failure as false instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(local, ec);
}

void FilePlugin::Install() {
    if (Bridge::HasClass(ClassName)) return;
    auto type = std::make_shared<ObjectImpl>(ClassName);
    // Each call makes a new object, which holds no state of its own.
    type->Define("getInstance", [](const Args&) -> Value {
        auto plugin = std::make_shared<ObjectImpl>(ClassName);
        plugin->Define("Exists", [](const Args& a) -> Value {
            if (a.empty() || !std::holds_alternative<std::string>(a[0])) throw JavaException("FilePlugin.Exists: no path");
            return Exists(std::get<std::string>(a[0]));
        });
        return plugin;
    });
    Bridge::RegisterClass(type);
}

}  // namespace Engine
