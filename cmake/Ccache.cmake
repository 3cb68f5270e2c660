# Use ccache when the machine has it: CI builds from a clean clone, developers rebuild often.
find_program(ZOLT_CCACHE ccache)
if(ZOLT_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER "${ZOLT_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${ZOLT_CCACHE}")
endif()
