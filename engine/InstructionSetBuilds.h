#pragma once

#include <string_view>

// The per-sample loop is built three times: once for the baseline instruction set the plug-in
// ships for, once for processors with AVX2 and fused multiply-adds, and once more for those that
// also have AVX-512, whose twice as many vector registers keep the long filter chains of the
// oversampled frame out of memory. The processor chooses when it is made. The AVX builds differ
// only in the instructions the compiler may use: a product followed by a sum may round once
// instead of twice, so their output can differ from the baseline's in the last bits. The two
// wider builds are "the AVX builds" elsewhere in the code.
//
// Per-function targets need GCC or Clang on x86; elsewhere (MSVC, ARM) only the baseline exists.
#if (defined (__GNUC__) || defined (__clang__)) && (defined (__x86_64__) || defined (__i386__))
 #define ZOLT_HAS_AVX_BUILDS 1
 #if defined (__clang__)
  #define ZOLT_AVX_BUILD_OPTIONS flatten
 #else
  // GCC contracts only when asked; -std=c++17 leaves contraction off.
  #define ZOLT_AVX_BUILD_OPTIONS flatten, optimize ("fp-contract=fast")
 #endif
 #define ZOLT_AVX2_BUILD __attribute__ ((target ("avx2,fma"), ZOLT_AVX_BUILD_OPTIONS))
 #define ZOLT_AVX512_BUILD __attribute__ ((target ("avx2,fma,avx512f,avx512vl,avx512dq,avx512bw"), ZOLT_AVX_BUILD_OPTIONS))
#else
 #define ZOLT_HAS_AVX_BUILDS 0
 #define ZOLT_AVX2_BUILD
 #define ZOLT_AVX512_BUILD
#endif

namespace instructionset
{
enum class Build
{
    baseline,
    avx2,   // AVX2 and FMA
    avx512  // AVX2, FMA and AVX-512 (F, VL, DQ, BW)
};

// Whether this processor, and the system's saving of its registers, can run a build.
inline bool available (Build build) noexcept
{
#if ZOLT_HAS_AVX_BUILDS
    __builtin_cpu_init();
    const auto avx2 = __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
    switch (build)
    {
        case Build::baseline: return true;
        case Build::avx2: return avx2;
        case Build::avx512:
            return avx2 && __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512vl")
                   && __builtin_cpu_supports ("avx512dq") && __builtin_cpu_supports ("avx512bw");
    }
    return false;
#else
    return build == Build::baseline;
#endif
}

// The build a command-line option of the test runner or the benchmark asks for (--baseline-build,
// --avx2-build); false for any other argument.
inline bool buildFromOption (const char* argument, Build& build) noexcept
{
    const std::string_view option (argument);
    if (option == "--baseline-build")
        build = Build::baseline;
    else if (option == "--avx2-build")
        build = Build::avx2;
    else
        return false;
    return true;
}

// The widest build this processor runs.
inline Build widest() noexcept
{
    return available (Build::avx512) ? Build::avx512 : available (Build::avx2) ? Build::avx2 : Build::baseline;
}
} // namespace instructionset
