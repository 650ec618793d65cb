/*
 * Holds the process-wide state of the application: folder overrides, frame rate, and the pause and
 * quit flags. The folder getters work out their path afresh on each call under folderMutex, so a
 * changed override or environment variable takes effect at the next call. Pause and Quit set their
 * flag first and then pass the news to live components through a Lifecycle snapshot.
 */
#include "engine/core/Application.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

#ifndef ZANDREL_DEFAULT_DATA_DIR
// A relative path, resolved against the working directory, for builds that define no folder.
#define ZANDREL_DEFAULT_DATA_DIR "data"
#endif

namespace Engine {
namespace {

std::mutex folderMutex;
std::string persistentOverride, cacheOverride, packagedOverride;
int frameRate = 60;
bool paused = false;
bool quitting = false;
const auto startTime = std::chrono::steady_clock::now();

// Turns an unset variable into an empty string, so callers treat unset and empty alike.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// With HOME=/home/u and the suffix "/.cache" this gives /home/u/.cache/zandrel. A set XDG variable
// replaces both home and suffix.
std::string UserFolder(const char* xdgVar, const char* homeSuffix) {
    std::string base = Env(xdgVar);
    if (base.empty()) {
        std::string home = Env("HOME");
        base = (home.empty() ? std::string("/tmp") : home) + homeSuffix;
    }
    return base + "/zandrel";
}

// The first non-empty source wins: override, engine variable, test folder, user folder. The caller
// holds folderMutex. The path is returned even when the folder can't be made; that is only logged.
std::string Resolve(const std::string& override, const char* envVar, const char* xdgVar, const char* homeSuffix,
                    const char* testSub) {
    std::string path = override;
    if (path.empty()) path = Env(envVar);
    if (path.empty()) {
        std::string test = Env("ZANDREL_TEST_TMP");
        if (!test.empty())
            path = test + "/app-" + std::to_string(::getpid()) + "/" + testSub;
        else
            path = UserFolder(xdgVar, homeSuffix);
    }
    std::error_code ec;
    // The error_code form does not throw, and a folder that already exists is no error, so
    // repeated calls are fine.
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Application: can't create folder " + path + ": " + ec.message());
    return path;
}

}  // namespace

std::string Application::persistentDataPath() {
    std::lock_guard lock(folderMutex);
    return Resolve(persistentOverride, "ZANDREL_PERSISTENT_DIR", "XDG_DATA_HOME", "/.local/share", "persistent");
}

std::string Application::temporaryCachePath() {
    std::lock_guard lock(folderMutex);
    return Resolve(cacheOverride, "ZANDREL_CACHE_DIR", "XDG_CACHE_HOME", "/.cache", "cache");
}

// Unlike the other two, this one creates no folder and ignores ZANDREL_TEST_TMP.
std::string Application::streamingAssetsPath() {
    std::lock_guard lock(folderMutex);
    if (!packagedOverride.empty()) return packagedOverride;
    std::string env = Env("ZANDREL_PACKAGED_DIR");
    return env.empty() ? std::string(ZANDREL_DEFAULT_DATA_DIR) : env;
}

void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(folderMutex);
    persistentOverride = std::move(path);
}
void Application::SetTemporaryCachePath(std::string path) {
    std::lock_guard lock(folderMutex);
    cacheOverride = std::move(path);
}
void Application::SetStreamingAssetsPath(std::string path) {
    std::lock_guard lock(folderMutex);
    packagedOverride = std::move(path);
}

int Application::targetFrameRate() { return frameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { frameRate = framesPerSecond; }

bool Application::isPaused() { return paused; }

void Application::Pause(bool pause) {
    if (paused == pause) return;
    paused = pause;
    // A hook may destroy components further down the list; their Ref then gives null and they are
    // skipped.
    for (auto& ref : Lifecycle::Snapshot())
        if (Component* c = ref.get(); c && Lifecycle::Live(*c)) Lifecycle::CallPause(*c, pause);
}

bool Application::isQuitting() { return quitting; }

void Application::Quit() {
    if (quitting) return;
    // Set before the hooks run, so a hook that calls Quit again returns at once. It also stops
    // FrameLoop::Run before its next frame.
    quitting = true;
    for (auto& ref : Lifecycle::Snapshot())
        if (Component* c = ref.get(); c && Lifecycle::Live(*c)) Lifecycle::CallQuit(*c);
    Lifecycle::DestroyAll();
}

double Application::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
}

void Application::ResetForTesting() {
    std::lock_guard lock(folderMutex);
    persistentOverride.clear();
    cacheOverride.clear();
    packagedOverride.clear();
    frameRate = 60;
    paused = false;
    quitting = false;
}

}  // namespace Engine
