# Picks the one platform folder whose services the core library links.
if(APPLE)
  set(TOVIK_PLATFORM macos)
elseif(UNIX)
  set(TOVIK_PLATFORM x11)
else()
  message(FATAL_ERROR "Tovik builds for Linux/X11 and macOS only")
endif()
message(STATUS "Tovik platform: ${TOVIK_PLATFORM}")

# The benchmarks read the process's memory the way glibc and /proc give it
# (mallinfo2, __libc_malloc, /proc/self/status): Linux only.
if(TOVIK_PLATFORM STREQUAL "macos" AND TOVIK_BUILD_BENCH)
  message(STATUS "Tovik benchmarks: Linux only, not built")
  set(TOVIK_BUILD_BENCH OFF)
endif()
