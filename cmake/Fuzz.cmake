# Fuzzing of the state chunk and preset loaders (tools/fuzz).
#
# Normal builds link the fuzz target with a small replay driver that runs the seed corpus plus
# 1000 deterministic mutations of it (CTest "Fuzz.Replay").
#
# A real libFuzzer binary needs clang and its libFuzzer runtime (Debian: libclang-rt-<version>-dev):
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
#         -DZOLT_SANITIZE=ON -DZOLT_FUZZ=ON -DZOLT_BUILD_TESTS=OFF
#   cmake --build build-fuzz --target ZoltStateFuzzer
#   build-fuzz/ZoltStateFuzzer -max_total_time=60 -dict=tools/fuzz/state.dict fuzz-corpus tools/fuzz/corpus
option(ZOLT_FUZZ "Build the libFuzzer target for the state and preset loaders (clang only)" OFF)

if((ZOLT_FUZZ OR ZOLT_BUILD_TESTS OR ZOLT_BUILD_TOOLS) AND NOT COMMAND zolt_link_shared_code)
    include(Tools)
endif()

set(ZOLT_FUZZ_DIR "${CMAKE_SOURCE_DIR}/tools/fuzz")

if(ZOLT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZOLT_FUZZ needs clang (libFuzzer); configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()

    # Coverage for the plug-in's own code, where the parsers live.
    target_compile_options(Zolt PRIVATE -fsanitize=fuzzer-no-link)

    add_executable(ZoltStateFuzzer "${ZOLT_FUZZ_DIR}/StateFuzzTarget.cpp")
    zolt_link_shared_code(ZoltStateFuzzer)
    target_compile_options(ZoltStateFuzzer PRIVATE -fsanitize=fuzzer)
    target_link_options(ZoltStateFuzzer PRIVATE -fsanitize=fuzzer)
elseif(ZOLT_BUILD_TESTS OR ZOLT_BUILD_TOOLS)
    add_executable(ZoltFuzzReplay "${ZOLT_FUZZ_DIR}/StateFuzzTarget.cpp" "${ZOLT_FUZZ_DIR}/ReplayMain.cpp")
    zolt_link_shared_code(ZoltFuzzReplay)

    if(ZOLT_BUILD_TESTS)
        add_test(NAME Fuzz.Replay
            COMMAND ZoltFuzzReplay --mutations 1000 "${ZOLT_FUZZ_DIR}/corpus")
        set_tests_properties(Fuzz.Replay PROPERTIES ENVIRONMENT "${ZOLT_TEST_ENVIRONMENT}" TIMEOUT 120)
    endif()
endif()
