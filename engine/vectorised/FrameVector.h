#pragma once

#include "engine/InstructionSetBuilds.h"
#include "engine/vectorised/StereoPair.h"

// Eight values in one vector: the oversampled frame's four sub-samples of both channels, for the
// memoryless curves of the AVX builds, which shape the whole frame in one pass instead of two.
//
// The type is written with the compiler's generic vectors, not with AVX intrinsics, so that the
// curves stay one body for both lane types and need no instruction set of their own: the compiler
// picks the instructions for the function the code ends up in. Inside the AVX builds (the AVX2 and
// AVX-512 builds) a value is one register; anywhere else it would be split into halves, slowly
// but correctly. Each lane rounds as the same scalar float operation does, as StereoPair's do.
#if ZOLT_HAS_AVX_BUILDS && ZOLT_STEREO_PAIR_SSE2
 #define ZOLT_HAS_FRAME_VECTOR 1

namespace framevector
{
using Values = float __attribute__ ((vector_size (32)));

// The low and high halves as SSE registers (sub-samples 0 and 1, and 2 and 3), and back.
forcedinline __m128 lowHalf (Values x) noexcept { return __builtin_shufflevector (x, x, 0, 1, 2, 3); }
forcedinline __m128 highHalf (Values x) noexcept { return __builtin_shufflevector (x, x, 4, 5, 6, 7); }
forcedinline Values fromHalves (__m128 low, __m128 high) noexcept { return __builtin_shufflevector (low, high, 0, 1, 2, 3, 4, 5, 6, 7); }
} // namespace framevector

// A per-lane condition: all bits set in a lane where it holds.
struct FrameMask
{
    using Bits = std::int32_t __attribute__ ((vector_size (32)));
    Bits m;

    // The functions StereoPair's types have in namespace stereo are friends here, found through
    // the arguments' type, so that code written for either type calls them by their plain names.
    forcedinline friend bool anyLane (FrameMask mask) noexcept
    {
        const auto bits = (framevector::Values) mask.m;
        return _mm_movemask_ps (_mm_or_ps (framevector::lowHalf (bits), framevector::highHalf (bits))) != 0;
    }

    forcedinline friend FrameMask inverse (FrameMask mask) noexcept { return { ~mask.m }; }
};

struct FrameVector : FloatOperands<FrameVector>
{
    using Values = framevector::Values;
    Values v;

    forcedinline FrameVector() noexcept : v {} {}
    forcedinline explicit FrameVector (Values values) noexcept : v (values) {}
    forcedinline static FrameVector both (float x) noexcept { return FrameVector (Values { x, x, x, x, x, x, x, x }); }

    forcedinline friend FrameVector operator+ (FrameVector a, FrameVector b) noexcept { return FrameVector (a.v + b.v); }
    forcedinline friend FrameVector operator- (FrameVector a, FrameVector b) noexcept { return FrameVector (a.v - b.v); }
    forcedinline friend FrameVector operator* (FrameVector a, FrameVector b) noexcept { return FrameVector (a.v * b.v); }
    forcedinline friend FrameVector operator/ (FrameVector a, FrameVector b) noexcept { return FrameVector (a.v / b.v); }
    forcedinline FrameVector operator-() const noexcept { return FrameVector (-v); }

    forcedinline friend FrameMask operator< (FrameVector a, FrameVector b) noexcept { return { a.v < b.v }; }
    forcedinline friend FrameMask operator<= (FrameVector a, FrameVector b) noexcept { return { a.v <= b.v }; }
    forcedinline friend FrameMask operator> (FrameVector a, FrameVector b) noexcept { return { a.v > b.v }; }
    forcedinline friend FrameMask operator>= (FrameVector a, FrameVector b) noexcept { return { a.v >= b.v }; }

    // a where the mask holds, else b.
    forcedinline friend FrameVector select (FrameMask mask, FrameVector a, FrameVector b) noexcept { return FrameVector (mask.m ? a.v : b.v); }

    // As StereoPair's: b where the comparison fails, NaN included.
    forcedinline friend FrameVector min (FrameVector a, FrameVector b) noexcept { return select (a < b, a, b); }
    forcedinline friend FrameVector max (FrameVector a, FrameVector b) noexcept { return select (a > b, a, b); }

    forcedinline friend FrameVector abs (FrameVector x) noexcept { return FrameVector ((Values) ((FrameMask::Bits) x.v & 0x7fffffff)); }

    forcedinline friend FrameVector sqrt (FrameVector x) noexcept
    {
        using namespace framevector;
        return FrameVector (fromHalves (_mm_sqrt_ps (lowHalf (x.v)), _mm_sqrt_ps (highHalf (x.v))));
    }
};

namespace framevector
{
forcedinline __m128 lowHalf (FrameVector x) noexcept { return lowHalf (x.v); }
forcedinline __m128 highHalf (FrameVector x) noexcept { return highHalf (x.v); }

// The frame's four pairs (each in the low lanes of its register) as one value: left, right of
// sub-sample 0, then of 1, 2 and 3.
forcedinline FrameVector pack (const StereoPair (&pairs)[4]) noexcept
{
    return FrameVector (fromHalves (_mm_movelh_ps (pairs[0].v, pairs[1].v), _mm_movelh_ps (pairs[2].v, pairs[3].v)));
}

forcedinline void unpack (FrameVector x, StereoPair (&pairs)[4]) noexcept
{
    const auto low = lowHalf (x), high = highHalf (x);
    pairs[0] = StereoPair (low);
    pairs[1] = StereoPair (_mm_movehl_ps (low, low));
    pairs[2] = StereoPair (high);
    pairs[3] = StereoPair (_mm_movehl_ps (high, high));
}

// One per-channel value for all four sub-samples.
forcedinline FrameVector perChannel (StereoPair x) noexcept
{
    const auto twice = _mm_movelh_ps (x.v, x.v);
    return FrameVector (fromHalves (twice, twice));
}
} // namespace framevector

#else
 #define ZOLT_HAS_FRAME_VECTOR 0
#endif
