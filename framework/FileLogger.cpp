/*
 * Copies engine log messages into a numbered text file and hands each finished line to
 * CrashReportHelper. StartLog sets the old file aside, opens a new one and subscribes HandleLog,
 * which does the work for each message until StopLog closes the file and drops the subscription.
 * One mutex guards the stream, the counter and the running flag.
 */
#include "framework/FileLogger.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "framework/CrashReportHelper.h"
#include "framework/Utils.h"

namespace Tarq {
namespace {

// A line logged while a message is being handled on the same thread is not handled again.
thread_local bool handling = false;

const char* TypeName(Engine::LogLevel level) {
    switch (level) {
        case Engine::LogLevel::Error: return "Error";
        case Engine::LogLevel::Warning: return "Warning";
        case Engine::LogLevel::Info: return "Log";
    }
    return "Log";
}

}  // namespace

std::string FileLogger::LogPath() { return Engine::Application::persistentDataPath() + "/current_log.txt"; }
std::string FileLogger::PrevLogPath() { return Engine::Application::persistentDataPath() + "/prev_log.txt"; }

void FileLogger::StartLog() {
    std::lock_guard lock(_mutex);
    if (_isRunning) return;
    // The move comes before the open, which truncates and would otherwise wipe the previous log.
    Utils::MoveFileSafe(LogPath(), PrevLogPath());  // a failed move is ignored
    _stream.open(LogPath(), std::ios::out | std::ios::trunc);
    if (!_stream) throw std::runtime_error("FileLogger.StartLog: can't create " + LogPath());
    _isRunning = true;
    _subscription = Engine::Log::MessageReceived().Subscribe(
        [this](Engine::LogLevel level, const std::string& text) { HandleLog(text, "", level); });
}

void FileLogger::HandleLog(const std::string& message, const std::string& stackTrace, Engine::LogLevel type) {
    if (handling) return;
    handling = true;
    std::string line;
    {
        // Number and write share one lock, so file order matches the numbering; _count is not
        // reset, so a restart carries on from it.
        std::lock_guard lock(_mutex);
        if (_isRunning) {
            line = std::to_string(_count) + ": " + TypeName(type) + ": " + message + " stack: " + stackTrace;
            _stream << line << '\n';
            ++_count;
        }
    }
    // Forwarded after the lock is released; line stays empty, and nothing is sent, when the logger
    // is not running.
    if (!line.empty()) CrashReportHelper::Log(line);
    handling = false;
}

void FileLogger::Flush() {
    std::lock_guard lock(_mutex);
    if (_isRunning) _stream.flush();
}

void FileLogger::StopLog() {
    Engine::Connection subscription;
    {
        std::lock_guard lock(_mutex);
        if (!_isRunning) return;
        _stream.close();
        _isRunning = false;
        // Moved out so that the connection is destroyed after _mutex is released.
        subscription = std::move(_subscription);
    }
}

bool FileLogger::IsRunning() const {
    std::lock_guard lock(_mutex);
    return _isRunning;
}

void FileLogger::OnDestroy() {
    Singleton<FileLogger>::OnDestroy();
    StopLog();
}

}  // namespace Tarq
