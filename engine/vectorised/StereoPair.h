#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include <juce_core/juce_core.h>

#if defined (__SSE2__) || defined (_M_X64) || defined (_M_AMD64) || (defined (_M_IX86_FP) && _M_IX86_FP >= 2)
 #define ZOLT_STEREO_PAIR_SSE2 1
 #include <emmintrin.h>
#else
 #define ZOLT_STEREO_PAIR_SSE2 0
#endif

// The arithmetic operators with a plain float on either side, for a lane type that names itself
// here and has `both`: the float goes to every lane.
template <typename Vector>
struct FloatOperands
{
    forcedinline friend Vector operator+ (Vector a, float b) noexcept { return a + Vector::both (b); }
    forcedinline friend Vector operator- (Vector a, float b) noexcept { return a - Vector::both (b); }
    forcedinline friend Vector operator* (Vector a, float b) noexcept { return a * Vector::both (b); }
    forcedinline friend Vector operator/ (Vector a, float b) noexcept { return a / Vector::both (b); }
    forcedinline friend Vector operator+ (float a, Vector b) noexcept { return Vector::both (a) + b; }
    forcedinline friend Vector operator- (float a, Vector b) noexcept { return Vector::both (a) - b; }
    forcedinline friend Vector operator* (float a, Vector b) noexcept { return Vector::both (a) * b; }
    forcedinline friend Vector operator/ (float a, Vector b) noexcept { return Vector::both (a) / b; }
};

// One left/right sample (or coefficient) pair, stepped as one value: on x86 both channels sit in
// the low lanes of one SSE2 register, elsewhere in two floats. Every operation rounds each lane
// exactly as the same scalar float operation would (SSE2 has no fused multiply-add), so code
// written on pairs gives the same bits as the scalar code it replaces, with half the
// instructions. The upper two lanes carry nothing of meaning to the pair operations, but `both`
// fills all four, so that code working on four values at once can use it too.
struct StereoPair : FloatOperands<StereoPair>
{
#if ZOLT_STEREO_PAIR_SSE2
    __m128 v;

    forcedinline StereoPair() noexcept : v (_mm_setzero_ps()) {}
    forcedinline explicit StereoPair (__m128 value) noexcept : v (value) {}
    forcedinline StereoPair (float left, float right) noexcept : v (_mm_unpacklo_ps (_mm_set_ss (left), _mm_set_ss (right))) {}
    // A constant is written as a constant vector, which the compiler folds into the instruction
    // that uses it; a broadcast of a known value would cost a load and a shuffle every time.
    forcedinline static StereoPair both (float x) noexcept
    {
  #if defined (__GNUC__) || defined (__clang__)
        if (__builtin_constant_p (x))
            return StereoPair (_mm_setr_ps (x, x, x, x));
  #endif
        return StereoPair (_mm_set1_ps (x));
    }

    forcedinline float left() const noexcept { return _mm_cvtss_f32 (v); }
    forcedinline float right() const noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1))); }

    forcedinline friend StereoPair operator+ (StereoPair a, StereoPair b) noexcept { return StereoPair (_mm_add_ps (a.v, b.v)); }
    forcedinline friend StereoPair operator- (StereoPair a, StereoPair b) noexcept { return StereoPair (_mm_sub_ps (a.v, b.v)); }
    forcedinline friend StereoPair operator* (StereoPair a, StereoPair b) noexcept { return StereoPair (_mm_mul_ps (a.v, b.v)); }
    forcedinline friend StereoPair operator/ (StereoPair a, StereoPair b) noexcept { return StereoPair (_mm_div_ps (a.v, b.v)); }
    forcedinline StereoPair operator-() const noexcept { return StereoPair (_mm_xor_ps (v, _mm_set1_ps (-0.0f))); }
#else
    float l = 0.0f, r = 0.0f;

    StereoPair() noexcept = default;
    forcedinline StereoPair (float left, float right) noexcept : l (left), r (right) {}
    forcedinline static StereoPair both (float x) noexcept { return { x, x }; }

    forcedinline float left() const noexcept { return l; }
    forcedinline float right() const noexcept { return r; }

    forcedinline friend StereoPair operator+ (StereoPair a, StereoPair b) noexcept { return { a.l + b.l, a.r + b.r }; }
    forcedinline friend StereoPair operator- (StereoPair a, StereoPair b) noexcept { return { a.l - b.l, a.r - b.r }; }
    forcedinline friend StereoPair operator* (StereoPair a, StereoPair b) noexcept { return { a.l * b.l, a.r * b.r }; }
    forcedinline friend StereoPair operator/ (StereoPair a, StereoPair b) noexcept { return { a.l / b.l, a.r / b.r }; }
    forcedinline StereoPair operator-() const noexcept { return { -l, -r }; }
#endif

    forcedinline StereoPair& operator+= (StereoPair b) noexcept { return *this = *this + b; }
    forcedinline StereoPair& operator-= (StereoPair b) noexcept { return *this = *this - b; }
    forcedinline StereoPair& operator*= (StereoPair b) noexcept { return *this = *this * b; }
};

