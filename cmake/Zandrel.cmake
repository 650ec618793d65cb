# Common flags and the helpers each library folder uses.

add_library(zandrel_options INTERFACE)
target_compile_options(zandrel_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(ZANDREL_WERROR)
  target_compile_options(zandrel_options INTERFACE -Werror)
endif()
# GCC 12 at -O3 reports -Wrestrict inside std::string's own _M_replace wherever "text" + a
# temporary string is inlined (GCC bug 105329 and its duplicates): a false positive about the
# standard library, not about our code, so that one warning is off for that compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zandrel_options INTERFACE -Wno-restrict)
endif()
# Sanitized builds run the tests at -O1 with debug information: fast enough for the whole suite,
# and the reports name lines. UBSan stops at its first report; float-cast-overflow (a float beyond
# the range of the integer it becomes) is not part of GCC's "undefined" set, so it is named. The
# instrumentation changes what the optimiser sees, and GCC then reports members of std::function
# inside <regex> as maybe uninitialised: that warning is left to the plain builds.
if(ZANDREL_SANITIZE STREQUAL "thread")
  target_compile_options(zandrel_options INTERFACE -fsanitize=thread -O1 -g -fno-omit-frame-pointer
                         -Wno-maybe-uninitialized)
  target_link_options(zandrel_options INTERFACE -fsanitize=thread)
elseif(ZANDREL_SANITIZE)
  if(NOT ZANDREL_SANITIZE STREQUAL "address" AND NOT ZANDREL_SANITIZE STREQUAL "ON")
    message(FATAL_ERROR "ZANDREL_SANITIZE is address or thread, not ${ZANDREL_SANITIZE}")
  endif()
  target_compile_options(zandrel_options INTERFACE -fsanitize=address,undefined,float-cast-overflow -O1 -g
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow
                         -Wno-maybe-uninitialized)
  target_link_options(zandrel_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

set(ZANDREL_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
# Seconds each test may take before CTest stops it as hung.
set(ZANDREL_TEST_TIMEOUT 300)
# And a whole test program in one process (the largest take minutes under load).
set(ZANDREL_ONE_PROCESS_TIMEOUT 1500)
# The packaged files that the build makes from data/ (the objects database, the name tables).
set(ZANDREL_GENERATED_DATA_DIR ${PROJECT_BINARY_DIR}/data)

# What cmake/TestEnvironment.cpp puts in the tests' environment (names as cmake/TestPaths.h reads them).
set(ZANDREL_TEST_PATHS
  ZANDREL_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  ZANDREL_TEST_TMP_DIR="${PROJECT_BINARY_DIR}/testtmp"
  ZANDREL_TEST_GENERATED_DATA_DIR="${ZANDREL_GENERATED_DATA_DIR}"
  ZANDREL_TEST_PLUGIN_DIR="${PROJECT_BINARY_DIR}/plugins"
  ZANDREL_TEST_OBJECTS_DB="${ZANDREL_GENERATED_DATA_DIR}/catalogs/objects.sqlite"
  ZANDREL_TEST_OBJECTS_SCHEMA="${ZANDREL_DATA_DIR}/catalogs/schema.sql"
  ZANDREL_TEST_TEST_PLUGIN="$<TARGET_FILE:zandrel_test_plugin>"
  ZANDREL_TEST_OBJECTS_DB_GENERATOR="$<TARGET_FILE:objects_db_generator>"
  ZANDREL_TEST_NAME_TABLES_GENERATOR="$<TARGET_FILE:name_tables_generator>"
  ZANDREL_TEST_SATELLITE_CATALOGUE_GENERATOR="$<TARGET_FILE:satellite_catalogue_generator>")

# zandrel_library(NAME [DEPS target...] [PRIVATE_DEPS target...] [EXCLUDE file...])
# Builds every .cpp below the calling folder (but *Test.cpp and the EXCLUDE files, named relative to
# the folder: a program's own sources) into the static library NAME, whose
# headers are included from the project's root ("math/Vector3D.h"), and every *Test.cpp into the
# test program NAME_tests, run by CTest with the label NAME in the folder itself (for testdata/):
# each test by itself (NAME_tests' cases, also labelled alone) and the whole program in one
# process (NAME_tests.AllTestsInOneProcess, also labelled oneprocess).
# Test programs find the project's root in ZANDREL_SOURCE_DIR and a scratch folder in
# ZANDREL_TEST_TMP (cmake/TestEnvironment.cpp).
function(zandrel_library name)
  cmake_parse_arguments(Z "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(tests ${sources})
  list(FILTER sources EXCLUDE REGEX "Test\\.cpp$")
  list(FILTER tests INCLUDE REGEX "Test\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/testdata/|/tools/|/native/")
  foreach(file IN LISTS Z_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${Z_DEPS} zandrel_options PRIVATE ${Z_PRIVATE_DEPS})
  if(tests)
    add_executable(${name}_tests ${tests} ${PROJECT_SOURCE_DIR}/cmake/TestEnvironment.cpp)
    set_property(GLOBAL APPEND PROPERTY ZANDREL_TEST_PROGRAMS ${name}_tests)
    target_link_libraries(${name}_tests PRIVATE ${name} ${Z_TEST_DEPS} GTest::gmock GTest::gtest_main)
    # The build's paths reach the tests at run time (cmake/TestPaths.h): only TestEnvironment.cpp is
    # compiled with them, so that a checkout elsewhere finds every other test object in the cache.
    target_compile_options(${name}_tests PRIVATE -include ${PROJECT_SOURCE_DIR}/cmake/TestPaths.h)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/cmake/TestEnvironment.cpp PROPERTIES COMPILE_DEFINITIONS
      "${ZANDREL_TEST_PATHS}")
    # A hang fails the test instead of stalling the run: every test waits for its events with a
    # deadline of tens of seconds, far below this time-out, which is for sanitized builds too.
    gtest_discover_tests(${name}_tests
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${name} TIMEOUT ${ZANDREL_TEST_TIMEOUT})
    # The cases above are also labelled "alone" (set once CTest has listed them: a list cannot pass
    # through the discovery's PROPERTIES), and the whole program runs once more in one process,
    # as a user's run does: no test may depend on running by itself. The Release run takes these
    # instead of the single cases (scripts/test); the sanitized runs take the single cases.
    set(alone ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests_alone.cmake)
    file(WRITE ${alone}
      "if(${name}_tests_TESTS)\n"
      "  set_tests_properties(\${${name}_tests_TESTS} PROPERTIES LABELS \"${name};alone\")\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${alone})
    # The longest of a run: started first (by their number of test files until CTest has timed
    # them once).
    list(LENGTH tests cost)
    add_test(NAME ${name}_tests.AllTestsInOneProcess COMMAND ${name}_tests
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(${name}_tests.AllTestsInOneProcess PROPERTIES
      LABELS "${name};oneprocess" TIMEOUT ${ZANDREL_ONE_PROCESS_TIMEOUT} COST ${cost})
  endif()
endfunction()

# zandrel_generated_assets(OWNER ASSETS GENERATOR COMMENT SOURCES...)
# The program GENERATOR (built from SOURCES, with the engine) writes its files into the generated
# data folder at build time; the target ASSETS runs it once, recorded by a stamp, before OWNER.
function(zandrel_generated_assets owner assets generator comment)
  add_executable(${generator} ${ARGN})
  target_link_libraries(${generator} PRIVATE engine zandrel_options)
  target_include_directories(${generator} PRIVATE ${PROJECT_SOURCE_DIR})
  set(stamp ${PROJECT_BINARY_DIR}/generated/${assets}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${generator} ${ZANDREL_GENERATED_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${generator}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(${assets} ALL DEPENDS ${stamp})
  add_dependencies(${owner} ${assets})
endfunction()

# zandrel_shaders(TARGET NAME DIR)
# Embeds every DIR/*.shader file into TARGET as the array `NAME` of pairs (file name, text),
# ending in two nulls (see cmake/EmbedShaders.cmake); the library registers them with
# Engine::Shader::RegisterSource.
function(zandrel_shaders target name dir)
  file(GLOB files CONFIGURE_DEPENDS ${dir}/*.shader)
  list(SORT files)
  set(out ${PROJECT_BINARY_DIR}/generated/shaders_${name}.cpp)
  string(REPLACE ";" "|" listed "${files}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DNAME=${name} -DFILES=${listed} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedShaders.cmake
    VERBATIM
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/EmbedShaders.cmake
    COMMENT "Embedding the shaders of ${dir}")
  target_sources(${target} PRIVATE ${out})
endfunction()
