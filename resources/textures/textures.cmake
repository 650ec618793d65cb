# Included by resources/CMakeLists.txt: the packaged texture files (DXT-compressed DDS, the
# format this platform ships) and the search icons, generated from the maps and sprites in
# data/textures into the build's generated data folder.
add_executable(texture_file_generator ${CMAKE_CURRENT_LIST_DIR}/tools/TextureFileGenerator.cpp)
target_link_libraries(texture_file_generator PRIVATE engine zandrel_squish zandrel_options)
target_include_directories(texture_file_generator PRIVATE ${PROJECT_SOURCE_DIR})

file(GLOB ZANDREL_TEXTURE_SOURCES CONFIGURE_DEPENDS ${ZANDREL_DATA_DIR}/textures/*)
set(ZANDREL_TEXTURE_STAMP ${PROJECT_BINARY_DIR}/generated/texture_files.stamp)
add_custom_command(
  OUTPUT ${ZANDREL_TEXTURE_STAMP}
  COMMAND texture_file_generator ${ZANDREL_DATA_DIR}/textures ${ZANDREL_GENERATED_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZANDREL_TEXTURE_STAMP}
  DEPENDS texture_file_generator ${ZANDREL_TEXTURE_SOURCES}
  COMMENT "Generating the packaged texture files and search icons"
  VERBATIM)
add_custom_target(texture_files ALL DEPENDS ${ZANDREL_TEXTURE_STAMP})
add_dependencies(resources texture_files)