// A per-channel condition: all bits set in a lane where it holds.
struct StereoMask
{
#if ZOLT_STEREO_PAIR_SSE2
    __m128 m;
    forcedinline bool anyOf() const noexcept { return (_mm_movemask_ps (m) & 3) != 0; }
    forcedinline bool allOf() const noexcept { return (_mm_movemask_ps (m) & 3) == 3; }
    forcedinline friend StereoMask operator&& (StereoMask a, StereoMask b) noexcept { return { _mm_and_ps (a.m, b.m) }; }
    forcedinline friend StereoMask operator|| (StereoMask a, StereoMask b) noexcept { return { _mm_or_ps (a.m, b.m) }; }
#else
    bool l = false, r = false;
    forcedinline bool anyOf() const noexcept { return l || r; }
    forcedinline bool allOf() const noexcept { return l && r; }
    forcedinline friend StereoMask operator&& (StereoMask a, StereoMask b) noexcept { return { a.l && b.l, a.r && b.r }; }
    forcedinline friend StereoMask operator|| (StereoMask a, StereoMask b) noexcept { return { a.l || b.l, a.r || b.r }; }
#endif
};

namespace stereo
{
#if ZOLT_STEREO_PAIR_SSE2
forcedinline StereoMask operator< (StereoPair a, StereoPair b) noexcept { return { _mm_cmplt_ps (a.v, b.v) }; }
forcedinline StereoMask operator<= (StereoPair a, StereoPair b) noexcept { return { _mm_cmple_ps (a.v, b.v) }; }
forcedinline StereoMask operator> (StereoPair a, StereoPair b) noexcept { return { _mm_cmpgt_ps (a.v, b.v) }; }
forcedinline StereoMask operator>= (StereoPair a, StereoPair b) noexcept { return { _mm_cmpge_ps (a.v, b.v) }; }

// a where the mask holds, else b.
forcedinline StereoPair select (StereoMask mask, StereoPair a, StereoPair b) noexcept
{
    return StereoPair (_mm_or_ps (_mm_and_ps (mask.m, a.v), _mm_andnot_ps (mask.m, b.v)));
}

forcedinline StereoPair abs (StereoPair x) noexcept { return StereoPair (_mm_andnot_ps (_mm_set1_ps (-0.0f), x.v)); }

// x with the sign of s (as std::copysign).
forcedinline StereoPair copySign (StereoPair x, StereoPair s) noexcept
{
    const auto sign = _mm_set1_ps (-0.0f);
    return StereoPair (_mm_or_ps (_mm_andnot_ps (sign, x.v), _mm_and_ps (sign, s.v)));
}

// (a < b ? a : b) and (a > b ? a : b) on each lane: b when the comparison fails (a NaN in either
// gives b). Not juce::jmin / jmax, which keep a there.
forcedinline StereoPair min (StereoPair a, StereoPair b) noexcept { return StereoPair (_mm_min_ps (a.v, b.v)); }
forcedinline StereoPair max (StereoPair a, StereoPair b) noexcept { return StereoPair (_mm_max_ps (a.v, b.v)); }
#else
forcedinline StereoMask operator< (StereoPair a, StereoPair b) noexcept { return { a.l < b.l, a.r < b.r }; }
forcedinline StereoMask operator<= (StereoPair a, StereoPair b) noexcept { return { a.l <= b.l, a.r <= b.r }; }
forcedinline StereoMask operator> (StereoPair a, StereoPair b) noexcept { return { a.l > b.l, a.r > b.r }; }
forcedinline StereoMask operator>= (StereoPair a, StereoPair b) noexcept { return { a.l >= b.l, a.r >= b.r }; }

forcedinline StereoPair select (StereoMask mask, StereoPair a, StereoPair b) noexcept
{
    return { mask.l ? a.l : b.l, mask.r ? a.r : b.r };
}

forcedinline StereoPair abs (StereoPair x) noexcept { return { std::fabs (x.l), std::fabs (x.r) }; }
forcedinline StereoPair copySign (StereoPair x, StereoPair s) noexcept { return { std::copysign (x.l, s.l), std::copysign (x.r, s.r) }; }
forcedinline StereoPair min (StereoPair a, StereoPair b) noexcept { return { a.l < b.l ? a.l : b.l, a.r < b.r ? a.r : b.r }; }
forcedinline StereoPair max (StereoPair a, StereoPair b) noexcept { return { a.l > b.l ? a.l : b.l, a.r > b.r ? a.r : b.r }; }
#endif

// safeClamp on each lane: NaN goes to low, as the scalar clamp sends it. (Written for any lane
// type with StereoPair's functions.)
template <typename Vector>
forcedinline Vector clamp (Vector x, float low, float high) noexcept
{
    const auto lo = Vector::both (low);
    return select (x >= lo, min (x, Vector::both (high)), lo);
}

// juce::jlimit on each lane.
template <typename Vector>
forcedinline Vector limit (float low, float high, Vector x) noexcept
{
    const auto lo = Vector::both (low), hi = Vector::both (high);
    return select (x < lo, lo, select (hi < x, hi, x));
}
} // namespace stereo

// Runs a step on a pair for a caller that keeps the two channels apart.
template <typename Step>
inline void throughPair (float& left, float& right, Step&& step)
{
    const StereoPair y = step (StereoPair (left, right));
    left = y.left();
    right = y.right();
}
