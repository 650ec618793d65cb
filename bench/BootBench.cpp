// links: engine
// The main job's boot to its first offscreen frame: the program run with one frame over a fresh
// persistent folder (so its cache is seeded with the packaged catalogue) and a snapshot of that
// frame. Its time is the wall time of the whole run; the counter PeakMemoryMB is the largest
// resident size of the runs (goal: under 200 MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The build's program beside this one's folder: <build>/bench/bench_Boot -> <build>/app/zandrel.
std::string Program() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "app" / "zandrel").string();
}

bool RunOnce(const std::string& program, const std::string& folder) {
    fs::remove_all(folder);
    // The program refuses a snapshot into a folder that does not exist.
    fs::create_directories(folder);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("ZANDREL_PERSISTENT_DIR", (folder + "/persistent").c_str(), 1);
        setenv("ZANDREL_CACHE_DIR", (folder + "/cache").c_str(), 1);
        const std::string snapshot = folder + "/frame.png";
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execl(program.c_str(), program.c_str(), "--frames", "1", "--at", "2026-11-28T12:00Z", "--snapshot",
              snapshot.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_BootToFirstFrame(benchmark::State& state) {
    const std::string program = Program();
    const std::string folder = (fs::temp_directory_path() / ("zandrel-boot-" + std::to_string(getpid()))).string();
    for (auto _ : state) {
        if (!RunOnce(program, folder)) {
            state.SkipWithError(("cannot run " + program).c_str());
            break;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["PeakMemoryMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    fs::remove_all(folder);
}
BENCHMARK(BM_BootToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
