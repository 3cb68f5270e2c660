# Warnings for the project's own code only; JUCE's module sources keep their own settings.
add_library(zolt_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(zolt_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
endif()
