// Included first in every test source: the build's folders and tools, read at run time from the
// environment that cmake/TestEnvironment.cpp fills in. The paths are not compiled into each test
// source, so that a checkout in another folder compiles the very same test objects and finds them
// in the compiler cache.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace ZandrelTest {

// The value of a path the build sets; a test run without it stops at once with the name.
inline const char* BuildPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        std::fprintf(stderr, "test environment: %s is not set\n", name);
        std::abort();
    }
    return value;
}

}  // namespace ZandrelTest

#define ZANDREL_SOURCE_DIR_DEFAULT (::ZandrelTest::BuildPath("ZANDREL_SOURCE_DIR"))
#define ZANDREL_GENERATED_DATA_DIR (::ZandrelTest::BuildPath("ZANDREL_GENERATED_DATA_DIR"))
#define ZANDREL_PLUGIN_DIR (::ZandrelTest::BuildPath("ZANDREL_PLUGIN_DIR"))
#define ZANDREL_OBJECTS_DB (::ZandrelTest::BuildPath("ZANDREL_OBJECTS_DB"))
#define ZANDREL_OBJECTS_SCHEMA (::ZandrelTest::BuildPath("ZANDREL_OBJECTS_SCHEMA"))
#define ZANDREL_TEST_PLUGIN (::ZandrelTest::BuildPath("ZANDREL_TEST_PLUGIN"))
#define ZANDREL_OBJECTS_DB_GENERATOR (::ZandrelTest::BuildPath("ZANDREL_OBJECTS_DB_GENERATOR"))
#define ZANDREL_NAME_TABLES_GENERATOR (::ZandrelTest::BuildPath("ZANDREL_NAME_TABLES_GENERATOR"))
#define ZANDREL_SATELLITE_CATALOGUE_GENERATOR (::ZandrelTest::BuildPath("ZANDREL_SATELLITE_CATALOGUE_GENERATOR"))
