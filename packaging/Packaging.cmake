# The Debian package of the calculator, vtres, the sprite viewer and their
# desktop files:
#   cmake --build --preset release && (cd build/release && cpack -G DEB)
include(GNUInstallDirs)

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/stockwise)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${doc_dir})
# Debian keeps a package's changelog compressed, without a timestamp; made at
# configure time so that installing needs no build target.
set(changelog_gz ${CMAKE_BINARY_DIR}/changelog.gz)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
execute_process(COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog OUTPUT_FILE ${changelog_gz}
  COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${changelog_gz} DESTINATION ${doc_dir})

# Manual pages, written at build time from each program's --help and
# --version by help2man, so that the help has one source.
find_program(HELP2MAN help2man REQUIRED)
function(vt_manual_page target name)
  set(page ${CMAKE_BINARY_DIR}/${target}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${HELP2MAN} -DPROGRAM=$<TARGET_FILE:${target}> "-DNAME=${name}"
            -DOUTPUT=${page} ${ARGN} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ManPage.cmake
    DEPENDS ${target} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ManPage.cmake
    COMMENT "Manual page of ${target}" VERBATIM)
  add_custom_target(${target}_manual_page ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
vt_manual_page(vtres "inspect, export, convert and rebuild sprite archives and game data" -DCOMMANDS=ON)
if(TARGET stockwise)
  vt_manual_page(stockwise "storehouse calculator for a medieval city-building game")
endif()
if(TARGET vtview)
  vt_manual_page(vtview "sprite viewer for modders of a medieval city-building game")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stockwise)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Stock Wise developers <stockwise@users.noreply.github.com>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": the package holds no game, only tools for one.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load at run time beside what they link, which
# dpkg-shlibdeps adds: GLU, which the renderer opens by name for the 3-D
# projection; the faces they draw with (the viewer's bitmap font is DejaVu
# Sans Mono, the calculator's window font Tahoma, of which Wine ships a
# metric-compatible face); Mesa's drivers, without which OpenGL has no
# renderer on most machines; and Qt's own translations, for the file dialogs
# and the help's headings in the user's language (the programs' own are built
# in, and without Qt's those few texts stay English).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libglu1-mesa, fonts-dejavu-core, fonts-wine")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/stockwise/stockwise")
# CPack indents the lines after the first and turns the empty one into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "storehouse calculator for a medieval city-building game
Stock Wise sums the wares that the storehouse must hold for the houses you
plan to build and the units you plan to equip, beside the game's own icons,
which it reads from an installed copy of the game.

The package also holds two tools for modders: vtres, a command-line tool that
inspects, exports, converts and rebuilds the game's sprite archives and
palettes, and vtview, a viewer of the sprites, their pivots, team colours and
texture atlases.")
include(CPack)
