# --- sound recipes -> Audio/ --------------------------------------------------------------------------
# Every sound and tune of assets/sound rendered into Ogg Vorbis files at build time (tools/bake-sound): effects
# and voices by the tool's own synthesiser, music through FluidSynth and the General MIDI soundfont of Debian's
# timgm6mb-soundfont. Each file is keyed by its recipe, the soundfont and the tool, so only what changed is
# rendered again; the stamp keeps an unchanged build from starting the tool at all.
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)
find_file(FORNALIA_SOUNDFONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 NO_DEFAULT_PATH REQUIRED)

file(GLOB FORNALIA_BAKE_SOUND_SRC CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/bake-sound/*.cpp")
add_executable(bake-sound ${FORNALIA_BAKE_SOUND_SRC})
target_link_libraries(bake-sound PRIVATE PkgConfig::FLUIDSYNTH PkgConfig::VORBIS Threads::Threads)

file(GLOB FORNALIA_SOUND_RECIPES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/sound/*.snd")
# As for the art: a removed recipe leaves the others older than the bake, so the bake depends on the list too.
set(FORNALIA_SOUND_RECIPE_LIST "${CMAKE_BINARY_DIR}/generated/sound-recipes.list")
string(JOIN "\n" fornalia_sound_recipe_names ${FORNALIA_SOUND_RECIPES})
file(CONFIGURE OUTPUT "${FORNALIA_SOUND_RECIPE_LIST}" CONTENT "${fornalia_sound_recipe_names}\n")
set(FORNALIA_SOUND_STAMP "${FORNALIA_RESOURCES_DIR}/Audio.stamp")
add_custom_command(
  OUTPUT "${FORNALIA_SOUND_STAMP}"
  COMMAND "${CMAKE_COMMAND}" -E env OMP_NUM_THREADS=1 $<TARGET_FILE:bake-sound> --recipes "${CMAKE_SOURCE_DIR}/assets/sound" --out "${FORNALIA_RESOURCES_DIR}/Audio"
          --soundfont "${FORNALIA_SOUNDFONT}" --stamp "${FORNALIA_SOUND_STAMP}"
  DEPENDS bake-sound ${FORNALIA_SOUND_RECIPES} "${FORNALIA_SOUND_RECIPE_LIST}" "${FORNALIA_SOUNDFONT}"
  COMMENT "Rendering the sound recipes into Audio/"
  VERBATIM)
add_custom_target(gamedata_sound DEPENDS "${FORNALIA_SOUND_STAMP}")
add_dependencies(gamedata gamedata_sound)

# The sound suite runs the tool itself on recipes of its own; it is defined after this file is read.
function(fornalia_sound_suite)
  if(TARGET test_engine_sound)
    add_dependencies(test_engine_sound bake-sound)
    target_compile_definitions(test_engine_sound PRIVATE "FORNALIA_BAKE_SOUND=\"$<TARGET_FILE:bake-sound>\""
                                                         "FORNALIA_SOUNDFONT=\"${FORNALIA_SOUNDFONT}\"")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL fornalia_sound_suite)
