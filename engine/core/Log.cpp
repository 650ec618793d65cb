/*
 * Sends each line through Write, which may echo it to standard error and then raises the message
 * hook whether or not it was echoed. The quiet variable and the two setters govern the echo alone.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Engine {
namespace {

std::mutex& EchoMutex() {
    static std::mutex mutex;
    return mutex;
}

std::atomic<bool>& EchoOn() {
    // Tests set ZANDREL_LOG_QUIET so that expected failures do not flood their output.
    static std::atomic<bool> on{std::getenv("ZANDREL_LOG_QUIET") == nullptr};
    return on;
}

std::atomic<int> echoLevel{static_cast<int>(LogLevel::Info)};

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    // The copy ends in a null, which a string_view does not promise and "%s" needs.
    std::string text(message);
    if (EchoOn() && static_cast<int>(level) >= echoLevel) {
        // Held for the print only and released before the hook is raised, so a listener that logs
        // in turn does not lock the same mutex twice.
        std::lock_guard lock(EchoMutex());
        std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
    }
    MessageReceived().Raise(level, text);
}

Signal<LogLevel, const std::string&>& Log::MessageReceived() {
    static Signal<LogLevel, const std::string&> signal;
    return signal;
}

void Log::SetEchoLevel(LogLevel level) { echoLevel = static_cast<int>(level); }
void Log::SetEcho(bool on) { EchoOn() = on; }

}  // namespace Engine
