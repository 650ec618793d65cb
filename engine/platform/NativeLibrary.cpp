#include "engine/platform/NativeLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::mutex& LibrariesMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, std::shared_ptr<NativeLibrary>>& Libraries() {
    static std::map<std::string, std::shared_ptr<NativeLibrary>> libraries;
    return libraries;
}

// The files to try for a name, in order; a bare file name last, for the system's loader.
std::vector<std::string> Candidates(const std::string& name) {
    if (name.find('/') != std::string::npos) return {name};
    const std::vector<std::string> files = {"lib" + name + ".so", name + ".so"};
    std::vector<std::string> folders;
    if (const char* env = std::getenv("ZANDREL_PLUGIN_PATH")) {
        std::string list = env;
        for (size_t start = 0; start <= list.size();) {
            const size_t colon = std::min(list.find(':', start), list.size());
            if (colon > start) folders.push_back(list.substr(start, colon - start));
            start = colon + 1;
        }
    }
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) folders.push_back(self.parent_path().string());
    std::vector<std::string> candidates;
    for (const auto& folder : folders)
        for (const auto& file : files) candidates.push_back((fs::path(folder) / file).string());
    for (const auto& file : files) candidates.push_back(file);
    return candidates;
}

}  // namespace

std::shared_ptr<NativeLibrary> NativeLibrary::Load(const std::string& name, std::string* error, const char* loadHook,
                                                   const void* hookArgument) {
    std::lock_guard lock(LibrariesMutex());
    auto& libraries = Libraries();
    if (auto it = libraries.find(name); it != libraries.end()) return it->second;
    std::string reasons;
    for (const std::string& candidate : Candidates(name)) {
        // A path that names no file is not worth the loader's message.
        if (candidate.find('/') != std::string::npos && !fs::exists(candidate)) continue;
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            reasons += std::string(reasons.empty() ? "" : "; ") + (why ? why : candidate);
            continue;
        }
        std::shared_ptr<NativeLibrary> library(new NativeLibrary(name, candidate, handle));
        libraries[name] = library;
        // The hook is optional: a library without it is not worth a message.
        if (loadHook != nullptr)
            if (void* hook = dlsym(handle, loadHook)) reinterpret_cast<void (*)(const void*)>(hook)(hookArgument);
        return library;
    }
    const std::string reason = "no native library " + name + (reasons.empty() ? std::string() : " (" + reasons + ")");
    Log::Error("NativeLibrary: " + reason);
    if (error) *error = reason;
    return nullptr;
}

void* NativeLibrary::Symbol(const std::string& entryPoint) {
    std::lock_guard lock(_mutex);
    if (auto it = _symbols.find(entryPoint); it != _symbols.end()) return it->second;
    dlerror();
    void* symbol = dlsym(_handle, entryPoint.c_str());
    if (symbol == nullptr) Log::Error("NativeLibrary: " + _name + " has no entry point " + entryPoint);
    _symbols[entryPoint] = symbol;  // a missing one is said once
    return symbol;
}

}  // namespace Engine
