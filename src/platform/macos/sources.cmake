# macOS services: thin files over the system's C APIs.
target_sources(tovik_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MacDataLocation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacMachineId.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacInputHook.cpp ${CMAKE_CURRENT_LIST_DIR}/MacInputHook.h
  ${CMAKE_CURRENT_LIST_DIR}/MacNativeWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/BoardCollectionBehaviour.h
  ${CMAKE_CURRENT_LIST_DIR}/MacScreenCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacSystemLocale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacLoginItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacPermissionService.cpp
)
target_link_libraries(tovik_core PUBLIC "-framework AppKit" objc)
target_link_libraries(tovik_core PUBLIC "-framework IOKit" "-framework CoreFoundation")
target_link_libraries(tovik_core PUBLIC "-framework ApplicationServices")
target_sources(tovik_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MacGlobalShortcuts.cpp)
target_link_libraries(tovik_core PUBLIC "-framework Carbon")
target_sources(tovik_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MacPrivacyWatches.cpp)
