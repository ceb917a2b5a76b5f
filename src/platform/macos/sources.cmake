# macOS services: thin files over the system's C APIs.
target_sources(tovik_layer_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MacDataLocation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacDisplaySession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacMachineId.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacInputHook.cpp ${CMAKE_CURRENT_LIST_DIR}/MacInputHook.h
  ${CMAKE_CURRENT_LIST_DIR}/MacKeyboardLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacNativeWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/BoardCollectionBehaviour.h
  ${CMAKE_CURRENT_LIST_DIR}/MacScreenCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacSystemLocale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacLoginItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacPermissionService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjcMessages.h
  ${CMAKE_CURRENT_LIST_DIR}/CFStrings.h
)
# CarbonCore's AssertMacros.h, which ApplicationServices and Carbon bring in,
# otherwise defines bare check(), verify() and require() macros that break
# Qt's headers. scripts/check-macos-syntax reads the definition from here.
target_compile_definitions(tovik_layer_platform PRIVATE __ASSERT_MACROS_DEFINE_VERSIONS_WITHOUT_UNDERSCORES=0)
target_link_libraries(tovik_layer_platform PUBLIC "-framework AppKit" objc)
target_link_libraries(tovik_layer_platform PUBLIC "-framework IOKit" "-framework CoreFoundation")
target_link_libraries(tovik_layer_platform PUBLIC "-framework ApplicationServices")
# SMAppService, the login item.
target_link_libraries(tovik_layer_platform PUBLIC "-framework ServiceManagement")
target_sources(tovik_layer_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MacGlobalShortcuts.cpp)
target_link_libraries(tovik_layer_platform PUBLIC "-framework Carbon")
target_sources(tovik_layer_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MacPrivacyWatches.cpp)
target_sources(tovik_layer_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MacRemoteControl.cpp)
