#pragma once
// Mirrors every log message, from whatever thread logged it, into "current_log.txt" in the
// persistent data folder (the previous run's file becomes "prev_log.txt") and into the crash
// reports. Nothing starts it by default. Each message is one whole numbered line.
#include <fstream>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "framework/Singleton.h"

namespace Tarq {

class FileLogger : public Singleton<FileLogger> {
public:
    static std::string LogPath();
    static std::string PrevLogPath();

    // Failure to create the new file reaches the caller (std::runtime_error).
    void StartLog();
    void HandleLog(const std::string& message, const std::string& stackTrace, Engine::LogLevel type);
    void Flush();
    void StopLog();
    bool IsRunning() const;

protected:
    void OnDestroy() override;

private:
    mutable std::mutex _mutex;
    std::ofstream _stream;
    bool _isRunning = false;
    int _count = 0;
    Engine::Connection _subscription;
};

}  // namespace Tarq
