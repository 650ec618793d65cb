# Included by sky/CMakeLists.txt after the sky library is declared: SQLite and JSON for the
# catalogue, the generators of the packaged objects database, and the build steps that run them.
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GEONAMES REQUIRED IMPORTED_TARGET geonames)
target_link_libraries(sky PUBLIC services framework SQLite::SQLite3 nlohmann_json::nlohmann_json)

# The reader of the public sky catalogues, shared by the generators of the database and of the
# name tables.
add_library(sky_catalogue_reader OBJECT ${CMAKE_CURRENT_LIST_DIR}/tools/SkyCatalogue.cpp)
target_link_libraries(sky_catalogue_reader PUBLIC nlohmann_json::nlohmann_json zandrel_options)
add_executable(objects_db_generator ${CMAKE_CURRENT_LIST_DIR}/tools/ObjectsDbGenerator.cpp)
target_link_libraries(objects_db_generator PRIVATE sky_catalogue_reader SQLite::SQLite3 zandrel_options)
# The name tables: ICU for the Chinese scripts and the Unicode classes of characters; the
# application's list of languages is read from its header in the framework.
add_executable(name_tables_generator ${CMAKE_CURRENT_LIST_DIR}/tools/NameTablesGenerator.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/tools/NameTables.cpp)
target_link_libraries(name_tables_generator PRIVATE sky_catalogue_reader ICU::i18n ICU::uc zandrel_options)
target_include_directories(name_tables_generator PRIVATE ${PROJECT_SOURCE_DIR})

# The places come from libgeonames, which is GPL-3: only this build tool links it.
add_executable(places_generator ${CMAKE_CURRENT_LIST_DIR}/tools/PlacesGenerator.cpp)
target_link_libraries(places_generator PRIVATE PkgConfig::GEONAMES ICU::i18n ICU::uc zandrel_options)
set(ZANDREL_GEONAMES_LOCALE_DIR /usr/share/locale CACHE PATH "Where libgeonames-common put its message catalogues")

# The packaged data that the build makes lies in ZANDREL_GENERATED_DATA_DIR (cmake/Zandrel.cmake).
set(ZANDREL_OBJECTS_DB ${ZANDREL_GENERATED_DATA_DIR}/catalogs/objects.sqlite)
set(ZANDREL_PLACE_ROWS ${PROJECT_BINARY_DIR}/generated/places/Location.csv
                       ${PROJECT_BINARY_DIR}/generated/places/LocationTranslations.csv)
add_custom_command(
  OUTPUT ${ZANDREL_PLACE_ROWS}
  COMMAND places_generator ${ZANDREL_PLACE_ROWS} ${ZANDREL_GEONAMES_LOCALE_DIR}
  DEPENDS places_generator
  COMMENT "Generating the observer places from GeoNames"
  VERBATIM)

# Every row file is loaded, in name order: later catalogues join by adding their files.
set(ZANDREL_OBJECTS_SCHEMA ${ZANDREL_DATA_DIR}/catalogs/schema.sql)
set(ZANDREL_CELESTIAL_DIR ${ZANDREL_DATA_DIR}/celestial)
set(ZANDREL_METEORS ${ZANDREL_DATA_DIR}/catalogs/meteors.csv)
file(GLOB ZANDREL_CELESTIAL_FILES CONFIGURE_DEPENDS ${ZANDREL_CELESTIAL_DIR}/*.geojson ${ZANDREL_CELESTIAL_DIR}/*.csv)
file(GLOB ZANDREL_OBJECTS_ROWS CONFIGURE_DEPENDS ${ZANDREL_DATA_DIR}/catalogs/rows/*.csv
     ${ZANDREL_DATA_DIR}/catalogs/rows/*.sql)
list(SORT ZANDREL_OBJECTS_ROWS)
add_custom_command(
  OUTPUT ${ZANDREL_OBJECTS_DB}
  COMMAND objects_db_generator ${ZANDREL_OBJECTS_DB} ${ZANDREL_OBJECTS_SCHEMA} --sky=${ZANDREL_CELESTIAL_DIR}
          --meteors=${ZANDREL_METEORS} ${ZANDREL_OBJECTS_ROWS} ${ZANDREL_PLACE_ROWS}
  DEPENDS objects_db_generator ${ZANDREL_OBJECTS_SCHEMA} ${ZANDREL_OBJECTS_ROWS} ${ZANDREL_CELESTIAL_FILES}
          ${ZANDREL_METEORS} ${ZANDREL_PLACE_ROWS}
  COMMENT "Generating the packaged objects database"
  VERBATIM)
add_custom_target(objects_db ALL DEPENDS ${ZANDREL_OBJECTS_DB})
add_dependencies(sky objects_db)

# The localisation's name tables, one per language (which languages get one is known only when
# the generator has run: the stamp stands for them).
set(ZANDREL_NAME_TABLES_STAMP ${PROJECT_BINARY_DIR}/generated/names/name_tables.stamp)
file(GLOB ZANDREL_HAND_WRITTEN_NAMES CONFIGURE_DEPENDS ${ZANDREL_DATA_DIR}/Localization/*_name.strings)
add_custom_command(
  OUTPUT ${ZANDREL_NAME_TABLES_STAMP}
  COMMAND name_tables_generator ${ZANDREL_GENERATED_DATA_DIR}/Localization ${ZANDREL_NAME_TABLES_STAMP}
          --sky=${ZANDREL_CELESTIAL_DIR} --meteors=${ZANDREL_METEORS} --strings=${ZANDREL_DATA_DIR}/Localization
  DEPENDS name_tables_generator ${ZANDREL_CELESTIAL_FILES} ${ZANDREL_METEORS} ${ZANDREL_HAND_WRITTEN_NAMES}
          ${PROJECT_SOURCE_DIR}/framework/SupportedLanguages.h
  COMMENT "Generating the name tables of the sky catalogue"
  VERBATIM)
add_custom_target(name_tables ALL DEPENDS ${ZANDREL_NAME_TABLES_STAMP})
add_dependencies(sky name_tables)
if(TARGET sky_tests)
  add_dependencies(sky_tests objects_db_generator name_tables_generator)
endif()
