# Development tools. The test host loads the built Zolt.vst3 through JUCE's own VST3 hosting,
# so it is a separate program with its own (smaller) set of JUCE modules.

juce_add_console_app(ZoltTestHost PRODUCT_NAME "ZoltTestHost")
target_sources(ZoltTestHost PRIVATE
    "${CMAKE_SOURCE_DIR}/tools/testhost/Main.cpp"
    "${CMAKE_SOURCE_DIR}/tools/testhost/HostCommands.cpp"
    "${CMAKE_SOURCE_DIR}/tools/testhost/EditorCommand.cpp"
    "${CMAKE_SOURCE_DIR}/tools/testhost/FrameCounter.cpp"
    "${CMAKE_SOURCE_DIR}/tools/testhost/WindowCapture.cpp"
    # The plug-in's guarded XML reader, so that the host reads preset files as the plug-in does.
    # It needs juce_core only, so the host compiles this one file against its own JUCE modules.
    "${CMAKE_SOURCE_DIR}/engine/state/SafeXml.cpp")
target_include_directories(ZoltTestHost PRIVATE "${CMAKE_SOURCE_DIR}")
target_compile_definitions(ZoltTestHost PRIVATE
    JUCE_PLUGINHOST_VST3=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1)
# The editor command reads back what the X server shows of its window and counts its frames
# through the damage extension.
find_package(X11 REQUIRED)
if(NOT TARGET X11::Xdamage)
    message(FATAL_ERROR "The test host needs the X damage extension's library (Debian: libxdamage-dev)")
endif()
target_link_libraries(ZoltTestHost PRIVATE
    juce::juce_audio_processors
    juce::juce_audio_formats
    juce::juce_recommended_config_flags
    zolt_warnings
    X11::X11
    X11::Xdamage)
add_dependencies(ZoltTestHost Zolt_VST3)

# Programs that use the plug-in's own code link its shared-code library instead of compiling
# JUCE's modules again: they take its include folders and definitions.
function(zolt_link_shared_code target)
    target_link_libraries(${target} PRIVATE Zolt zolt_warnings)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Zolt,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<FILTER:$<TARGET_PROPERTY:Zolt,COMPILE_DEFINITIONS>,EXCLUDE,JUCE_SHARED_CODE>)
endfunction()

include(Gallery OPTIONAL)
include(Artwork OPTIONAL)

include(LayoutCheck)
