# Installation in the layout of a Debian game, and a .deb through CPack:
#   <prefix>/games/flingkeep                 the program
#   <prefix>/share/games/flingkeep/          the content (found from the program's own directory)
#   <prefix>/share/applications/             the desktop entry
#   <prefix>/share/icons/hicolor/128x128/apps/  the icon (the game's own tower)
#   <prefix>/share/man/man6/flingkeep.6.gz   the manual page (compressed, as Debian keeps them)
install(TARGETS flingkeep RUNTIME DESTINATION games)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION share/games/flingkeep)
install(FILES "${PROJECT_SOURCE_DIR}/dist/flingkeep.desktop" DESTINATION share/applications)
install(FILES "${PROJECT_SOURCE_DIR}/dist/flingkeep.png" DESTINATION share/icons/hicolor/128x128/apps)
find_program(GZIP_PROGRAM gzip REQUIRED)
set(_manual "${PROJECT_BINARY_DIR}/flingkeep.6.gz")
# -n leaves the name and time out, so the same page always makes the same file.
add_custom_command(
  OUTPUT "${_manual}"
  COMMAND "${GZIP_PROGRAM}" -9 -n -c "${PROJECT_SOURCE_DIR}/dist/flingkeep.6" > "${_manual}"
  DEPENDS "${PROJECT_SOURCE_DIR}/dist/flingkeep.6"
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS "${_manual}")
install(FILES "${_manual}" DESTINATION share/man/man6)

set(CPACK_PACKAGE_NAME flingkeep)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual physics game: fling the enemies away from your tower")
set(CPACK_PACKAGE_CONTACT "Fling Keep developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Lines of a package's long description stay under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Enemies walk the paths of a level towards your tower; grab them with the
mouse and fling them. Coins from fallen enemies buy turrets. The game also
runs headless, for recorded sessions, screenshots and tests.")
# The libraries the program links become dependencies through dpkg-shlibdeps; the font
# is loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
