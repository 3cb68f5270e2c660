#pragma once

#include "engine/WideRoad.h"
#include "engine/dsp/StereoPair.h"

// Eight values in one vector: the oversampled frame's four sub-samples of both channels, for the
// memoryless curves of the wide road, which shape the whole frame in one pass instead of two.
//
// The type is written with the compiler's generic vectors, not with AVX intrinsics, so that the
// curves stay one body for both lane types and need no instruction set of their own: the compiler
// picks the instructions for the function the code ends up in. Inside the wide road (the AVX2 and
// AVX-512 builds) a value is one register; anywhere else it would be split into halves, slowly
// but correctly. Each lane rounds as the same scalar float operation does, as StereoPair's do.
#if ZOLT_WIDE_ROAD && ZOLT_STEREO_PAIR_SSE2
 #define ZOLT_EIGHT_LANES 1

namespace eightlanes
{
using Values = float __attribute__ ((vector_size (32)));

// The low and high halves as SSE registers (sub-samples 0 and 1, and 2 and 3), and back.
forcedinline __m128 lowHalf (Values x) noexcept { return __builtin_shufflevector (x, x, 0, 1, 2, 3); }
forcedinline __m128 highHalf (Values x) noexcept { return __builtin_shufflevector (x, x, 4, 5, 6, 7); }
forcedinline Values fromHalves (__m128 low, __m128 high) noexcept { return __builtin_shufflevector (low, high, 0, 1, 2, 3, 4, 5, 6, 7); }
} // namespace eightlanes

// A per-lane condition: all bits set in a lane where it holds.
struct EightMask
{
    using Bits = std::int32_t __attribute__ ((vector_size (32)));
    Bits m;

    // The functions StereoPair's types have in namespace stereo are friends here, found through
    // the arguments' type, so that code written for either type calls them by their plain names.
    forcedinline friend bool anyLane (EightMask mask) noexcept
    {
        const auto bits = (eightlanes::Values) mask.m;
        return _mm_movemask_ps (_mm_or_ps (eightlanes::lowHalf (bits), eightlanes::highHalf (bits))) != 0;
    }

    forcedinline friend EightMask inverse (EightMask mask) noexcept { return { ~mask.m }; }
};

struct EightLanes : FloatOperands<EightLanes>
{
    using Values = eightlanes::Values;
    Values v;

    forcedinline EightLanes() noexcept : v {} {}
    forcedinline explicit EightLanes (Values values) noexcept : v (values) {}
    forcedinline static EightLanes both (float x) noexcept { return EightLanes (Values { x, x, x, x, x, x, x, x }); }

    forcedinline friend EightLanes operator+ (EightLanes a, EightLanes b) noexcept { return EightLanes (a.v + b.v); }
    forcedinline friend EightLanes operator- (EightLanes a, EightLanes b) noexcept { return EightLanes (a.v - b.v); }
    forcedinline friend EightLanes operator* (EightLanes a, EightLanes b) noexcept { return EightLanes (a.v * b.v); }
    forcedinline friend EightLanes operator/ (EightLanes a, EightLanes b) noexcept { return EightLanes (a.v / b.v); }
    forcedinline EightLanes operator-() const noexcept { return EightLanes (-v); }

    forcedinline friend EightMask operator< (EightLanes a, EightLanes b) noexcept { return { a.v < b.v }; }
    forcedinline friend EightMask operator<= (EightLanes a, EightLanes b) noexcept { return { a.v <= b.v }; }
    forcedinline friend EightMask operator> (EightLanes a, EightLanes b) noexcept { return { a.v > b.v }; }
    forcedinline friend EightMask operator>= (EightLanes a, EightLanes b) noexcept { return { a.v >= b.v }; }

    // a where the mask holds, else b.
    forcedinline friend EightLanes select (EightMask mask, EightLanes a, EightLanes b) noexcept { return EightLanes (mask.m ? a.v : b.v); }

    // As StereoPair's: b where the comparison fails, NaN included.
    forcedinline friend EightLanes min (EightLanes a, EightLanes b) noexcept { return select (a < b, a, b); }
    forcedinline friend EightLanes max (EightLanes a, EightLanes b) noexcept { return select (a > b, a, b); }

    forcedinline friend EightLanes abs (EightLanes x) noexcept { return EightLanes ((Values) ((EightMask::Bits) x.v & 0x7fffffff)); }

    forcedinline friend EightLanes sqrt (EightLanes x) noexcept
    {
        using namespace eightlanes;
        return EightLanes (fromHalves (_mm_sqrt_ps (lowHalf (x.v)), _mm_sqrt_ps (highHalf (x.v))));
    }
};

namespace eightlanes
{
forcedinline __m128 lowHalf (EightLanes x) noexcept { return lowHalf (x.v); }
forcedinline __m128 highHalf (EightLanes x) noexcept { return highHalf (x.v); }

// The frame's four pairs (each in the low lanes of its register) as one value: left, right of
// sub-sample 0, then of 1, 2 and 3.
forcedinline EightLanes pack (const StereoPair (&pairs)[4]) noexcept
{
    return EightLanes (fromHalves (_mm_movelh_ps (pairs[0].v, pairs[1].v), _mm_movelh_ps (pairs[2].v, pairs[3].v)));
}

forcedinline void unpack (EightLanes x, StereoPair (&pairs)[4]) noexcept
{
    const auto low = lowHalf (x), high = highHalf (x);
    pairs[0] = StereoPair (low);
    pairs[1] = StereoPair (_mm_movehl_ps (low, low));
    pairs[2] = StereoPair (high);
    pairs[3] = StereoPair (_mm_movehl_ps (high, high));
}

// One per-channel value for all four sub-samples.
forcedinline EightLanes perChannel (StereoPair x) noexcept
{
    const auto twice = _mm_movelh_ps (x.v, x.v);
    return EightLanes (fromHalves (twice, twice));
}
} // namespace eightlanes

#else
 #define ZOLT_EIGHT_LANES 0
#endif
