# The plug-in itself: one shared-code library, wrapped as VST3 here and as AAX where an SDK is given.

set(ZOLT_FORMATS VST3)

# AAX needs Avid's SDK, which is not distributed with JUCE. Pass -DZOLT_AAX_SDK_PATH=/path/to/sdk
# on a platform JUCE can build AAX for (Windows, macOS) to add the AAX wrapper.
set(ZOLT_AAX_SDK_PATH "" CACHE PATH "Path to the AAX SDK (optional)")
if(ZOLT_AAX_SDK_PATH AND (WIN32 OR APPLE))
    juce_set_aax_sdk_path("${ZOLT_AAX_SDK_PATH}")
endif()
if(TARGET juce_aax_sdk)
    list(APPEND ZOLT_FORMATS AAX)
endif()

juce_add_plugin(Zolt
    PRODUCT_NAME "Zolt"
    COMPANY_NAME "Velmorinth"
    PLUGIN_MANUFACTURER_CODE Vlmt
    PLUGIN_CODE Zskv
    VERSION 1.1.3
    AAX_IDENTIFIER com.Velmorinth.Zolt
    BUNDLE_ID com.Velmorinth.Zolt
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Distortion
    AAX_CATEGORY AAX_ePlugInCategory_Harmonic
    COPY_PLUGIN_AFTER_BUILD FALSE
    FORMATS ${ZOLT_FORMATS})

# The channel pairs the VST3 wrapper offers, stereo first (the same three the processor's layout rule
# allows). With them the wrapper refuses a request outside the list before it looks for a "next best"
# layout: without them, a host that asks stereo in / mono out (Ardour's mono track with strict I/O)
# is refused, yet the layout has already become mono/mono while the host goes on passing two
# channels in and out, and the wrapper then outputs silence for the channel-count mismatch.
target_compile_definitions(Zolt_VST3 PRIVATE "JucePlugin_PreferredChannelConfigurations={2,2},{1,1},{1,2}")

file(GLOB_RECURSE ZOLT_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/engine/*.cpp"
    "${CMAKE_SOURCE_DIR}/controls/*.cpp"
    "${CMAKE_SOURCE_DIR}/editor/*.cpp"
    "${CMAKE_SOURCE_DIR}/platform/*.cpp")
target_sources(Zolt PRIVATE ${ZOLT_SOURCES})
target_include_directories(Zolt PUBLIC "${CMAKE_SOURCE_DIR}")

# Everything under resources/ is compiled in; JUCE names each file's data after it
# (RobotoRegular.ttf becomes BinaryData::RobotoRegular_ttf).
file(GLOB ZOLT_RESOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/resources/*.ttf"
    "${CMAKE_SOURCE_DIR}/resources/*.png"
    "${CMAKE_SOURCE_DIR}/resources/*.svg"
    "${CMAKE_SOURCE_DIR}/resources/icons/*.svg")
if(ZOLT_RESOURCES)
    juce_add_binary_data(ZoltBinaryData SOURCES ${ZOLT_RESOURCES})
    # JUCE regenerates the data only when the list of files changes; an edited picture or icon
    # must regenerate it too.
    add_custom_command(
        OUTPUT "${CMAKE_BINARY_DIR}/juce_binarydata_ZoltBinaryData/JuceLibraryCode/BinaryData1.cpp"
        APPEND DEPENDS ${ZOLT_RESOURCES})
    set_target_properties(ZoltBinaryData PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
    target_link_libraries(Zolt PRIVATE ZoltBinaryData)
    target_compile_definitions(Zolt PUBLIC ZOLT_HAS_BINARY_DATA=1)
endif()

target_compile_definitions(Zolt
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

target_link_libraries(Zolt
    PRIVATE
        juce::juce_audio_utils
        juce::juce_dsp
        juce::juce_opengl
        zolt_warnings
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_lto_flags)
