#pragma once

#include "engine/dsp/FilterPairs.h"

// The distortion frame's four-times interpolator and decimator for a left/right pair: the
// oversampling filter run over (x, 0, 0, 0) going up and over the four shaped sub-samples coming
// down.
//
// The filter's two all-pass branches (p and q) have the same form, so with SSE2 they step side by
// side in one register: (p left, p right, q left, q right). Going up, the interpolator's own input
// history is known (the zeros it stuffs), so its terms are left out: subtracting a zero, or
// adding one, changes nothing but the sign of a zero result. Every other lane rounds exactly as
// OversamplingFilterOf's steps do, so the frame is that filter's, bit for bit, up to the sign of
// a zero.
namespace frameoversampling
{
#if ZOLT_STEREO_PAIR_SSE2
// The branches' coefficients as (p, p, q, q); constants with unequal lanes stay memory operands
// instead of being rebuilt at each use.
forcedinline __m128 branchA() noexcept { return _mm_setr_ps (0.7527685f, 0.7527685f, 0.36786968f, 0.36786968f); }
forcedinline __m128 branchB() noexcept { return _mm_setr_ps (1.2981294f, 1.2981294f, 1.013067f, 1.013067f); }
forcedinline __m128 outerE() noexcept { return _mm_setr_ps (0.44297165f, 0.44297165f, 0.0f, 0.0f); }

// The outer all-pass on the p branch; the states move on by one sub-sample.
forcedinline __m128 stepOuter (__m128 pq, __m128& pq1, __m128& pq2, __m128& r1) noexcept
{
    const auto r = _mm_add_ps (_mm_mul_ps (outerE(), _mm_sub_ps (r1, pq)), pq1);
    pq2 = pq1;
    pq1 = pq;
    r1 = r;
    return r;
}

// r + q, in the pair lanes.
forcedinline StereoPair output (__m128 r, __m128 pq) noexcept { return StereoPair (_mm_add_ps (r, _mm_movehl_ps (pq, pq))); }
#endif
} // namespace frameoversampling

class FrameInterpolator
{
public:
    void reset() noexcept { *this = {}; }

    // The four sub-samples of one input pair: sub-sample k in the pair lanes of frame[k].
    forcedinline void process (StereoPair x, StereoPair (&frame)[4]) noexcept
    {
#if ZOLT_STEREO_PAIR_SSE2
        using namespace frameoversampling;
        const auto a = branchA(), b = branchB();
        auto pq1 = state.pq1, pq2 = state.pq2, r1 = state.r1;
        const auto step = [&] (__m128 pq) { return output (stepOuter (pq, pq1, pq2, r1), pq); };

        const auto xx = _mm_movelh_ps (x.v, x.v);
        // The input history of each sub-sample: (0, 0), (x, 0), (0, x), (0, 0).
        frame[0] = step (_mm_add_ps (_mm_mul_ps (a, _mm_sub_ps (xx, pq2)), _mm_mul_ps (b, pq1)));
        frame[1] = step (_mm_sub_ps (_mm_mul_ps (b, _mm_sub_ps (pq1, xx)), _mm_mul_ps (a, pq2)));
        frame[2] = step (_mm_add_ps (_mm_sub_ps (_mm_mul_ps (b, pq1), _mm_mul_ps (a, pq2)), xx));
        frame[3] = step (_mm_sub_ps (_mm_mul_ps (b, pq1), _mm_mul_ps (a, pq2)));

        state = { pq1, pq2, r1 };
#else
        frame[0] = filter.processSample (x);
        frame[1] = filter.processSample ({});
        frame[2] = filter.processSample ({});
        frame[3] = filter.processSample ({});
#endif
    }

private:
#if ZOLT_STEREO_PAIR_SSE2
    struct State
    {
        __m128 pq1 = _mm_setzero_ps(), pq2 = _mm_setzero_ps(), r1 = _mm_setzero_ps();
    };
    State state;
#else
    OversamplingFilterPair filter;
#endif
};

class FrameDecimator
{
public:
    void reset() noexcept { *this = {}; }

    // The last of the four filtered sub-samples (the only one the frame reads); the state takes
    // all four.
    forcedinline StereoPair process (const StereoPair (&frame)[4]) noexcept
    {
#if ZOLT_STEREO_PAIR_SSE2
        using namespace frameoversampling;
        const auto a = branchA(), b = branchB();
        auto x1 = state.x1, x2 = state.x2, pq1 = state.pq1, pq2 = state.pq2, r1 = state.r1;
        for (const auto& sub : frame)
        {
            const auto xx = _mm_movelh_ps (sub.v, sub.v);
            stepOuter (_mm_add_ps (_mm_add_ps (_mm_mul_ps (a, _mm_sub_ps (xx, pq2)), _mm_mul_ps (b, _mm_sub_ps (pq1, x1))), x2),
                       pq1, pq2, r1);
            x2 = x1;
            x1 = xx;
        }

        state = { x1, x2, pq1, pq2, r1 };
        return output (r1, pq1);
#else
        filter.processSample (frame[0]);
        filter.processSample (frame[1]);
        filter.processSample (frame[2]);
        return filter.processSample (frame[3]);
#endif
    }

private:
#if ZOLT_STEREO_PAIR_SSE2
    struct State
    {
        __m128 x1 = _mm_setzero_ps(), x2 = _mm_setzero_ps();
        __m128 pq1 = _mm_setzero_ps(), pq2 = _mm_setzero_ps(), r1 = _mm_setzero_ps();
    };
    State state;
#else
    OversamplingFilterPair filter;
#endif
};
