#pragma once
// Starting the desktop's helper programs (notifications, speech): found on PATH and started with
// an argument vector, never through a shell, so no text given to them is ever interpreted. And
// the one process-wide setting every writer of files relies on (IgnoreFileSizeSignal).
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

    // A write past the file-size limit (RLIMIT_FSIZE) then fails with EFBIG, which every writer
    // handles as it does a full disk (the old file is kept, the failure reported), instead of
    // killing the process with SIGXFSZ at its first save. Called once at start by the
    // application's main (test programs do the same). Programs started by Spawn get the
    // default action back.
    static void IgnoreFileSizeSignal();
};

}  // namespace Engine
