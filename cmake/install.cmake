# What `cmake --install` puts where, and the Debian package of the same install (cpack).
include(GNUInstallDirs)

set(ORBIX_APP_ID org.orbix.orbix)
# One component: CPack makes the debug symbols package only for component installs.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME orbix)
set(ORBIX_PACKAGE_MAINTAINER "orbix developers <orbix-devel@example.org>" CACHE STRING
  "Maintainer field of the Debian package: the name and mail address of whoever builds and ships it")
# The licence situation, in the words of COPYING, for every file that states it.
file(STRINGS ${PROJECT_SOURCE_DIR}/COPYING ORBIX_RIGHTS_STATEMENT REGEX "All rights reserved")

# A game's program goes to games/ (/usr/games in the package); it finds the game itself at
# ../share/orbix from its own directory.
install(TARGETS orbix RUNTIME DESTINATION games)
# The game itself, without its generator scripts or what a run in the source tree wrote.
install(DIRECTORY demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orbix
  PATTERN make EXCLUDE PATTERN .gitignore EXCLUDE PATTERN COPYRIGHT.txt EXCLUDE)
install(FILES packaging/${ORBIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
configure_file(packaging/${ORBIX_APP_ID}.metainfo.xml
  ${CMAKE_CURRENT_BINARY_DIR}/${ORBIX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ORBIX_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog go compressed without a time stamp (gzip -n), so the
# same sources make the same package.
configure_file(packaging/orbix.6.in ${CMAKE_CURRENT_BINARY_DIR}/orbix.6 @ONLY)
configure_file(packaging/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
configure_file(packaging/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
foreach(doc orbix.6 changelog)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${doc}.gz
    COMMAND gzip -9nc ${CMAKE_CURRENT_BINARY_DIR}/${doc} > ${CMAKE_CURRENT_BINARY_DIR}/${doc}.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${doc} VERBATIM)
endforeach()
add_custom_target(orbix_docs ALL DEPENDS
  ${CMAKE_CURRENT_BINARY_DIR}/orbix.6.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orbix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_BINARY_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbix)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ORBIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORBIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "horizontally scrolling shooter with a level editor")
set(CPACK_COMPONENT_ORBIX_DESCRIPTION "orBix is a two-dimensional horizontally scrolling shooter: steer a ship
through sectors of rock pillars, asteroids, turrets and enemy fighters with
the keyboard, the mouse or a game pad.
.
The whole game is plain data files (pictures, sounds, music and level
worlds) read by the ZORA tile-and-object engine. A built-in world editor
places objects and saves levels, and orbix --check reports what a data set
holds that the engine would skip.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the executable links, found by dpkg-shlibdeps, and the fonts it draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-dejavu-core")
# The program goes stripped; its debug symbols go to the orbix-dbgsym package beside it.
# CPack strips it itself once it has taken the symbols off (stripping first would leave
# nothing to take).
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL orbix)
set(CPACK_DEBIAN_ORBIX_PACKAGE_NAME orbix)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
