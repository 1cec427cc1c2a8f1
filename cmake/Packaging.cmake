# Installation in the layout of a Debian game, and a .deb through CPack:
#   <prefix>/games/flingkeep                 the program
#   <prefix>/share/games/flingkeep/          the content (found from the program's own directory)
#   <prefix>/share/applications/             the desktop entry, naming <prefix>/games/flingkeep
#   <prefix>/share/icons/hicolor/128x128/apps/  the icon (the game's own tower)
#   <prefix>/share/man/man6/flingkeep.6.gz   the manual page (compressed, as Debian keeps them)
#   <prefix>/share/doc/flingkeep/            the copyright file and the changelog
set(FLINGKEEP_PACKAGE_CONTACT "Fling Keep developers <flingkeep@example.org>"
    CACHE STRING "The maintainer of the Debian package: a name and an e-mail address")

install(TARGETS flingkeep RUNTIME DESTINATION games)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION share/games/flingkeep)
install(FILES "${PROJECT_SOURCE_DIR}/dist/flingkeep.png" DESTINATION share/icons/hicolor/128x128/apps)
install(FILES "${PROJECT_SOURCE_DIR}/dist/copyright" DESTINATION share/doc/flingkeep)

# The desktop entry starts the program by its full installed path: a prefix such as
# ~/.local puts it in a games directory that is not on PATH. The prefix is the one of the
# install itself (cmake --install --prefix, or the package's /usr), so the entry is written
# then, from dist/flingkeep.desktop.
set(_desktopTemplate "${PROJECT_SOURCE_DIR}/dist/flingkeep.desktop")
set(_desktopStage "${PROJECT_BINARY_DIR}/desktop-entry")
install(CODE "
  file(READ \"${_desktopTemplate}\" _entry)
  string(REGEX REPLACE \"\\nExec=flingkeep\" \"\\nExec=\${CMAKE_INSTALL_PREFIX}/games/flingkeep\" _entry \"\${_entry}\")
  file(WRITE \"${_desktopStage}/flingkeep.desktop\" \"\${_entry}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\" TYPE FILE FILES \"${_desktopStage}/flingkeep.desktop\")
")

find_program(GZIP_PROGRAM gzip REQUIRED)
# gzip -9 -n: the name and time are left out, so the same text always makes the same file.
function(fk_gzip_file source output target)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${GZIP_PROGRAM}" -9 -n -c "${source}" > "${output}"
    DEPENDS "${source}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
fk_gzip_file("${PROJECT_SOURCE_DIR}/dist/flingkeep.6" "${PROJECT_BINARY_DIR}/flingkeep.6.gz" manual_page)
install(FILES "${PROJECT_BINARY_DIR}/flingkeep.6.gz" DESTINATION share/man/man6)
# A native package's changelog is the Debian changelog; its newest entry is this version.
file(STRINGS "${PROJECT_SOURCE_DIR}/dist/changelog" _changelogHead LIMIT_COUNT 1)
if(NOT _changelogHead MATCHES "^flingkeep \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/changelog begins with \"${_changelogHead}\": its newest entry must be version "
                      "${PROJECT_VERSION}, the project's")
endif()
fk_gzip_file("${PROJECT_SOURCE_DIR}/dist/changelog" "${PROJECT_BINARY_DIR}/changelog.gz" package_changelog)
install(FILES "${PROJECT_BINARY_DIR}/changelog.gz" DESTINATION share/doc/flingkeep)

set(CPACK_PACKAGE_NAME flingkeep)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual physics game: fling the enemies away from your tower")
set(CPACK_PACKAGE_CONTACT "${FLINGKEEP_PACKAGE_CONTACT}")
# The package is staged through DESTDIR, so the install rules see the prefix /usr that
# the desktop entry names.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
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
