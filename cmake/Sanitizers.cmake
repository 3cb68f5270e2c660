# ZOLT_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer.
# ZOLT_SANITIZE_THREAD=ON builds everything with ThreadSanitizer instead (it cannot be combined
# with AddressSanitizer), for the tests that run the audio thread against writers:
#   CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLT_SANITIZE_THREAD=ON
#   cmake --build build-tsan --target ZoltTests && build-tsan/ZoltTests --gtest_filter='SeqStepHandOver*'
# Fast-math stays off everywhere: the audio thread relies on its NaN checks.
option(ZOLT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZOLT_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
if(ZOLT_SANITIZE AND ZOLT_SANITIZE_THREAD)
    message(FATAL_ERROR "ZOLT_SANITIZE and ZOLT_SANITIZE_THREAD cannot be combined")
endif()
if(ZOLT_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(ZOLT_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
