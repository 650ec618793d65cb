// Linked into every test program: each gets the project's root and a scratch folder in the build
// tree, unless the caller passes its own, so that no test ever uses the user's own folders; and,
// as the application's main does (Engine::Process::IgnoreFileSizeSignal, not linked into every
// test program), a write past a file-size limit fails instead of killing the program.
#include <signal.h>
#include <stdlib.h>

#include <filesystem>

namespace {

const bool environmentSet = [] {
    signal(SIGXFSZ, SIG_IGN);
    setenv("ZANDREL_SOURCE_DIR", ZANDREL_SOURCE_DIR_DEFAULT, 0);
    setenv("ZANDREL_TEST_TMP", ZANDREL_TEST_TMP_DEFAULT, 0);
    std::filesystem::create_directories(getenv("ZANDREL_TEST_TMP"));
    return true;
}();

}  // namespace
