/*
 * Keeps a mutex-guarded list of the URLs asked for and, when the config turns it on, passes a URL
 * to the desktop through a child process.
 */
#include "engine/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>

#include "engine/Config.h"
#include "engine/Log.h"

extern char** environ;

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
    // The URL is already listed and logged here, so Opened also returns empty ones.
    if (Config::Get("UrlOpener.Desktop") != "1" || url.empty()) return;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("UrlOpener.OpenURL: can't start xdg-open");
        return;
    }
    // waitpid blocks until the child ends, so a detached thread does it; unwaited, the ended child
    // would remain a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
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
