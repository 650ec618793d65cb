/*
 * Records and logs each address it is asked to open, and passes it to xdg-open only if the
 * configuration says so. The list, guarded by a mutex, also holds refused and empty addresses, so
 * Opened() shows requests, not successes.
 */
#include "engine/platform/UrlOpener.h"

#include <mutex>
#include <thread>

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/platform/Process.h"

namespace Engine {

namespace {
std::mutex mutex;
std::vector<std::string> opened;
}  // namespace

void UrlOpener::OpenURL(const std::string& url) {
    {
        std::lock_guard lock(mutex);
        opened.push_back(url);
    }
    Log::Info("UrlOpener.OpenURL: " + url);
    if (Config::Get("UrlOpener.Desktop") != "1" || url.empty()) return;
    // No address or path begins with '-': the opener would read such a text as one of its options.
    if (url.front() == '-') {
        Log::Warning("UrlOpener.OpenURL: refused to hand the desktop an address that begins with '-': " + url);
        return;
    }
    auto pid = Process::Spawn({"xdg-open", url});
    if (!pid) {
        Log::Warning("UrlOpener.OpenURL: can't start xdg-open");
        return;
    }
    // Waiting reaps the finished child without holding up the caller; the pid is copied because
    // the thread can outlive this call.
    std::thread([pid = *pid] { Process::Wait(pid); }).detach();
}

std::vector<std::string> UrlOpener::Opened() {
    std::lock_guard lock(mutex);
    return opened;
}

void UrlOpener::ResetForTesting() {
    std::lock_guard lock(mutex);
    opened.clear();
}

}  // namespace Engine
