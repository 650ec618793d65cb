# Included by render/CMakeLists.txt: the lens flares' sprite sheet (effects/FlareTextures.h), made
# at build time into the generated data folder (Resources/Textures/Flares.png).
add_executable(flare_asset_generator ${CMAKE_CURRENT_LIST_DIR}/tools/FlareAssetGenerator.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/FlareTextures.cpp)
target_link_libraries(flare_asset_generator PRIVATE engine zandrel_options)
target_include_directories(flare_asset_generator PRIVATE ${PROJECT_SOURCE_DIR})
set(ZANDREL_FLARE_SHEET ${ZANDREL_GENERATED_DATA_DIR}/Resources/Textures/Flares.png)
add_custom_command(
  OUTPUT ${ZANDREL_FLARE_SHEET}
  COMMAND flare_asset_generator ${ZANDREL_GENERATED_DATA_DIR}
  DEPENDS flare_asset_generator
  COMMENT "Generating the lens flares' sprite sheet"
  VERBATIM)
add_custom_target(flare_assets ALL DEPENDS ${ZANDREL_FLARE_SHEET})
add_dependencies(render flare_assets)
