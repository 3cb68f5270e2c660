# The control gallery: renders the editor's controls in their states into PNG files, off-screen.
# Scenes live in tools/gallery/*.cpp and register themselves.
#   cmake --build build --target gallery        (writes build/gallery/*.png)

if(NOT ZOLT_BUILD_TOOLS)
    return()
endif()

file(GLOB ZOLT_GALLERY_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/gallery/*.cpp")
add_executable(ZoltGallery ${ZOLT_GALLERY_SOURCES})
zolt_link_shared_code(ZoltGallery)
target_include_directories(ZoltGallery PRIVATE "${CMAKE_SOURCE_DIR}/tools/gallery")

add_custom_target(gallery
    COMMAND "${CMAKE_COMMAND}" -E env "HOME=${CMAKE_BINARY_DIR}/gallery-home"
            "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/gallery-home/.config"
            $<TARGET_FILE:ZoltGallery> "${CMAKE_BINARY_DIR}/gallery"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    COMMENT "Rendering the control gallery into ${CMAKE_BINARY_DIR}/gallery"
    VERBATIM)

# The gallery must keep rendering headless; the check writes into its own folder.
if(ZOLT_BUILD_TESTS)
    enable_testing()
    add_test(NAME Gallery.RendersHeadless
        COMMAND ZoltGallery "${CMAKE_BINARY_DIR}/gallery-check")
    set_tests_properties(Gallery.RendersHeadless PROPERTIES
        ENVIRONMENT "HOME=${CMAKE_BINARY_DIR}/test-home;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/.config;ZOLT_FACTORY_PRESET_DIR=${CMAKE_BINARY_DIR}/test-home/factory;ZOLT_USER_PRESET_DIR=${CMAKE_BINARY_DIR}/test-home/user")
endif()
