# The engine benchmark: processBlock as a host drives it, against a reference chain built from
# JUCE's DSP module. Its own target, never part of ctest, built only with -DZOLT_BUILD_BENCHMARKS=ON:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOLT_BUILD_BENCHMARKS=ON
#   cmake --build build-bench --target EngineBenchmark && ./build-bench/EngineBenchmark

find_package(benchmark REQUIRED)
if(NOT COMMAND zolt_link_shared_code)
    include(Tools)
endif()

file(GLOB ZOLT_BENCHMARK_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/benchmarks/*.cpp")
add_executable(EngineBenchmark ${ZOLT_BENCHMARK_SOURCES})
zolt_link_shared_code(EngineBenchmark)
target_link_libraries(EngineBenchmark PRIVATE benchmark::benchmark)
set_target_properties(EngineBenchmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
