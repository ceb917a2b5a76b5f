# Picks the one platform folder whose services the core library links.
if(APPLE)
  set(TOVIK_PLATFORM macos)
elseif(UNIX)
  set(TOVIK_PLATFORM x11)
else()
  message(FATAL_ERROR "Tovik builds for Linux/X11 and macOS only")
endif()
message(STATUS "Tovik platform: ${TOVIK_PLATFORM}")
