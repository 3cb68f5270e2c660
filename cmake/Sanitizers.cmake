# ZOLT_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer.
# Fast-math stays off everywhere: the audio thread relies on its NaN checks.
option(ZOLT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ZOLT_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
