# The artwork generator: draws the product's pictures anew with JUCE and writes them into
# resources/, where they are committed. Pictures live in tools/artwork/*.cpp and register
# themselves.
#   cmake --build build --target artwork        (rewrites the pictures in resources/)

if(NOT ZOLT_BUILD_TOOLS)
    return()
endif()

file(GLOB ZOLT_ARTWORK_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/artwork/*.cpp")
add_executable(ZoltArtwork ${ZOLT_ARTWORK_SOURCES})
zolt_link_shared_code(ZoltArtwork)
target_include_directories(ZoltArtwork PRIVATE "${CMAKE_SOURCE_DIR}/tools/artwork")

add_custom_target(artwork
    COMMAND $<TARGET_FILE:ZoltArtwork> "${CMAKE_SOURCE_DIR}/resources"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    COMMENT "Drawing the product's pictures into ${CMAKE_SOURCE_DIR}/resources"
    VERBATIM)
