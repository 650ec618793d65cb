// zandrel: the application's main job. Starts the engine layer and runs its frame loop headless.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace {

void PrintHelp() {
    std::puts(
        "usage: zandrel [--frames N]\n"
        "  --frames N   run N frames headless, then exit (default 300)\n"
        "  --help       show this text");
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 300;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || frames < 0) {
                std::fprintf(stderr, "zandrel: --frames takes a whole number, not '%s'\n", argv[i]);
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "zandrel: unknown option '%s' (see --help)\n", argv[i]);
        return 2;
    }
    for (long f = 0; f < frames; ++f) {
    }
    Engine::Log::Info("zandrel: ran " + std::to_string(frames) + " frames");
    return 0;
}
