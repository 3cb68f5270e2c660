#pragma once

// The per-sample road is built twice: once for the baseline instruction set the plug-in ships
// for, and once more for processors with AVX2 and fused multiply-adds, chosen when the processor
// is made. The second build differs only in the instructions the compiler may use: a product
// followed by a sum may round once instead of twice, so its output can differ from the
// baseline's in the last bits.
//
// Per-function targets need GCC or Clang on x86; elsewhere (MSVC, ARM) only the baseline exists.
#if (defined (__GNUC__) || defined (__clang__)) && (defined (__x86_64__) || defined (__i386__))
 #define ZOLT_WIDE_ROAD 1
 #if defined (__clang__)
  #define ZOLT_WIDE_ROAD_TARGET __attribute__ ((target ("avx2,fma"), flatten))
 #else
  // GCC contracts only when asked; -std=c++17 leaves contraction off.
  #define ZOLT_WIDE_ROAD_TARGET __attribute__ ((target ("avx2,fma"), flatten, optimize ("fp-contract=fast")))
 #endif
#else
 #define ZOLT_WIDE_ROAD 0
 #define ZOLT_WIDE_ROAD_TARGET
#endif

namespace wideroad
{
// Whether this processor, and the system's saving of its registers, can run the wide road.
inline bool available() noexcept
{
#if ZOLT_WIDE_ROAD
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#else
    return false;
#endif
}
} // namespace wideroad
