# ZoltLayoutCheck: a bare VST 3 host, without JUCE, that replays the layout calls of real hosts on
# the built Zolt.vst3. It compiles only the interface ids of the VST 3 SDK that JUCE ships.

get_target_property(ZOLT_JUCE_PROCESSORS_PATH juce::juce_audio_processors INTERFACE_JUCE_MODULE_PATH)
set(ZOLT_VST3_SDK "${ZOLT_JUCE_PROCESSORS_PATH}/juce_audio_processors/format_types/VST3_SDK")

add_executable(ZoltLayoutCheck
    "${CMAKE_SOURCE_DIR}/tools/layoutcheck/LayoutCheck.cpp"
    "${CMAKE_SOURCE_DIR}/tools/layoutcheck/RawVst3Host.cpp"
    "${ZOLT_VST3_SDK}/pluginterfaces/base/funknown.cpp"
    "${ZOLT_VST3_SDK}/pluginterfaces/base/coreiids.cpp"
    "${ZOLT_VST3_SDK}/public.sdk/source/vst/vstinitiids.cpp")
target_include_directories(ZoltLayoutCheck PRIVATE "${ZOLT_VST3_SDK}")
target_link_libraries(ZoltLayoutCheck PRIVATE ${CMAKE_DL_LIBS})
set_source_files_properties(
    "${CMAKE_SOURCE_DIR}/tools/layoutcheck/LayoutCheck.cpp"
    "${CMAKE_SOURCE_DIR}/tools/layoutcheck/RawVst3Host.cpp"
    PROPERTIES COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU,Clang>:-Wall;-Wextra>")
add_dependencies(ZoltLayoutCheck Zolt_VST3)
