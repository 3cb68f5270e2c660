# Warnings for the project's own code only; JUCE's module sources keep their own settings.
add_library(zolt_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(zolt_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC notes that 32-byte vectors (FrameVector) pass differently with and without AVX. They only
    # cross inlined functions and never an interface, so the note says nothing about this code.
    target_compile_options(zolt_warnings INTERFACE -Wno-psabi)
endif()
