# The game data built with the program: the CSV tables of data/tables packed into the password-protected
# archive Resources/Dialog/dialogs.bin and its ready form dialogs.ready (by tools/pack-data, with the archive
# password of the settings module) and the gettext catalogues of data/translations compiled to
# Resources/Translations/<code>.mo. Both are redone only when their inputs change; new files are picked up at
# the next build. Every test, benchmark and the game itself depend on the target "gamedata", so they always see
# fresh data.

# The ready form's reader and writer (src/core/ReadyTables.cpp) is built into pack-data as well: pack-data then
# depends on the platform library only, so a change to the rules does not pack the tables again.
file(GLOB FORNALIA_PACK_DATA_SRC CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/pack-data/*.cpp")
add_executable(pack-data ${FORNALIA_PACK_DATA_SRC} "${CMAKE_SOURCE_DIR}/src/core/ReadyTables.cpp")
target_link_libraries(pack-data PRIVATE fornalia_platform PkgConfig::LIBZIP PkgConfig::LIBCRYPTO ZLIB::ZLIB)

# --- tables -> Dialog/dialogs.bin and its ready form Dialog/dialogs.ready ------------------------------
file(GLOB FORNALIA_TABLES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/tables/*.csv")
list(SORT FORNALIA_TABLES)
set(FORNALIA_DIALOGS_ARCHIVE "${FORNALIA_RESOURCES_DIR}/Dialog/dialogs.bin")
set(FORNALIA_DIALOGS_READY "${FORNALIA_RESOURCES_DIR}/Dialog/dialogs.ready")
add_custom_command(
  OUTPUT "${FORNALIA_DIALOGS_ARCHIVE}" "${FORNALIA_DIALOGS_READY}"
  COMMAND pack-data "${FORNALIA_DIALOGS_ARCHIVE}" ${FORNALIA_TABLES}
  DEPENDS pack-data ${FORNALIA_TABLES}
  COMMENT "Packing the data tables into Dialog/dialogs.bin and its ready form"
  VERBATIM)

# --- translations -> Translations/<code>.mo ----------------------------------------------------------
find_program(FORNALIA_MSGFMT msgfmt REQUIRED)
file(GLOB FORNALIA_CATALOGUES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/translations/*.po")
set(FORNALIA_MO_FILES "")
foreach(po IN LISTS FORNALIA_CATALOGUES)
  get_filename_component(code "${po}" NAME_WE)
  set(mo "${FORNALIA_RESOURCES_DIR}/Translations/${code}.mo")
  add_custom_command(
    OUTPUT "${mo}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${FORNALIA_RESOURCES_DIR}/Translations"
    COMMAND "${FORNALIA_MSGFMT}" --check -o "${mo}" "${po}"
    DEPENDS "${po}"
    COMMENT "Compiling the ${code} translations"
    VERBATIM)
  list(APPEND FORNALIA_MO_FILES "${mo}")
endforeach()

add_custom_target(gamedata ALL DEPENDS "${FORNALIA_DIALOGS_ARCHIVE}" "${FORNALIA_DIALOGS_READY}" ${FORNALIA_MO_FILES})

# --- loose files of the resource folder -> Resources/<name> ------------------------------------------
# A few small tables are read through the search paths rather than from the archive ("spritesheetCounts.csv").
file(GLOB FORNALIA_LOOSE_DATA CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/loose/*.csv"
     "${CMAKE_SOURCE_DIR}/data/loose/*.plist")
set(FORNALIA_LOOSE_OUTPUTS "")
foreach(loose IN LISTS FORNALIA_LOOSE_DATA)
  get_filename_component(name "${loose}" NAME)
  add_custom_command(
    OUTPUT "${FORNALIA_RESOURCES_DIR}/${name}"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${loose}" "${FORNALIA_RESOURCES_DIR}/${name}"
    DEPENDS "${loose}"
    COMMENT "Copying ${name} into the resource folder"
    VERBATIM)
  list(APPEND FORNALIA_LOOSE_OUTPUTS "${FORNALIA_RESOURCES_DIR}/${name}")
endforeach()
add_custom_target(gamedata_loose DEPENDS ${FORNALIA_LOOSE_OUTPUTS})
add_dependencies(gamedata gamedata_loose)

# --- art recipes -> Art/x1/ and Art/x2/ ---------------------------------------------------------------
# Every recipe sheet and picture of assets/art drawn at both asset scales (HD for the window and headless runs,
# HDR for a full screen 1024 or more high) into PNG pages and frame tables (tools/bake-art,
# engine::ArtBakedSheet). Each is keyed by its recipes, the fonts and a hash of the rasteriser's sources, so
# only what changed is drawn again.
file(GLOB FORNALIA_ART_CODE CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/render/Art*.cpp"
     "${CMAKE_SOURCE_DIR}/src/engine/render/Art*.h")
# The sheet reader of shipped files and the bake's scheduling change no pixel.
list(FILTER FORNALIA_ART_CODE EXCLUDE REGEX "/(ArtPlistSheet|ArtBaker)\\.")
set(FORNALIA_ART_CODE_HEADER "${CMAKE_BINARY_DIR}/generated/engine/render/ArtDrawingCode.h")
string(REPLACE ";" "|" fornalia_art_code_list "${FORNALIA_ART_CODE}")
add_custom_command(
  OUTPUT "${FORNALIA_ART_CODE_HEADER}"
  COMMAND "${CMAKE_COMMAND}" "-DOUT=${FORNALIA_ART_CODE_HEADER}" "-DSOURCES=${fornalia_art_code_list}"
          -P "${CMAKE_SOURCE_DIR}/cmake/ArtDrawingCode.cmake"
  DEPENDS ${FORNALIA_ART_CODE} "${CMAKE_SOURCE_DIR}/cmake/ArtDrawingCode.cmake"
  COMMENT "Hashing the art rasteriser's sources"
  VERBATIM)
target_sources(fornalia_engine PRIVATE "${FORNALIA_ART_CODE_HEADER}")
target_include_directories(fornalia_engine PRIVATE "${CMAKE_BINARY_DIR}/generated")

add_executable(bake-art "${CMAKE_SOURCE_DIR}/tools/bake-art/main.cpp")
target_link_libraries(bake-art PRIVATE fornalia_engine)
file(GLOB FORNALIA_ART_RECIPES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/art/*.csv")
# The names of the recipe files, rewritten only when the set changes: a removed recipe file leaves every
# remaining one older than the bake, so the bake also depends on the list itself.
set(FORNALIA_ART_RECIPE_LIST "${CMAKE_BINARY_DIR}/generated/art-recipes.list")
string(JOIN "\n" fornalia_art_recipe_names ${FORNALIA_ART_RECIPES})
file(CONFIGURE OUTPUT "${FORNALIA_ART_RECIPE_LIST}" CONTENT "${fornalia_art_recipe_names}\n")
set(FORNALIA_ART_FONTS "")
foreach(font "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf" "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  if(EXISTS "${font}")
    list(APPEND FORNALIA_ART_FONTS "${font}")
  endif()
endforeach()
set(FORNALIA_ART_STAMPS "")
# The HD bake also packs the recipes it drew into Art/recipes.pack: the baked art carries what it was drawn from,
# so an installed game reads no recipe folder.
foreach(scale 1 2)
  set(stamp "${FORNALIA_RESOURCES_DIR}/Art/x${scale}.stamp")
  set(pack_option "")
  if(scale EQUAL 1)
    set(pack_option --pack "${FORNALIA_RESOURCES_DIR}/Art/recipes.pack")
  endif()
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND bake-art --art "${CMAKE_SOURCE_DIR}/assets/art" --out "${FORNALIA_RESOURCES_DIR}/Art/x${scale}"
            --scale ${scale} --stamp "${stamp}" ${pack_option}
    DEPENDS bake-art ${FORNALIA_ART_RECIPES} "${FORNALIA_ART_RECIPE_LIST}" ${FORNALIA_ART_FONTS}
    COMMENT "Drawing the art recipes into Art/x${scale}"
    VERBATIM)
  list(APPEND FORNALIA_ART_STAMPS "${stamp}")
endforeach()
# The game's icon, drawn from its recipe (assets/art/app_icon.csv) at the desktop's usual sizes into the build's
# icons/hicolor tree (installed as is), and once more into the resources for the window's own icon.
set(FORNALIA_ICON_SIZES 16 24 32 48 64 128 256)
set(FORNALIA_ICON_FILES "")
foreach(size IN LISTS FORNALIA_ICON_SIZES)
  set(icon "${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/fornalia.png")
  add_custom_command(
    OUTPUT "${icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps"
    COMMAND bake-art --art "${CMAKE_SOURCE_DIR}/assets/art" --icon fornalia_icon.png --pixels ${size} --png "${icon}"
    DEPENDS bake-art "${CMAKE_SOURCE_DIR}/assets/art/app_icon.csv" "${CMAKE_SOURCE_DIR}/assets/art/palette.csv"
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND FORNALIA_ICON_FILES "${icon}")
endforeach()
set(FORNALIA_WINDOW_ICON "${FORNALIA_RESOURCES_DIR}/Icons/fornalia.png")
add_custom_command(
  OUTPUT "${FORNALIA_WINDOW_ICON}"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${CMAKE_BINARY_DIR}/icons/hicolor/128x128/apps/fornalia.png"
          "${FORNALIA_WINDOW_ICON}"
  DEPENDS "${CMAKE_BINARY_DIR}/icons/hicolor/128x128/apps/fornalia.png"
  COMMENT "Copying the window's icon into the resource folder"
  VERBATIM)
add_custom_target(gamedata_icons DEPENDS ${FORNALIA_ICON_FILES} "${FORNALIA_WINDOW_ICON}")
add_dependencies(gamedata gamedata_icons)

add_custom_target(gamedata_art DEPENDS ${FORNALIA_ART_STAMPS})
add_dependencies(gamedata gamedata_art)
include("${CMAKE_SOURCE_DIR}/cmake/Sound.cmake")

# The loopback HTTP server of the engine-service and popup tests. Debian builds cpp-httplib as a shared library,
# so the test executable links it.
pkg_check_modules(CPP_HTTPLIB IMPORTED_TARGET cpp-httplib)

# This file is read before the tests and benchmarks are defined, so the dependencies are added once the
# whole top-level CMakeLists.txt has been read.
function(fornalia_data_dependents)
  get_property(targets DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    if(target MATCHES "^(test_|bench_)" OR target STREQUAL "fornalia")
      add_dependencies(${target} gamedata)
    endif()
  endforeach()
  foreach(suite IN ITEMS test_engine_services test_ui_popups)
    if(TARGET ${suite} AND TARGET PkgConfig::CPP_HTTPLIB)
      target_link_libraries(${suite} PRIVATE PkgConfig::CPP_HTTPLIB)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL fornalia_data_dependents)
