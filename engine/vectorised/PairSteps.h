#pragma once

#include <algorithm>

#include "engine/vectorised/FilterPairs.h"
#include "engine/vectorised/PairTanh.h"
#include "engine/vectorised/StereoPair.h"

// Small steps on left/right pairs for the per-sample loop: moving a pair to and from two adjacent
// floats, lane shuffles, and lean filter steps that form only the output their caller reads.
// Every lane rounds as the scalar code it replaces.
namespace pairstep
{
#if ZOLT_STEREO_PAIR_SSE2
// Two adjacent floats (left, right) in one load or store.
forcedinline StereoPair load (const float* p) noexcept
{
    return StereoPair (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p))));
}

forcedinline void store (float* p, StereoPair x) noexcept
{
    _mm_storel_epi64 (reinterpret_cast<__m128i*> (p), _mm_castps_si128 (x.v));
}

// The left lane in both lanes.
forcedinline StereoPair leftInBoth (StereoPair x) noexcept { return StereoPair (_mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (0, 0, 0, 0))); }
// The right lane in both lanes.
forcedinline StereoPair rightInBoth (StereoPair x) noexcept { return StereoPair (_mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (1, 1, 1, 1))); }
// (right, left).
forcedinline StereoPair swapped (StereoPair x) noexcept { return StereoPair (_mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (0, 0, 0, 1))); }
// (a's left, b's left).
forcedinline StereoPair leftsOf (StereoPair a, StereoPair b) noexcept { return StereoPair (_mm_unpacklo_ps (a.v, b.v)); }

// Each lane as it is where it is finite, else 0 (x - x is 0 exactly for every finite x).
forcedinline StereoPair finiteOrZero (StereoPair x) noexcept
{
    return StereoPair (_mm_and_ps (_mm_cmpeq_ps (_mm_sub_ps (x.v, x.v), _mm_setzero_ps()), x.v));
}
#else
forcedinline StereoPair load (const float* p) noexcept { return { p[0], p[1] }; }
forcedinline void store (float* p, StereoPair x) noexcept { p[0] = x.l; p[1] = x.r; }
forcedinline StereoPair leftInBoth (StereoPair x) noexcept { return { x.l, x.l }; }
forcedinline StereoPair rightInBoth (StereoPair x) noexcept { return { x.r, x.r }; }
forcedinline StereoPair swapped (StereoPair x) noexcept { return { x.r, x.l }; }
forcedinline StereoPair leftsOf (StereoPair a, StereoPair b) noexcept { return { a.l, b.l }; }
forcedinline StereoPair finiteOrZero (StereoPair x) noexcept
{
    return { std::isfinite (x.l) ? x.l : 0.0f, std::isfinite (x.r) ? x.r : 0.0f };
}
#endif

// |x| on the two lanes of a pair, as stereo::abs, with a mask that folds into the instruction.
forcedinline StereoPair abs (StereoPair x) noexcept
{
#if ZOLT_STEREO_PAIR_SSE2
    return StereoPair (_mm_andnot_ps (pairConstant (-0.0f), x.v));
#else
    return stereo::abs (x);
#endif
}

// (a's left + a's right, b's left + b's right), each sum in the order left + right.
forcedinline StereoPair pairSums (StereoPair a, StereoPair b) noexcept
{
#if ZOLT_STEREO_PAIR_SSE2
    const auto lefts = _mm_unpacklo_ps (a.v, b.v); // (a.l, b.l, a.r, b.r)
    return StereoPair (_mm_add_ps (lefts, _mm_movehl_ps (lefts, lefts)));
#else
    return { a.l + a.r, b.l + b.r };
#endif
}

// (mid, side) = ((left + right) / 2, (left - right) / 2): a - b is a + (-b) exactly.
forcedinline StereoPair midSide (StereoPair x) noexcept
{
#if ZOLT_STEREO_PAIR_SSE2
    const auto plusMinus = StereoPair (_mm_xor_ps (rightInBoth (x).v, _mm_setr_ps (0.0f, -0.0f, 0.0f, 0.0f)));
#else
    const auto plusMinus = StereoPair (x.r, -x.r);
#endif
    return (leftInBoth (x) + plusMinus) * 0.5f;
}

