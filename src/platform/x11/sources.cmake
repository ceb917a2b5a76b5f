# Linux / X11 services.
find_package(PkgConfig REQUIRED)
pkg_check_modules(X11DEPS REQUIRED IMPORTED_TARGET x11 xcb xcb-render xcb-damage xtst xi)

target_sources(tovik_layer_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/X11BackingStoreMemory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11InputHook.cpp ${CMAKE_CURRENT_LIST_DIR}/X11InputHook.h
  ${CMAKE_CURRENT_LIST_DIR}/X11KeyboardFocus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11DisplayLoss.cpp ${CMAKE_CURRENT_LIST_DIR}/X11DisplayLoss.h
  ${CMAKE_CURRENT_LIST_DIR}/X11DataLocation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11DisplaySession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11DirectDrawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11MachineId.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11NativeWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11ScreenCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11ScreenShownWatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11Services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11SystemLocale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XdgAutostart.cpp ${CMAKE_CURRENT_LIST_DIR}/XdgAutostart.h
  ${CMAKE_CURRENT_LIST_DIR}/XcbHandles.h ${CMAKE_CURRENT_LIST_DIR}/XcbProperties.h
  ${CMAKE_CURRENT_LIST_DIR}/ToolkitConnection.h
)
target_link_libraries(tovik_layer_platform PUBLIC PkgConfig::X11DEPS)

# Global shortcuts: key grabs, with XKB for detectable auto-repeat.
pkg_check_modules(XCB_XKB REQUIRED IMPORTED_TARGET xcb-xkb)
target_sources(tovik_layer_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/X11GlobalShortcuts.cpp ${CMAKE_CURRENT_LIST_DIR}/X11GlobalShortcuts.h
)
target_link_libraries(tovik_layer_platform PUBLIC PkgConfig::XCB_XKB)

# Privacy guard: password fields over the accessibility bus, the locked session over D-Bus.
find_package(Qt6 REQUIRED COMPONENTS DBus)
target_sources(tovik_layer_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/X11PrivacyWatches.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11FocusedWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/X11FocusedWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/X11FocusedAppWatch.cpp ${CMAKE_CURRENT_LIST_DIR}/X11FocusedAppWatch.h
  ${CMAKE_CURRENT_LIST_DIR}/X11TerminalPromptCheck.cpp ${CMAKE_CURRENT_LIST_DIR}/X11TerminalPromptCheck.h
  ${CMAKE_CURRENT_LIST_DIR}/ProcTerminals.cpp ${CMAKE_CURRENT_LIST_DIR}/ProcTerminals.h
  ${CMAKE_CURRENT_LIST_DIR}/../common/AtspiPasswordFieldWatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../common/AtspiPasswordFieldWatch.h
  ${CMAKE_CURRENT_LIST_DIR}/../common/DBusScreenLockWatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../common/DBusScreenLockWatch.h
)
target_link_libraries(tovik_layer_platform PUBLIC Qt6::DBus)

# The control on the session bus, with its interface file built in.
target_sources(tovik_layer_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/X11RemoteControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../common/DBusRemoteControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../common/DBusRemoteControl.h
  ${CMAKE_CURRENT_LIST_DIR}/../common/RemoteControlInterface.qrc
)

# Global shortcuts of a Wayland session: the desktop portal, the grabs above as the fallback.
target_sources(tovik_layer_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../common/PortalGlobalShortcuts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../common/PortalGlobalShortcuts.h
)

# The text style of the key echo: the server's keyboard layout through xkbcommon.
pkg_check_modules(XKBCOMMON REQUIRED IMPORTED_TARGET xkbcommon xkbcommon-x11)
target_sources(tovik_layer_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/XkbKeyText.cpp ${CMAKE_CURRENT_LIST_DIR}/XkbKeyText.h
  ${CMAKE_CURRENT_LIST_DIR}/X11KeyboardLayout.cpp ${CMAKE_CURRENT_LIST_DIR}/X11KeyboardLayout.h
)
target_link_libraries(tovik_layer_platform PUBLIC PkgConfig::XKBCOMMON)
