/*
 * Passes text straight to the engine's log and keeps a process-wide map from tag to colour, which
 * is read and changed under one mutex.
 */
#include "framework/NativeLog.h"

#include <mutex>
#include <stdexcept>

#include "engine/core/Log.h"

namespace Tarq {
namespace {

std::mutex mutex;
// Built on first use, so a registration made during another file's static initialisation still
// finds a constructed map.
std::map<std::string, Engine::Color>& Colors() {
    static std::map<std::string, Engine::Color> colors;
    return colors;
}

}  // namespace

void NativeLog::Log(const std::string& text) { Engine::Log::Info(text); }
void NativeLog::LogError(const std::string& text) { Engine::Log::Error(text); }
void NativeLog::Log(const std::string&, const std::string& text) { Engine::Log::Info(text); }

void NativeLog::RegisterTagColor(const std::string& tag, Engine::Color color) {
    std::lock_guard lock(mutex);
    // emplace leaves an existing entry alone, so the first colour survives the throw.
    if (!Colors().emplace(tag, color).second)
        throw std::invalid_argument("NativeLog.RegisterTagColor: the tag '" + tag + "' is already registered");
}

// Returns a copy made under the lock.
std::map<std::string, Engine::Color> NativeLog::RegisteredTagColors() {
    std::lock_guard lock(mutex);
    return Colors();
}

void NativeLog::ResetForTesting() {
    std::lock_guard lock(mutex);
    Colors().clear();
}

TimeLogger& TimeLogger::Instance() {
    static TimeLogger logger;
    return logger;
}

}  // namespace Tarq
