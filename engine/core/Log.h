#pragma once
// The engine's log: information, warning and error lines, echoed to standard error, and a
// message hook raised on whatever thread logged.
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Raised after each line, on the thread that logged it.
    static Signal<LogLevel, const std::string&>& MessageReceived();

    // Lines at or above this level are echoed to standard error (tests keep the echo quiet).
    static void SetEchoLevel(LogLevel level);
    static void SetEcho(bool on);
};

const char* ToString(LogLevel level);

}  // namespace Engine
