# Installation beyond the program folder, and the Debian package.
#
# The program, its tools, pictures and seed cache live together in one
# folder (NIMBREL_APP_DIR, below the install prefix); a link in bin/, the
# desktop entry, the icon and the AppStream metadata go where desktops look
# for them. `cpack -G DEB` in the build folder makes the package.
if(TARGET nimbrel)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
  file(CREATE_LINK ../${NIMBREL_APP_DIR}/nimbrel ${CMAKE_BINARY_DIR}/packaging/nimbrel SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/nimbrel DESTINATION bin)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/nl.velmoraquarn.Nimbrel.desktop
          DESTINATION share/applications)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/nl.velmoraquarn.Nimbrel.metainfo.xml
                 ${CMAKE_BINARY_DIR}/packaging/nl.velmoraquarn.Nimbrel.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/nl.velmoraquarn.Nimbrel.metainfo.xml
          DESTINATION share/metainfo)
  install(FILES ${CMAKE_SOURCE_DIR}/gui/nimbrel.svg
          DESTINATION share/icons/hicolor/scalable/apps RENAME nl.velmoraquarn.Nimbrel.svg)
  install(FILES ${CMAKE_SOURCE_DIR}/gui/favicon.png
          DESTINATION share/icons/hicolor/64x64/apps RENAME nl.velmoraquarn.Nimbrel.png)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nimbrel)
set(CPACK_PACKAGE_VENDOR "Velmora Quarn")
set(CPACK_PACKAGE_CONTACT "Velmora Quarn <nimbrel@velmoraquarn.nl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Anonymizes Dutch clinical text")
set(CPACK_PACKAGE_DESCRIPTION
    "Replaces identifying information in Dutch plain-text notes about patients, with a desktop window and command-line tools.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by the library scan: the X11 platform
# plugin and the toolkit's Dutch texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-symbola")
include(CPack)
