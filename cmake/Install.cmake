# Installation rules and the Debian package.
#
#   cmake --install <build> --prefix /usr       # a plain install
#   cpack -G DEB --config <build>/CPackConfig.cmake
#
# The program finds its screens at <bindir>/../share/cargas/assets (see findAssetsDir in
# src/frontend/App.cpp), so the data always goes under "share" next to "bin", whatever
# CMAKE_INSTALL_DATADIR says.
include(GNUInstallDirs)

set(CARGAS_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(CARGAS_APP_ID io.github.cargas.Cargas)

if(TARGET cargas)
  install(TARGETS cargas RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/layouts/
  DESTINATION share/cargas/assets/layouts
  FILES_MATCHING PATTERN "*.layout")

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/model.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian looks for the licence as /usr/share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

install(FILES ${CARGAS_PACKAGING_DIR}/cargas.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CARGAS_PACKAGING_DIR}/cargas.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CARGAS_PACKAGING_DIR}/${CARGAS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page and the changelog go in compressed, as Debian wants; gzip -n keeps the
# files reproducible. packaging/changelog is in Debian's changelog format.
find_program(CARGAS_GZIP gzip)
function(cargas_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  if(NOT CARGAS_GZIP)
    install(FILES ${source} DESTINATION ${destination})
    return()
  endif()
  set(gz ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND ${CARGAS_GZIP} -9nc ${source} > ${gz}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(cargas_gzip_${name} ALL DEPENDS ${gz})
  install(FILES ${gz} DESTINATION ${destination})
endfunction()
cargas_install_gzipped(${CARGAS_PACKAGING_DIR}/cargas.1 ${CMAKE_INSTALL_MANDIR}/man1)
cargas_install_gzipped(${CARGAS_PACKAGING_DIR}/changelog ${CMAKE_INSTALL_DOCDIR})

# ---- The Debian package -----------------------------------------------------------------
set(CARGAS_MAINTAINER "Cargas developers <cargas@example.org>"
  CACHE STRING "Maintainer field of the Debian package: Name <email>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cargas)
set(CPACK_PACKAGE_VENDOR "Cargas developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${CARGAS_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bilingual electrostatics course and calculator")
set(CPACK_PACKAGE_DESCRIPTION [=[
Cargas teaches electrostatics in Spanish and English: Coulomb force, electric
field, potential, potential energy and work, vectors and units. Each topic has
its theory and calculators where point charges and their positions in space are
typed on the app's own keypad, giving forces, fields, potentials, energies and
work with their SI units.

It also runs without a window, reading commands from a script, for classroom
automation and testing.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # cargas_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CARGAS_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (from dpkg-dev) adds the libraries the program links: libsdl2-2.0-0,
# libsdl2-ttf-2.0-0, libpng16-16, libstdc++6, libc6. The fonts are read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

include(CPack)
