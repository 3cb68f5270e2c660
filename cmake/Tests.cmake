find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE ZOLT_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/*.cpp")
add_executable(ZoltTests ${ZOLT_TEST_SOURCES})
zolt_link_shared_code(ZoltTests)
target_link_libraries(ZoltTests PRIVATE GTest::gtest)
target_include_directories(ZoltTests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_compile_definitions(ZoltTests PRIVATE
    ZOLT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# The allocation counter (tests/engine/AllocationCounter.cpp) sees the C heap and the mutex locks
# too where it can replace glibc's functions. Not under ThreadSanitizer: its run-time calls malloc
# while it starts, before the counter's replacement can reach the real one; there the counter
# listens to the sanitizer's allocation hooks instead.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT ZOLT_SANITIZE_THREAD)
    target_compile_definitions(ZoltTests PRIVATE ZOLT_COUNTS_C_HEAP=1)
    target_link_libraries(ZoltTests PRIVATE ${CMAKE_DL_LIBS})
endif()

# Every test runs with HOME and the preset folders pointed into the build tree, never at the
# real ones.
# The factory folder is the repository's own presets/, which the tests only read.
set(ZOLT_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")
# Run directly, without this environment, the test runner makes a temporary one of its own
# (tests/TestMain.cpp); it knows CTest's by the home folder.
target_compile_definitions(ZoltTests PRIVATE ZOLT_TEST_HOME="${ZOLT_TEST_HOME}")
set(ZOLT_TEST_ENVIRONMENT
    "HOME=${ZOLT_TEST_HOME}"
    "XDG_CONFIG_HOME=${ZOLT_TEST_HOME}/.config"
    "ZOLT_FACTORY_PRESET_DIR=${CMAKE_SOURCE_DIR}/presets"
    "ZOLT_USER_PRESET_DIR=${ZOLT_TEST_HOME}/user")
gtest_discover_tests(ZoltTests
    DISCOVERY_TIMEOUT 120
    TEST_LIST ZoltTests_TESTS)
# gtest_discover_tests would flatten an ENVIRONMENT list given as PROPERTIES (only the first
# variable would arrive), so the variables are set once the discovered tests are known.
file(WRITE "${CMAKE_BINARY_DIR}/ZoltTestsEnvironment.cmake"
    "set_tests_properties(\${ZoltTests_TESTS} PROPERTIES ENVIRONMENT \"${ZOLT_TEST_ENVIRONMENT}\")\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_BINARY_DIR}/ZoltTestsEnvironment.cmake")

# The suite once more with every harness on each narrower build of the per-sample loop: the discovered tests
# above run the widest build the processor has.
add_test(NAME ZoltTests.BaselineBuild COMMAND ZoltTests --baseline-build)
add_test(NAME ZoltTests.Avx2Build COMMAND ZoltTests --avx2-build)
# A build the processor lacks reports the run as skipped (tests/TestMain.cpp), not passed.
set_tests_properties(ZoltTests.BaselineBuild ZoltTests.Avx2Build PROPERTIES
    ENVIRONMENT "${ZOLT_TEST_ENVIRONMENT}"
    SKIP_RETURN_CODE 77)

# The test host runs against the freshly built Zolt.vst3, as a strict host: it never enables a bus
# itself, so the golden file's bus lines and the demo's level fail when the plug-in's buses do not
# come up stereo and active.
add_test(NAME TestHost.Info
    COMMAND ZoltTestHost info --plugin "$<TARGET_FILE:Zolt_VST3>" --check "${CMAKE_SOURCE_DIR}/tests/golden/parameters.txt")
add_test(NAME TestHost.Render
    COMMAND ZoltTestHost render --plugin "$<TARGET_FILE:Zolt_VST3>" --out "${CMAKE_BINARY_DIR}/test-render.wav" --expect-audio
        --expect-rms -18.64)
add_test(NAME TestHost.RoundTrip
    COMMAND ZoltTestHost roundtrip --plugin "$<TARGET_FILE:Zolt_VST3>")
add_test(NAME TestHost.RenderPreset
    COMMAND ZoltTestHost render --plugin "$<TARGET_FILE:Zolt_VST3>" --preset "${CMAKE_SOURCE_DIR}/presets/Fuzz/Wall of Fuzz.mrlx"
        --out "${CMAKE_BINARY_DIR}/test-render-preset.wav" --expect-audio --expect-rms -19.91)
# The editor through the host's own path: opened, resized and closed fifty times while another thread
# processes audio, then a screenshot of the window that must have the editor's size.
add_test(NAME TestHost.Editor
    COMMAND ZoltTestHost editor --plugin "$<TARGET_FILE:Zolt_VST3>" --cycles 50 --seconds 0.05 --page 2
        --set movement=100 --set modLfoDrive=50 --screenshot "${CMAKE_BINARY_DIR}/test-editor.png")
# The layout calls of real hosts replayed through the bare VST 3 interfaces: a refused request must
# leave the stereo pair as it was, and mono hosts must get audio.
add_test(NAME TestHost.HostLayouts
    COMMAND ZoltLayoutCheck "$<TARGET_FILE:Zolt_VST3>")
# Preset files made to hang, crash or exhaust the reader (deep nesting, a processing instruction
# inside an element, a link to /dev/zero, a FIFO), made afresh in a folder of the build tree: each
# run must end within a second with a message and a non-zero exit.
add_test(NAME TestHost.HostilePresets
    COMMAND "${CMAKE_COMMAND}" -DHOST=$<TARGET_FILE:ZoltTestHost> -DPLUGIN=$<TARGET_FILE:Zolt_VST3>
        -DWORK=${CMAKE_BINARY_DIR}/test-hostile-presets -P "${CMAKE_SOURCE_DIR}/tests/tools/testhost/HostilePresets.cmake")
set_tests_properties(TestHost.HostilePresets PROPERTIES TIMEOUT 30)
set_tests_properties(TestHost.Info TestHost.Render TestHost.RoundTrip TestHost.RenderPreset TestHost.Editor
    TestHost.HostLayouts TestHost.HostilePresets PROPERTIES
    ENVIRONMENT "${ZOLT_TEST_ENVIRONMENT}")
