# Included by render/CMakeLists.txt: the star field's packaged data (the star index, the layer
# meshes, the trails mesh and the star sprites), generated from the packaged objects database.
add_executable(star_field_generator ${CMAKE_CURRENT_LIST_DIR}/tools/StarFieldGenerator.cpp)
target_link_libraries(star_field_generator PRIVATE render)

set(ZANDREL_STARS_INDEX ${ZANDREL_GENERATED_DATA_DIR}/catalogs/StarsIndex)
add_custom_command(
  OUTPUT ${ZANDREL_STARS_INDEX}
  COMMAND star_field_generator ${ZANDREL_GENERATED_DATA_DIR}/catalogs/objects.sqlite ${ZANDREL_GENERATED_DATA_DIR}
  DEPENDS star_field_generator ${ZANDREL_GENERATED_DATA_DIR}/catalogs/objects.sqlite
  COMMENT "Generating the star index, the star layers and the star sprites"
  VERBATIM)
add_custom_target(star_field ALL DEPENDS ${ZANDREL_STARS_INDEX})
add_dependencies(star_field objects_db)
if(TARGET render_tests)
  add_dependencies(render_tests star_field)
endif()
