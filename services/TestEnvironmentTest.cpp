// Every test process gets a scratch folder: the test runner's ZANDREL_TEST_TMP when it passes one,
// else the build folder's testtmp/, so that no test ever uses the user's own folders.
#include <stdlib.h>

#include <filesystem>

namespace {

const bool scratchSet = [] {
    if (!getenv("ZANDREL_TEST_TMP")) setenv("ZANDREL_TEST_TMP", ZANDREL_TEST_TMP_DEFAULT, 1);
    std::filesystem::create_directories(getenv("ZANDREL_TEST_TMP"));
    return true;
}();

}  // namespace
