#pragma once

#include "engine/dsp/LaneMath.h"

// Kernels for the shaping curves on all four lanes of a register, written so that their
// constants cost one operand each.
//
// GCC (12, plain SSE2) builds every constant vector whose four lanes are equal from a scalar load
// and a shuffle, even where it could use the constant straight from memory as an operand. In the
// curves that doubles the instructions a constant costs. The kernels here read their constants
// from a table whose address the optimiser cannot see through, so each constant is a memory
// operand of the instruction that uses it. Each lane still does what LaneMath's function of the
// same name does, in the same order, and gives the same bits.
namespace shaperlanes
{
using lanes::both;

// Four copies of one constant, laid out as one register.
struct alignas (16) Splat
{
    float lanes[4];

    constexpr Splat (float x) noexcept : lanes { x, x, x, x } {}

    forcedinline StereoPair get() const noexcept
    {
#if ZOLT_STEREO_PAIR_SSE2
        return StereoPair (_mm_load_ps (lanes));
#else
        return { lanes[0], lanes[1] };
#endif
    }
};

// The table as a reference the optimiser knows nothing about: its values are read, not folded.
template <typename Table>
forcedinline const Table& opaque (const Table& table) noexcept
{
    const auto* address = &table;
#if defined(__GNUC__) || defined(__clang__)
    __asm__ ("" : "+r"(address));
#endif
    return *address;
}

struct TanhConstants
{
    Splat high { 7.90531110763549805f }, low { -7.90531110763549805f };
    Splat n0 { 4.89352455891786e-03f }, n1 { 6.37261928875436e-04f }, n2 { 1.48572235717979e-05f },
        n3 { 5.12229709037114e-08f }, n4 { -8.60467152213735e-11f }, n5 { 2.00018790482477e-13f },
        n6 { -2.76076847742355e-16f };
    Splat d0 { 4.89352518554385e-03f }, d1 { 2.26843463243900e-03f }, d2 { 1.18534705686654e-04f },
        d3 { 1.19825839466702e-06f };
};

inline constexpr TanhConstants tanhConstants {};

// lanes::tanhRational, bit for bit.
forcedinline StereoPair tanhRational (StereoPair x, const TanhConstants& k = opaque (tanhConstants)) noexcept
{
    x = stereo::min (k.high.get(), stereo::max (k.low.get(), x));
    const auto y = x * x;
    const auto y2 = y * y;
    const auto y4 = y2 * y2;
    const auto e0 = k.n0.get() + k.n1.get() * y;
    const auto e1 = k.n2.get() + k.n3.get() * y;
    const auto e2 = k.n4.get() + k.n5.get() * y;
    const auto numerator = (e0 + e1 * y2) + y4 * (e2 + k.n6.get() * y2);
    const auto denominator = (k.d0.get() + k.d1.get() * y) + y2 * (k.d2.get() + k.d3.get() * y);
    return x * numerator / denominator;
}

// The waveshaper's knee read: the scale from |u| to a table position, the position past which
// the last entry holds, and the sign bit.
struct KneeConstants
{
    Splat scale { 999.0f / 7.5f }, end { 1000.0f }, sign { -0.0f };
};

inline constexpr KneeConstants kneeConstants {};
} // namespace shaperlanes
