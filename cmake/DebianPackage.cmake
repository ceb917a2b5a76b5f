# The Debian package (cpack -G DEB; scripts/package builds it). Library dependencies
# come from dpkg-shlibdeps; what the binary loads or looks up by name at run time is
# listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Zelkat)
set(CPACK_PACKAGE_CONTACT "Zelkat <feedback@zelkat.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "show clicks, keystrokes and a drawing pen on screen while presenting")
set(CPACK_PACKAGE_DESCRIPTION
    "Tovik is a presentation aid for X11 desktops. While you present, teach or\n\
record your screen, it lays a transparent, click-through board over every\n\
monitor and shows an animated mark at every mouse click, a bubble that echoes\n\
the keys and mouse buttons held down, and, on a keyboard shortcut, a sheet to\n\
draw on. A settings window and a tray icon configure it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tovik.zelkat.com)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin Qt loads at start, the Noto families the texts are set in
# (Chinese by default, so the CJK fonts are needed from the first start).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk, fonts-noto-core")
# Fira Code is carried in the program; the system's faces, where installed, are
# mapped from their files instead of copied onto the heap.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-firacode")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
