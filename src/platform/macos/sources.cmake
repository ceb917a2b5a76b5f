# macOS services: thin files over the system's C APIs.
target_sources(tovik_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MacMachineId.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacNativeWindow.cpp
)
target_link_libraries(tovik_core PUBLIC "-framework AppKit" objc)
target_link_libraries(tovik_core PUBLIC "-framework IOKit" "-framework CoreFoundation")
