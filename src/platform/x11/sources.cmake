# Linux / X11 services.
find_package(PkgConfig REQUIRED)
pkg_check_modules(X11DEPS REQUIRED IMPORTED_TARGET x11 xcb xtst xi)

target_sources(tovik_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/X11MachineId.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11NativeWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XcbHandles.h
)
target_link_libraries(tovik_core PUBLIC PkgConfig::X11DEPS)
