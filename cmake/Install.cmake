# `cmake --install` puts the game under CMAKE_INSTALL_PREFIX (and DESTDIR when set), where it runs from that prefix
# alone: the program in bin/, the game's libraries in lib/fornalia/ (found through the program's RUNPATH, relative
# to itself), the built resources (packed tables, catalogues, baked art and sound) in share/fornalia/, which the
# game finds from its own place (../share/fornalia), the desktop file, the icon in the hicolor sizes and the
# AppStream file. Nothing installed names the build or source tree.
include(GNUInstallDirs)
set(FORNALIA_APP_ID io.fornalia.Fornalia)
set(FORNALIA_INSTALL_LIBDIR "${CMAKE_INSTALL_LIBDIR}/fornalia")

set_target_properties(fornalia PROPERTIES INSTALL_RPATH "$ORIGIN/../${FORNALIA_INSTALL_LIBDIR}")
install(TARGETS fornalia RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(FORNALIA_SHARED)
  set(fornalia_installed_libraries fornalia_engine fornalia_platform fornalia_rules fornalia_scenes)
  set_target_properties(${fornalia_installed_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${fornalia_installed_libraries} LIBRARY DESTINATION "${FORNALIA_INSTALL_LIBDIR}")
endif()

install(DIRECTORY "${FORNALIA_RESOURCES_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/fornalia"
        PATTERN "*.stamp" EXCLUDE PATTERN "*.tmp" EXCLUDE)
install(DIRECTORY "${CMAKE_BINARY_DIR}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${CMAKE_SOURCE_DIR}/data/desktop/${FORNALIA_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
set(FORNALIA_RELEASE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${fornalia_patch}")
configure_file("${CMAKE_SOURCE_DIR}/data/desktop/${FORNALIA_APP_ID}.metainfo.xml"
               "${CMAKE_BINARY_DIR}/generated/${FORNALIA_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/generated/${FORNALIA_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
