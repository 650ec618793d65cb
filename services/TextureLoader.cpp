/*
 * Checks where a texture request may read from and hands it to the installed loader. Direct
 * requests pass IsAllowedSource, which has one rule for each kind of address; the other two go
 * through TestedAddress, which checks that a plain file exists and gives it its scheme. All three
 * end in Queue, which passes the request to Implementation or, without one, posts an empty answer
 * to the dispatcher.
 */
#include "services/TextureLoader.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/Dispatcher.h"
#include "framework/Paths.h"
#include "framework/Utils.h"

namespace Tarq {

namespace fs = std::filesystem;

std::shared_ptr<TextureLoader::Loader> TextureLoader::Implementation;

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A path set in Paths wins; the application's own default serves while that is empty.
std::string Or(const std::string& set, std::string fallback) { return set.empty() ? fallback : set; }

// Resolves what exists of the path (symbolic links, "..") so that a prefix test means "inside".
std::optional<fs::path> Resolved(const std::string& path) {
    // With the error code, a failed lookup becomes an empty result and not an exception.
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    if (ec) return std::nullopt;
    return p;
}

// Compares whole path components, not characters: "/data/cache2/a.png" is not inside
// "/data/cache", though the text begins the same. The folder itself is not inside either, since no
// component is left over.
bool Inside(const fs::path& file, const fs::path& folder) {
    auto f = file.begin(), d = folder.begin();
    for (; d != folder.end(); ++d, ++f) {
        if (d->empty()) continue;  // a trailing separator
        if (f == file.end() || *f != *d) return false;
    }
    return f != file.end();
}

bool Refuse(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

}  // namespace

bool TextureLoader::IsAllowedSource(const std::string& path, std::string* reason) {
    const std::string packaged = Or(Paths::StreamingAssetsPath, Engine::Application::streamingAssetsPath());
    if (StartsWith(path, "jar:file:")) {
        // An address within a package is no path the file system can resolve, so the test is on
        // the text, and any "/../" is refused.
        if (StartsWith(packaged, "jar:file:") && StartsWith(path, packaged + "/") &&
            path.find("/../") == std::string::npos)
            return true;
        return Refuse(reason, "a package address outside the packaged data folder");
    }
    if (StartsWith(path, "file:")) {
        const std::string local = path.substr(StartsWith(path, "file://") ? 7 : 5);
        if (local.empty() || local.front() != '/') return Refuse(reason, "not an absolute file path");
        auto file = Resolved(local);
        if (!file) return Refuse(reason, "the file path cannot be resolved");
        for (const std::string& folder : {packaged, Paths::GeneratedDataPath(),
                                          Or(Paths::PersistentDataPath, Engine::Application::persistentDataPath()),
                                          Or(Paths::TemporaryCachePath, Engine::Application::temporaryCachePath())}) {
            // An empty folder must be skipped: it has no components to compare, so Inside could
            // not rule out a file.
            if (folder.empty() || StartsWith(folder, "jar:file:")) continue;
            auto base = Resolved(folder);
            if (base && Inside(*file, *base)) return true;
        }
        return Refuse(reason, "a file outside the packaged, persistent and cache folders");
    }
    if (StartsWith(path, "http://") || StartsWith(path, "https://")) {
        const std::string server = Paths::ServerURL();
        if (server.empty()) return Refuse(reason, "no content server is configured");
        if (!StartsWith(path, server + "/")) return Refuse(reason, "an address outside the content server");
        return true;
    }
    return Refuse(reason, "neither a file nor an http(s) address");
}

void TextureLoader::Queue(PathObject request) {
    if (Implementation) {
        Implementation->Add(std::move(request));
        return;
    }
    // Logged before the request is moved into the posted function, as its path is gone afterwards.
    Engine::Log::Error("TextureLoader: no loader is installed; answering none for " + request.path);
    Dispatcher::Add(std::function<void()>([request = std::move(request)] {
        if (request.completeBundle) request.completeBundle(nullptr, nullptr);
        if (request.complete) request.complete(nullptr);
    }));
}

void TextureLoader::LoadTextureDirect(const std::string& path, CompleteDelegate complete) {
    std::string reason;
    if (!IsAllowedSource(path, &reason)) {
        Engine::Log::Error("TextureLoader.LoadTextureDirect: refused " + path + ": " + reason);
        if (complete) complete(nullptr);
        return;
    }
    Queue({path, std::nullopt, std::move(complete), nullptr});
}

std::optional<std::string> TextureLoader::TestedAddress(const std::string& path, const std::function<void()>& missing) {
    if (Utils::IsFileExists(path, missing) == false) return std::nullopt;
    return Utils::AddAssetBundlePrefix(path);
}

void TextureLoader::LoadTexture(const std::string& path, CompleteDelegate complete) {
    // Capturing the callback by reference works because the missing-file answer runs inside this
    // call, and the callback is moved only after that, when there is an address.
    auto address = TestedAddress(path, [&] {
        if (complete) complete(nullptr);
    });
    if (address) Queue({*address, std::nullopt, std::move(complete), nullptr});
}

void TextureLoader::LoadTextureFromBundle(const std::string& path, const std::string& name,
                                          CompleteBundleDelegate complete) {
    auto address = TestedAddress(path, [&] {
        if (complete) complete(nullptr, nullptr);
    });
    // The name marks this as a bundle request, and only the bundle callback is filled; the other
    // stays null.
    if (address) Queue({*address, name, nullptr, std::move(complete)});
}

std::shared_ptr<Engine::Texture2D> TextureLoader::LoadMipMapedTexture(const std::string& pathPrefix) {
    // The result is returned directly, so a missing loader gives null at once and nothing is
    // posted.
    if (Implementation) return Implementation->LoadMipMapedTexture(pathPrefix);
    Engine::Log::Error("TextureLoader.LoadMipMapedTexture: no loader is installed: " + pathPrefix);
    return nullptr;
}

}  // namespace Tarq
