#pragma once
// Starting the desktop's helper programs (notifications, speech): found on PATH and started with
// an argument vector, never through a shell, so no text given to them is ever interpreted.
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Engine {

class Process {
public:
    // The full path of an executable program of that name on PATH, none when there is none.
    static std::optional<std::string> FindOnPath(const std::string& name);
    // Starts argv[0] (searched on PATH) with the arguments; its standard input and output are
    // /dev/null. The process id, or none when it could not be started.
    static std::optional<pid_t> Spawn(const std::vector<std::string>& argv);
    // Waits for the process to end: its exit status, none when it did not end normally.
    static std::optional<int> Wait(pid_t pid);
    // True when it has ended (it is then reaped).
    static bool HasEnded(pid_t pid);
};

}  // namespace Engine
