# What `cmake --install` puts where (the GNU install folders), and the Debian package that
# `cpack -G DEB` makes of it. The program finds its data in NR_INSTALL_DATA_DIR relative to
# itself, so an installed copy runs wherever its prefix is moved. Debian keeps games in
# /usr/games: a package for Debian is configured with -DCMAKE_INSTALL_BINDIR=games.
set(NR_APP_ID org.nineriders.ninerider)
set(NR_DATA ${PROJECT_SOURCE_DIR}/data)

install(TARGETS ninerider RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${NR_DATA}/analytics_settings.json DESTINATION ${NR_INSTALL_DATA_DIR})
install(FILES ${NR_DATA}/${NR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${NR_DATA}/${NR_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${NR_DATA}/${NR_APP_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/${NR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${NR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the package's change log go compressed, without a time stamp (the same
# sources make the same package).
configure_file(${NR_DATA}/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
set(NR_COMPRESSED ${PROJECT_BINARY_DIR}/ninerider.6.gz ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${NR_COMPRESSED}
  COMMAND gzip -9nc ${NR_DATA}/ninerider.6 > ${PROJECT_BINARY_DIR}/ninerider.6.gz
  COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/changelog > ${PROJECT_BINARY_DIR}/changelog.Debian.gz
  DEPENDS ${NR_DATA}/ninerider.6 ${PROJECT_BINARY_DIR}/changelog
  VERBATIM)
add_custom_target(nr_compressed_docs ALL DEPENDS ${NR_COMPRESSED})
install(FILES ${PROJECT_BINARY_DIR}/ninerider.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${NR_DATA}/copyright ${PROJECT_BINARY_DIR}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ninerider)
set(CPACK_PACKAGE_VENDOR "Nine Riders developers")
set(CPACK_PACKAGE_CONTACT "Nine Riders developers <developers@nineriders.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "motorbike race against nine computer riders")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Nine Riders is a 3D motorbike racing game: the player races one bike against
nine computer riders, in a plain race or one where riders kick each other off
their bikes, in three environments and ten levels. Won races pay coins, which
buy bikes and rider outfits in the garage.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Our first packaging of this version: a Debian revision, so the change log is the Debian one.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries the program links come from dpkg-shlibdeps; the font it draws with is a file, and
# libcurl and SDL2 are opened at their first use, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4, libsdl2-2.0-0")
include(CPack)
