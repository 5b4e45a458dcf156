# Installation and the Debian package.
#
# The program finds its own files beside its executable, so it gets a folder
# of its own laid out like ${TORVIK_APP_DIR} in the build tree:
#   lib/torvik-programmer/torvik-programmer
#   lib/torvik-programmer/bin/help.pdf        (and bin/logo.png when a build has one)
#   lib/torvik-programmer/bin/help-de.pdf     (the manual in German)
#   lib/torvik-programmer/profiles/defaultprofile.el
# and the command bin/torvik-programmer is a relative symbolic link to it; the
# program resolves the link to find that folder. The terms marker
# bin/terms3.txt is never installed: every user sees the terms of use.

set(TORVIK_INSTALL_APPDIR lib/torvik-programmer)

install(TARGETS torvik-programmer RUNTIME DESTINATION ${TORVIK_INSTALL_APPDIR})
install(FILES ${TORVIK_APP_DIR}/bin/help.pdf ${TORVIK_APP_DIR}/bin/help-de.pdf DESTINATION ${TORVIK_INSTALL_APPDIR}/bin)
install(FILES ${TORVIK_APP_DIR}/bin/logo.png DESTINATION ${TORVIK_INSTALL_APPDIR}/bin OPTIONAL)
install(FILES ${CMAKE_SOURCE_DIR}/profiles/defaultprofile.el DESTINATION ${TORVIK_INSTALL_APPDIR}/profiles)

set(_launcher ${CMAKE_BINARY_DIR}/launcher/torvik-programmer)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launcher)
file(CREATE_LINK ../${TORVIK_INSTALL_APPDIR}/torvik-programmer ${_launcher} SYMBOLIC)
install(FILES ${_launcher} DESTINATION bin)

# The command line needs no files beside it: it goes straight to bin/.
install(TARGETS torvik-cli RUNTIME DESTINATION bin)

# Manual pages of the three commands and the package's changelog, compressed
# as Debian keeps them (gzip -n: no name or time stamp, so builds are the same).
find_program(TORVIK_GZIP gzip)
set(_compressed)
function(torvik_install_compressed source name destination)
  if(TORVIK_GZIP)
    set(_plain ${CMAKE_BINARY_DIR}/compressed/${name})
    add_custom_command(OUTPUT ${_plain}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${_plain}
      COMMAND ${TORVIK_GZIP} -9nf ${_plain}
      DEPENDS ${source} VERBATIM)
    install(FILES ${_plain}.gz DESTINATION ${destination})
    set(_compressed ${_compressed} ${_plain}.gz PARENT_SCOPE)
  else()
    install(FILES ${source} DESTINATION ${destination} RENAME ${name})
  endif()
endfunction()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/compressed)
foreach(_page IN ITEMS torvik-programmer torvik-cli torvik-sim)
  torvik_install_compressed(${CMAKE_SOURCE_DIR}/docs/${_page}.1 ${_page}.1 share/man/man1)
endforeach()
torvik_install_compressed(${CMAKE_SOURCE_DIR}/packaging/changelog changelog share/doc/torvik-programmer)
add_custom_target(torvik_manpages ALL DEPENDS ${_compressed})

# The licence in Debian's machine-readable copyright format; the Debian
# package carries it at /usr/share/doc/torvik-programmer/copyright.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/torvik-programmer)

# Desktop integration: menu entry, icon theme (drawn by tools/mkicon) and
# the AppStream description software centres show.
set(TORVIK_METAINFO_ID org.example.TorvikProgrammer)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${TORVIK_METAINFO_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${TORVIK_METAINFO_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/torvik-programmer.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TORVIK_METAINFO_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons)

# The udev rule for the cables' USB serial adapters (the logged-in user gets
# the port without the dialout group; ModemManager leaves it alone), and the
# package's scripts that apply it to adapters already plugged in.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/60-torvik-programmer.rules DESTINATION lib/udev/rules.d)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/postinst ${CMAKE_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The tests install the build; make sure what they install is built.
foreach(_test IN ITEMS tst_installed tst_realwindow)
  if(TARGET ${_test})
    add_dependencies(${_test} torvik-programmer torvik-sim torvik-cli torvik_manpages torvik_manual torvik_icons)
  endif()
endforeach()

# Debian package from the same rules: cpack -G DEB in a Release build (./package).
set(CPACK_PACKAGE_NAME torvik-programmer)
set(CPACK_PACKAGE_VENDOR "Torvik Programmer team")
set(CPACK_PACKAGE_CONTACT "Torvik Programmer team <team@torvik-programmer.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Reads, edits and writes the settings of an electric-bicycle motor controller"
    "over a serial port: the controller's identity and its Basic, Pedal Assist and"
    "Throttle blocks. Settings can be kept in profile files. Includes torvik-cli,"
    "the same from scripts without a window, and torvik-sim, a simulated"
    "controller on a pseudo-terminal.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Torvik Programmer team <team@torvik-programmer.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies come from the shared libraries the binaries link, and the Qt
# SQL drivers the journal loads as plug-ins (which that scan does not see).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql")
# The layout is drawn for Liberation Sans (the program's stand-in for its
# design font); any font works. Qt's own translations give the file dialogs
# and standard buttons in the program's languages (German).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2 | fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_GENERATOR DEB)
include(CPack)
