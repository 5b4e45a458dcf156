# Installation on Windows: one folder laid out like ${TORVIK_APP_DIR} in the
# build tree, with the Qt and runtime DLLs beside the programs:
#   torvik-programmer.exe, torvik-cli.exe
#   bin/help.pdf, bin/help-de.pdf   (rendered by the host build's torvik-mkmanual)
#   profiles/defaultprofile.el
#   Qt6*.dll, platforms/, styles/, sqldrivers/, imageformats/, translations/
# ./package-windows makes the zip and the installer from it.

set_target_properties(torvik-programmer PROPERTIES WIN32_EXECUTABLE ON)
# The manual PDFs come from a host build (TORVIK_HOST_APP_DIR: its app/ folder).
set(TORVIK_HOST_APP_DIR "" CACHE PATH "app/ folder of a host build that holds bin/help.pdf and bin/help-de.pdf")

install(TARGETS torvik-programmer torvik-cli RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/profiles/defaultprofile.el DESTINATION profiles)
if(TORVIK_HOST_APP_DIR)
  install(FILES ${TORVIK_HOST_APP_DIR}/bin/help.pdf ${TORVIK_HOST_APP_DIR}/bin/help-de.pdf DESTINATION bin)
endif()
install(FILES ${TORVIK_APP_DIR}/bin/logo.png DESTINATION bin OPTIONAL)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# Qt's libraries and the plug-ins the programs load, from the Qt they link.
get_target_property(_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(_qt_bin ${_qt_core_dll} DIRECTORY)
get_filename_component(_qt_prefix ${_qt_bin} DIRECTORY)
foreach(_module Core Gui Widgets Sql)
  install(FILES ${_qt_bin}/Qt6${_module}.dll DESTINATION .)
endforeach()
if(EXISTS ${_qt_bin}/Qt6PrintSupport.dll)
  install(FILES ${_qt_bin}/Qt6PrintSupport.dll DESTINATION .)
endif()
install(FILES ${_qt_prefix}/plugins/platforms/qwindows.dll ${_qt_prefix}/plugins/platforms/qoffscreen.dll
        DESTINATION platforms)
install(FILES ${_qt_prefix}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
install(FILES ${_qt_prefix}/plugins/sqldrivers/qsqlite.dll DESTINATION sqldrivers)
install(FILES ${_qt_prefix}/plugins/imageformats/qico.dll DESTINATION imageformats)
# Qt's own German texts (file dialogs, standard buttons), from the host's
# qt6-translations-l10n: the same Qt version.
file(GLOB _qt_qm /usr/share/qt6/translations/qtbase_de.qm)
install(FILES ${_qt_qm} DESTINATION translations)
# Where the DLLs and plug-ins are, for Qt's QLibraryInfo.
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
install(FILES ${CMAKE_BINARY_DIR}/qt.conf DESTINATION .)

# The runtime of Debian's mingw-w64 (posix threads).
set(TORVIK_MINGW_RUNTIME_DIRS "" CACHE STRING "Folders that hold the mingw-w64 runtime DLLs")
if(NOT TORVIK_MINGW_RUNTIME_DIRS)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                  OUTPUT_VARIABLE _libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(_gcc_dir ${_libstdcxx} DIRECTORY)
  set(TORVIK_MINGW_RUNTIME_DIRS ${_gcc_dir} /usr/x86_64-w64-mingw32/lib)
endif()
foreach(_dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  find_file(_found_${_dll} ${_dll} PATHS ${TORVIK_MINGW_RUNTIME_DIRS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(_found_${_dll})
    install(FILES ${_found_${_dll}} DESTINATION .)
  endif()
endforeach()
