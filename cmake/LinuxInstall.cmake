# Install rules for Linux desktops: the program, its menu entry and icon, the AppStream
# metadata, the manual page and the licences of what the binary carries.
include(GNUInstallDirs)

set(TOVIK_ID com.zelkat.tovik)
set(TOVIK_LINUX_PACKAGING ${PROJECT_SOURCE_DIR}/packaging/linux)
set(TOVIK_LINUX_GENERATED ${PROJECT_BINARY_DIR}/packaging/linux)
set(TOVIK_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tovik)
file(MAKE_DIRECTORY ${TOVIK_LINUX_GENERATED})

# Directories created by the install get the mode Debian expects whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS tovik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/${TOVIK_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${TOVIK_LINUX_PACKAGING}/${TOVIK_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
# The interface of the control on the session bus, for tools that read it.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/dbus/com.zelkat.Tovik.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/dbus-1/interfaces)

# The bitmaps are rendered from the same SVG by tools/make-artwork and committed.
install(FILES ${PROJECT_SOURCE_DIR}/assets/art/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${TOVIK_ID}.svg)
# The tray's look while the key echo is held back, for desktops that show tray
# icons by theme name.
install(FILES ${PROJECT_SOURCE_DIR}/assets/art/tray-paused.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${TOVIK_ID}-paused.svg)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/icons/hicolor/
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor
        FILES_MATCHING PATTERN "${TOVIK_ID}.png" PATTERN "${TOVIK_ID}-paused.png")

# Manual page and changelog go in compressed without a time stamp, so that the same
# sources give the same package.
function(tovik_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${source} ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
tovik_gzip(${TOVIK_LINUX_PACKAGING}/tovik.1 ${TOVIK_LINUX_GENERATED}/tovik.1.gz)
tovik_gzip(${TOVIK_LINUX_PACKAGING}/changelog ${TOVIK_LINUX_GENERATED}/changelog.gz)
add_custom_target(tovik_linux_docs ALL DEPENDS
  ${TOVIK_LINUX_GENERATED}/tovik.1.gz ${TOVIK_LINUX_GENERATED}/changelog.gz)
install(FILES ${TOVIK_LINUX_GENERATED}/tovik.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TOVIK_LINUX_GENERATED}/changelog.gz DESTINATION ${TOVIK_DOCDIR})

# The copyright file carries the font licence as its own text, each line indented by one
# space and empty lines written as " ." (Debian's copyright format).
set(fira_code_notice ${PROJECT_SOURCE_DIR}/assets/fonts/OFL.txt)
file(READ ${fira_code_notice} FIRA_CODE_LICENCE)
string(FIND "${FIRA_CODE_LICENCE}" "This Font Software is licensed" licence_start)
string(SUBSTRING "${FIRA_CODE_LICENCE}" ${licence_start} -1 FIRA_CODE_LICENCE)
string(STRIP "${FIRA_CODE_LICENCE}" FIRA_CODE_LICENCE)
string(REPLACE "\n" "\n " FIRA_CODE_LICENCE " ${FIRA_CODE_LICENCE}")
set(previous "")
while(NOT previous STREQUAL FIRA_CODE_LICENCE)
  set(previous "${FIRA_CODE_LICENCE}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n .\n" FIRA_CODE_LICENCE "${FIRA_CODE_LICENCE}")
endwhile()
configure_file(${TOVIK_LINUX_PACKAGING}/copyright.in ${TOVIK_LINUX_GENERATED}/copyright @ONLY)
install(FILES ${TOVIK_LINUX_GENERATED}/copyright ${fira_code_notice} DESTINATION ${TOVIK_DOCDIR})
