# SPDX-License-Identifier: GPL-3.0-or-later
# Where `cmake --install` puts the programs and their desktop files, and the
# Debian package CPack builds from them (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

install(TARGETS kestrova-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The page writer kestrova-cli loads for PDF and PNG output; it finds it by its
# own path, so the two move together.
if(TARGET kestrova_page_writer)
  install(TARGETS kestrova_page_writer LIBRARY DESTINATION ${KESTROVA_PAGE_WRITER_DIR})
endif()

# The manual page, written from the program's --help texts at build time.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KESTROVA_MANPAGE ${PROJECT_BINARY_DIR}/kestrova-cli.1)
add_custom_command(
  OUTPUT ${KESTROVA_MANPAGE} ${KESTROVA_MANPAGE}.gz
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_manpage.py
          $<TARGET_FILE:kestrova-cli> ${PROJECT_SOURCE_DIR}/data/kestrova-cli.1.in
          ${KESTROVA_MANPAGE}
  COMMAND gzip -9 -n -f -k ${KESTROVA_MANPAGE}
  DEPENDS kestrova-cli ${PROJECT_SOURCE_DIR}/tools/gen_manpage.py
          ${PROJECT_SOURCE_DIR}/data/kestrova-cli.1.in
  COMMENT "Writing the kestrova-cli manual page from its --help")
add_custom_target(manpage ALL DEPENDS ${KESTROVA_MANPAGE} ${KESTROVA_MANPAGE}.gz)
install(FILES ${KESTROVA_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(KESTROVA_APP_ID org.kestrova.kestrova)
if(KESTROVA_BUILD_GUI)
  install(TARGETS kestrova RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The desktop menu entry and its icon (the program's core mark, drawn by
  # src/ui/logo.cpp and saved at 256 pixels), and the AppStream description.
  install(FILES data/kestrova.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES data/kestrova.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
  install(FILES data/${KESTROVA_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrova)
set(CPACK_PACKAGE_VENDOR "Kestrova developers")
set(CPACK_PACKAGE_CONTACT "Kestrova developers <kestrova@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "inductor designer for iron-powder cores")
# CPack joins the summary and this text (lines of up to 80 characters) into
# the package's Description field.
set(CPACK_PACKAGE_DESCRIPTION [=[
Kestrova Inductor Designer designs inductors for power conversion and line
filters around a catalog of iron-powder cores. For the chosen application it
walks the catalog, computes turns, wire, losses and temperature rise, and it
analyses a given design. The package holds the desktop program kestrova and
the command-line front end kestrova-cli.]=])
# Not a library, so dpkg-shlibdeps cannot find it: the desktop program maps its
# window fonts to Liberation.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The run-time dependencies are what dpkg-shlibdeps finds the binaries linked to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The package holds the programs and their desktop files only. The Python module
# installs into the building interpreter's own path (an absolute folder that
# need not be Debian's), so it stays out of the package as its own component.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
include(CPack)
