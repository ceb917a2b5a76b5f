# The macOS application bundle of the tovik target: Tovik.app, its Info.plist
# (from packaging/macos/Info.plist.in) and its icon in Contents/Resources.

set(TOVIK_BUNDLE_NAME Tovik)
set(TOVIK_BUNDLE_IDENTIFIER com.zelkat.tovik)
set(TOVIK_BUNDLE_ICON ${PROJECT_SOURCE_DIR}/assets/icons/icon.icns)

# The binary and the minimum the Info.plist declares agree: both come from
# CMAKE_OSX_DEPLOYMENT_TARGET, set before project() in the top CMakeLists.txt.
if(APPLE AND QT_SUPPORTED_MIN_MACOS_VERSION AND
   CMAKE_OSX_DEPLOYMENT_TARGET VERSION_LESS QT_SUPPORTED_MIN_MACOS_VERSION)
  message(FATAL_ERROR "Qt needs macOS ${QT_SUPPORTED_MIN_MACOS_VERSION} or later; "
                      "CMAKE_OSX_DEPLOYMENT_TARGET is ${CMAKE_OSX_DEPLOYMENT_TARGET}")
endif()

# tovik_configure_info_plist(<output> <minimum macOS>): writes the bundle's Info.plist.
function(tovik_configure_info_plist output minimum_macos)
  if(NOT minimum_macos MATCHES "\\.")
    set(minimum_macos "${minimum_macos}.0") # "13" is written "13.0"
  endif()
  set(BUNDLE_NAME ${TOVIK_BUNDLE_NAME})
  set(BUNDLE_EXECUTABLE ${TOVIK_BUNDLE_NAME})
  set(BUNDLE_IDENTIFIER ${TOVIK_BUNDLE_IDENTIFIER})
  set(BUNDLE_VERSION ${PROJECT_VERSION})
  get_filename_component(BUNDLE_ICON_FILE ${TOVIK_BUNDLE_ICON} NAME)
  set(MINIMUM_MACOS ${minimum_macos})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/macos/Info.plist.in ${output} @ONLY)
endfunction()

# tovik_make_mac_bundle(<target>): builds <target> as Tovik.app.
function(tovik_make_mac_bundle target)
  set(plist ${CMAKE_CURRENT_BINARY_DIR}/Info.plist)
  tovik_configure_info_plist(${plist} ${CMAKE_OSX_DEPLOYMENT_TARGET})
  target_sources(${target} PRIVATE ${TOVIK_BUNDLE_ICON})
  set_source_files_properties(${TOVIK_BUNDLE_ICON} PROPERTIES MACOSX_PACKAGE_LOCATION Resources)
  set_target_properties(${target} PROPERTIES
    MACOSX_BUNDLE TRUE
    OUTPUT_NAME ${TOVIK_BUNDLE_NAME}
    MACOSX_BUNDLE_INFO_PLIST ${plist})
endfunction()
