#pragma once
// A static front for plain and error lines on the engine's log, with optional tags (not written)
// and a registry of tag colours.
#include <map>
#include <string>

#include "engine/math/Color.h"

namespace Tarq {

class NativeLog {
public:
    static void Log(const std::string& text);
    static void LogError(const std::string& text);
    static void Log(const std::string& tag, const std::string& text);
    // Each tag once per run; a second registration is refused (std::invalid_argument).
    static void RegisterTagColor(const std::string& tag, Engine::Color color);
    static std::map<std::string, Engine::Color> RegisteredTagColors();
    static void ResetForTesting();
};

// Timing hooks around slow steps; they record nothing.
class TimeLogger {
public:
    static TimeLogger& Instance();
    void Start(const std::string& tag, long long maxCallCount) {}
    void StartOnce(const std::string& tag) {}
    void Stop(const std::string& tag) {}
};

}  // namespace Tarq