// The one-pole pair's outputs for the per-sample loop, which reads one of them and never reads them back
// from the filter. The step's low-pass g (x - s) + s is g x + (1 - g) s, and its high-pass
// x - lp is (1 - g) x - (1 - g) s: written so, the input reaches either through one multiply and
// one addition, while the state's part is ready beforehand. The state still steps in the
// filter's own form (stepOnePoleState), with its bits; the outputs differ from the step's by a
// rounding or two, and nothing of that is fed back.
// The state's step: v = (x - s) g, lp = v + s, s = lp + v.
forcedinline void stepOnePoleState (OnePolePair& f, StereoPair x) noexcept
{
    const auto v = (x - f.state) * f.coefficient;
    f.state = (v + f.state) + v;
}

forcedinline StereoPair lowpass (OnePolePair& f, StereoPair x) noexcept
{
    if (! f.design.enabled)
        return x;

    const auto lp = f.coefficient * x + f.passGain * f.state;
    stepOnePoleState (f, x);
    return lp;
}

forcedinline StereoPair highpass (OnePolePair& f, StereoPair x) noexcept
{
    if (! f.design.enabled)
        return x;

    const auto hp = f.passGain * x - f.passGain * f.state;
    stepOnePoleState (f, x);
    return hp;
}

// The outputs of one step of a ready two-pole SVF pair (not one-pole mode) whose band-pass
// saturates or not as `saturated` says: SvfPair::process's arithmetic in its order, handing back
// the outputs instead of keeping them in the filter, so that a caller that reads one of them lets
// the compiler drop the rest. dampingPlusG is the pair's damping + g, formed at its set-up.
struct SvfOutputs
{
    StereoPair highpass, lowpass, bandTimesDamping, shelf;
};

template <bool saturated>
forcedinline SvfOutputs twoPole (SvfPair& f, StereoPair dampingPlusG, StereoPair x) noexcept
{
    const auto hp = (x - dampingPlusG * f.state1 - f.state2) * f.h;
    const auto bp = f.g * hp + f.state1;
    const auto bandTimesDamping = bp * f.damping;
    StereoPair bpSat = bp;
    if constexpr (saturated)
        bpSat = pairstep::tanh (f.overSaturation (bp)) * f.saturation;
    f.state1 = f.g * hp + bpSat;
    const auto lp = f.g * bpSat + f.state2;
    f.state2 = lp + f.g * bpSat;
    return { hp, lp, bandTimesDamping, hp * f.highGain + lp * f.lowGain + bandTimesDamping };
}

// Which lean step fits a pair's set-up: none (not set up, or one-pole: SvfPair::process must
// run), the plain two-pole or the saturating one.
enum class SvfStep
{
    generic,
    plain,
    saturating
};

inline SvfStep stepFor (const SvfPair& f) noexcept
{
    if (! f.design.ready || f.design.onePoleMode)
        return SvfStep::generic;
    return f.design.saturation > 0.0f ? SvfStep::saturating : SvfStep::plain;
}

// Four running sums in double, two to a register, for the block averages the displays show.
// Each lane adds as the scalar double sum would.
struct FourSums
{
#if ZOLT_STEREO_PAIR_SSE2
    __m128d low = _mm_setzero_pd(), high = _mm_setzero_pd();

    void set (const double* s) noexcept
    {
        low = _mm_loadu_pd (s);
        high = _mm_loadu_pd (s + 2);
    }

    void get (double* s) const noexcept
    {
        _mm_storeu_pd (s, low);
        _mm_storeu_pd (s + 2, high);
    }

    // The four values as doubles, ready to be added many times.
    static FourSums of (float a, float b, float c, float d) noexcept
    {
        FourSums f;
        f.low = _mm_cvtps_pd (_mm_setr_ps (a, b, 0.0f, 0.0f));
        f.high = _mm_cvtps_pd (_mm_setr_ps (c, d, 0.0f, 0.0f));
        return f;
    }

    forcedinline void add (const FourSums& x) noexcept
    {
        low = _mm_add_pd (low, x.low);
        high = _mm_add_pd (high, x.high);
    }
#else
    double s4[4] {};

    void set (const double* s) noexcept { std::copy (s, s + 4, s4); }
    void get (double* s) const noexcept { std::copy (s4, s4 + 4, s); }

    static FourSums of (float a, float b, float c, float d) noexcept
    {
        FourSums f;
        f.s4[0] = a;
        f.s4[1] = b;
        f.s4[2] = c;
        f.s4[3] = d;
        return f;
    }

    forcedinline void add (const FourSums& x) noexcept
    {
        for (int k = 0; k < 4; ++k)
            s4[k] += x.s4[k];
    }
#endif
};
} // namespace pairstep
