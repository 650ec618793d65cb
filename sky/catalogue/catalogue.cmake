# Included by sky/CMakeLists.txt after the sky library is declared: SQLite and JSON for the
# catalogue, the generator of the packaged objects database, and the build step that runs it.
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
target_link_libraries(sky PUBLIC services framework SQLite::SQLite3 nlohmann_json::nlohmann_json)

add_executable(objects_db_generator ${CMAKE_CURRENT_LIST_DIR}/tools/ObjectsDbGenerator.cpp)
target_link_libraries(objects_db_generator PRIVATE SQLite::SQLite3 zandrel_options)

# Every row file is loaded, in name order: later catalogues join by adding their files.
set(ZANDREL_OBJECTS_SCHEMA ${ZANDREL_DATA_DIR}/catalogs/schema.sql)
file(GLOB ZANDREL_OBJECTS_ROWS CONFIGURE_DEPENDS ${ZANDREL_DATA_DIR}/catalogs/rows/*.csv
     ${ZANDREL_DATA_DIR}/catalogs/rows/*.sql)
list(SORT ZANDREL_OBJECTS_ROWS)
# The packaged data that the build makes lies in the build folder, beside the copy of data/.
set(ZANDREL_GENERATED_DATA_DIR ${PROJECT_BINARY_DIR}/data)
set(ZANDREL_OBJECTS_DB ${ZANDREL_GENERATED_DATA_DIR}/catalogs/objects.sqlite)
add_custom_command(
  OUTPUT ${ZANDREL_OBJECTS_DB}
  COMMAND objects_db_generator ${ZANDREL_OBJECTS_DB} ${ZANDREL_OBJECTS_SCHEMA} ${ZANDREL_OBJECTS_ROWS}
  DEPENDS objects_db_generator ${ZANDREL_OBJECTS_SCHEMA} ${ZANDREL_OBJECTS_ROWS}
  COMMENT "Generating the packaged objects database"
  VERBATIM)
add_custom_target(objects_db ALL DEPENDS ${ZANDREL_OBJECTS_DB})
add_dependencies(sky objects_db)
target_compile_definitions(sky PRIVATE ZANDREL_GENERATED_DATA_DIR="${ZANDREL_GENERATED_DATA_DIR}")
if(TARGET sky_tests)
  target_compile_definitions(sky_tests PRIVATE ZANDREL_OBJECTS_DB="${ZANDREL_OBJECTS_DB}"
                                               ZANDREL_OBJECTS_SCHEMA="${ZANDREL_OBJECTS_SCHEMA}")
endif()
if(TARGET sky_tests)
  add_dependencies(sky_tests objects_db_generator)
  target_compile_definitions(sky_tests PRIVATE ZANDREL_OBJECTS_DB_GENERATOR="$<TARGET_FILE:objects_db_generator>")
endif()
