// Linked into every test program: each gets the project's root, a scratch folder in the build
// tree and the build's generated folders and tools, unless the caller passes its own, so that no
// test ever uses the user's own folders. Only this file is compiled with the build's paths (see
// cmake/TestPaths.h). And, as the application's main does (Engine::Process::IgnoreFileSizeSignal,
// not linked into every test program), a write past a file-size limit fails instead of killing
// the program.
#include <signal.h>
#include <stdlib.h>

#include <filesystem>

namespace {

const bool environmentSet = [] {
    signal(SIGXFSZ, SIG_IGN);
    setenv("ZANDREL_SOURCE_DIR", ZANDREL_TEST_SOURCE_DIR, 0);
    setenv("ZANDREL_TEST_TMP", ZANDREL_TEST_TMP_DIR, 0);
    setenv("ZANDREL_GENERATED_DATA_DIR", ZANDREL_TEST_GENERATED_DATA_DIR, 0);
    setenv("ZANDREL_PLUGIN_DIR", ZANDREL_TEST_PLUGIN_DIR, 0);
    setenv("ZANDREL_OBJECTS_DB", ZANDREL_TEST_OBJECTS_DB, 0);
    setenv("ZANDREL_OBJECTS_SCHEMA", ZANDREL_TEST_OBJECTS_SCHEMA, 0);
    setenv("ZANDREL_TEST_PLUGIN", ZANDREL_TEST_TEST_PLUGIN, 0);
    setenv("ZANDREL_OBJECTS_DB_GENERATOR", ZANDREL_TEST_OBJECTS_DB_GENERATOR, 0);
    setenv("ZANDREL_NAME_TABLES_GENERATOR", ZANDREL_TEST_NAME_TABLES_GENERATOR, 0);
    setenv("ZANDREL_SATELLITE_CATALOGUE_GENERATOR", ZANDREL_TEST_SATELLITE_CATALOGUE_GENERATOR, 0);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Mesa's software rasterizer draws on the calling thread: no rasterizer threads are alive when
    // LeakSanitizer stops the process at exit to look for leaks, which its tracer does not always
    // survive, and ThreadSanitizer sees no fences of the driver's own.
    setenv("LP_NUM_THREADS", "0", 0);
#endif
    std::filesystem::create_directories(getenv("ZANDREL_TEST_TMP"));
    return true;
}();

}  // namespace
