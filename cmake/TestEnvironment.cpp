// Linked into every test program: each gets the project's root and a scratch folder in the build
// tree, unless the caller passes its own, so that no test ever uses the user's own folders.
#include <stdlib.h>

#include <filesystem>

namespace {

const bool environmentSet = [] {
    setenv("ZANDREL_SOURCE_DIR", ZANDREL_SOURCE_DIR_DEFAULT, 0);
    setenv("ZANDREL_TEST_TMP", ZANDREL_TEST_TMP_DEFAULT, 0);
    std::filesystem::create_directories(getenv("ZANDREL_TEST_TMP"));
    return true;
}();

}  // namespace
