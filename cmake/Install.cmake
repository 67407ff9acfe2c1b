# Where an installed Plenwick puts its files, and the packages CPack builds from them.
# Linux: the programs in bin, the help page in share/plenwick, a desktop entry, icons,
# a man page and bash completion, packaged as a .deb. Windows: the programs, the help
# page beside them in Help/, the Qt libraries windeployqt gathers, packaged by NSIS.
include(GNUInstallDirs)

if(WIN32)
  set(PLENWICK_HELP_DESTINATION ${CMAKE_INSTALL_BINDIR}/Help)
else()
  set(PLENWICK_HELP_DESTINATION ${CMAKE_INSTALL_DATADIR}/plenwick)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/Help/plenwick.html DESTINATION ${PLENWICK_HELP_DESTINATION})

set(linux_files ${PROJECT_SOURCE_DIR}/packaging/linux)
if(NOT WIN32)
  install(FILES ${linux_files}/plenwick.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${linux_files}/icons/plenwick.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${linux_files}/icons/plenwick-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME plenwick.png)
  endforeach()
  # Man pages go in compressed, as Debian's policy asks; -n keeps the archive repeatable.
  set(man_page ${PROJECT_BINARY_DIR}/plenwick-batch.1.gz)
  add_custom_command(OUTPUT ${man_page}
                     COMMAND gzip -9n -c ${linux_files}/plenwick-batch.1 > ${man_page}
                     DEPENDS ${linux_files}/plenwick-batch.1 VERBATIM)
  add_custom_target(man_page ALL DEPENDS ${man_page})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${linux_files}/plenwick-batch.bash-completion
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME plenwick-batch)
endif()

if(WIN32 AND TARGET Plenwick)
  # windeployqt copies the Qt libraries and plugins the program needs beside it.
  find_program(WINDEPLOYQT windeployqt HINTS "${Qt6_DIR}/../../../bin")
  if(WINDEPLOYQT)
    install(CODE "execute_process(COMMAND \"${WINDEPLOYQT}\" --no-translations --no-compiler-runtime
                  \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Plenwick.exe\")")
  else()
    message(WARNING "windeployqt not found: the installed program will lack the Qt libraries")
  endif()
endif()

set(CPACK_PACKAGE_NAME plenwick)
set(CPACK_PACKAGE_VENDOR "Plenwick")
set(CPACK_PACKAGE_CONTACT "Plenwick developers <plenwick@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Change and measure many word-processor documents at once")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Plenwick")
set(CPACK_PACKAGE_EXECUTABLES "Plenwick" "Plenwick")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pick a folder, tick documents, queue tasks (font sizes, fonts, highlighting,\n find and replace, word and letter counts) and run them over every document.\n Includes the desktop program Plenwick and the command line plenwick-batch.")

set(CPACK_NSIS_DISPLAY_NAME "Plenwick")
set(CPACK_NSIS_PACKAGE_NAME "Plenwick")
set(CPACK_NSIS_MODIFY_PATH ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_INSTALLED_ICON_NAME "${CMAKE_INSTALL_BINDIR}/Plenwick.exe")
set(CPACK_NSIS_MENU_LINKS "${CMAKE_INSTALL_BINDIR}/Plenwick.exe" "Plenwick"
                          "${CMAKE_INSTALL_BINDIR}/Help/plenwick.html" "Plenwick Help")

if(WIN32)
  set(CPACK_GENERATOR NSIS)
else()
  set(CPACK_GENERATOR DEB)
endif()
include(CPack)
