# What `cmake --install` puts where, and the Debian package of the same install (cpack).
include(GNUInstallDirs)

set(ORBIX_APP_ID org.orbix.orbix)

install(TARGETS orbix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game itself, without its generator scripts or what a run in the source tree wrote; an
# installed orbix finds it at ../share/orbix from its own directory.
install(DIRECTORY demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orbix
  PATTERN make EXCLUDE PATTERN .gitignore EXCLUDE PATTERN COPYRIGHT.txt EXCLUDE)
install(FILES packaging/${ORBIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
configure_file(packaging/${ORBIX_APP_ID}.metainfo.xml
  ${CMAKE_CURRENT_BINARY_DIR}/${ORBIX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ORBIX_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "orbix developers <orbix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "horizontally scrolling shooter with a level editor")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the executable links, found by dpkg-shlibdeps, and the fonts it draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
