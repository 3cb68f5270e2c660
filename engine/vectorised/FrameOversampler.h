#pragma once

#include "engine/vectorised/FrameVector.h"
#include "engine/vectorised/FilterPairs.h"

// The distortion frame's four-times interpolator and decimator for a left/right pair: the
// oversampling filter run over (x, 0, 0, 0) going up and over the four shaped sub-samples coming
// down.
//
// The filter's two all-pass branches (p and q) have the same form, so with SSE2 they step side by
// side in one register: (p left, p right, q left, q right). Going up, the interpolator's own input
// history is known (the zeros it stuffs), so its terms are left out: subtracting a zero, or
// adding one, changes nothing but the sign of a zero result. The memory steps exactly as
// OversamplingFilterOf's steps do.
//
// The outputs do not wait for those steps. The filter is linear, so each output is one weighted
// sum of the memory at the frame's start and of the frame's inputs, with weights found once by
// stepping the filter in double over unit impulses. The sub-samples then reach the shaper, and
// the shaped ones the result, through a multiply and an add or two, instead of through a chain of
// up to four steps. The sums round differently from the steps (a few roundings of values the
// size of the signal); the memory keeps the filter's own bits, so nothing of that accumulates.
namespace frameoversampling
{
// The filter in double, from one unit in its memory (0 x1, 1 x2, 2 p1, 3 p2, 4 q1, 5 q2, 6 r1) or
// in its input at step 7 + k: the output r + q after the given number of steps.
constexpr double response (int unit, int steps)
{
    OversamplingFilterOf<double> f;
    double* const memory[] = { &f.x1, &f.x2, &f.p1, &f.p2, &f.q1, &f.q2, &f.r1 };
    if (unit < 7)
        *memory[unit] = 1.0;
    double y = 0.0;
    for (int k = 0; k < steps; ++k)
        y = f.processSample (unit == 7 + k ? 1.0 : 0.0);
    return y;
}

struct WeightTable
{
    float w[5][11] {}; // [steps][unit]
};

constexpr WeightTable makeWeightTable()
{
    WeightTable table;
    for (int steps = 1; steps <= 4; ++steps)
        for (int unit = 0; unit < 11; ++unit)
            table.w[steps][unit] = (float) response (unit, steps);
    return table;
}

inline constexpr WeightTable weightTable = makeWeightTable();

forcedinline float weight (int unit, int steps) noexcept { return weightTable.w[steps][unit]; }

#if ZOLT_HAS_FRAME_VECTOR
// A unit's weights for the four sub-samples of a packed frame, each twice (left and right).
struct alignas (32) LaneWeights
{
    float w[8] {};
};

// The interpolator's: the unit's weight after 1, 2, 3 and 4 steps.
constexpr LaneWeights interpolatorWeights (int unit)
{
    LaneWeights weights;
    for (int k = 0; k < 4; ++k)
        weights.w[2 * k] = weights.w[2 * k + 1] = weightTable.w[k + 1][unit];
    return weights;
}

// The decimator's: the weight of each of the four inputs after 4 steps.
constexpr LaneWeights decimatorInputWeights()
{
    LaneWeights weights;
    for (int k = 0; k < 4; ++k)
        weights.w[2 * k] = weights.w[2 * k + 1] = weightTable.w[4][7 + k];
    return weights;
}

struct PackedInterpolatorWeights
{
    LaneWeights p1 = interpolatorWeights (2), p2 = interpolatorWeights (3), q1 = interpolatorWeights (4),
                q2 = interpolatorWeights (5), r1 = interpolatorWeights (6), input = interpolatorWeights (7);
};

inline constexpr PackedInterpolatorWeights packedInterpolatorWeights {};
inline constexpr LaneWeights packedDecimatorWeights = decimatorInputWeights();

forcedinline FrameVector::Values laneWeights (const LaneWeights& weights) noexcept
{
    FrameVector::Values v;
    std::memcpy (&v, weights.w, sizeof (v));
    return v;
}

// The pair in lanes 0 and 1 (or 2 and 3) of a register, for all four sub-samples.
forcedinline FrameVector::Values spreadLow (__m128 v) noexcept { return __builtin_shufflevector (v, v, 0, 1, 0, 1, 0, 1, 0, 1); }
forcedinline FrameVector::Values spreadHigh (__m128 v) noexcept { return __builtin_shufflevector (v, v, 2, 3, 2, 3, 2, 3, 2, 3); }
#endif

#if ZOLT_STEREO_PAIR_SSE2
// The branches' coefficients as (p, p, q, q); constants with unequal lanes stay memory operands
// instead of being rebuilt at each use.
forcedinline __m128 branchA() noexcept { return _mm_setr_ps (0.7527685f, 0.7527685f, 0.36786968f, 0.36786968f); }
forcedinline __m128 branchB() noexcept { return _mm_setr_ps (1.2981294f, 1.2981294f, 1.013067f, 1.013067f); }
forcedinline __m128 outerE() noexcept { return _mm_setr_ps (0.44297165f, 0.44297165f, 0.0f, 0.0f); }

// The outer all-pass on the p branch; the states move on by one sub-sample.
forcedinline void stepOuter (__m128 pq, __m128& pq1, __m128& pq2, __m128& r1) noexcept
{
    const auto r = _mm_add_ps (_mm_mul_ps (outerE(), _mm_sub_ps (r1, pq)), pq1);
    pq2 = pq1;
    pq1 = pq;
    r1 = r;
}

// Weights on a register of the memory: (p, p, q, q), or (w, w, 0, 0) where only the p lanes count.
forcedinline __m128 branchWeights (int pUnit, int qUnit, int steps) noexcept
{
    const auto p = weight (pUnit, steps), q = qUnit < 0 ? 0.0f : weight (qUnit, steps);
    return _mm_setr_ps (p, p, q, q);
}

// The p and q halves of a weighted register summed into the pair lanes.
forcedinline __m128 fold (__m128 v) noexcept { return _mm_add_ps (v, _mm_movehl_ps (v, v)); }

// What the memory (pq1, pq2, r1 and, coming down, the input history x1, x2) adds to the output
// after the given number of steps.
forcedinline __m128 fromMemory (__m128 pq1, __m128 pq2, __m128 r1, int steps) noexcept
{
    return _mm_add_ps (_mm_add_ps (_mm_mul_ps (branchWeights (2, 4, steps), pq1), _mm_mul_ps (branchWeights (3, 5, steps), pq2)),
                       _mm_mul_ps (branchWeights (6, -1, steps), r1));
}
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
        const auto pq1 = state.pq1, pq2 = state.pq2, r1 = state.r1;

        // Sub-sample k: what the memory adds after k + 1 steps, plus x's weight times x.
        const auto sub = [&] (int k)
        {
            const auto fromInput = _mm_mul_ps (_mm_set1_ps (weight (7, k + 1)), x.v);
            return StereoPair (_mm_add_ps (fold (fromMemory (pq1, pq2, r1, k + 1)), fromInput));
        };
        frame[0] = sub (0);
        frame[1] = sub (1);
        frame[2] = sub (2);
        frame[3] = sub (3);
        stepMemory (x);
#else
        frame[0] = filter.processSample (x);
        frame[1] = filter.processSample ({});
        frame[2] = filter.processSample ({});
        frame[3] = filter.processSample ({});
#endif
    }

#if ZOLT_HAS_FRAME_VECTOR
    // The four sub-samples packed: left and right of sub-sample 0, then of 1, 2 and 3.
    forcedinline FrameVector processPacked (StereoPair x) noexcept
    {
        using namespace frameoversampling;
        const auto& w = packedInterpolatorWeights;
        const auto pq1 = state.pq1, pq2 = state.pq2;
        const auto frame = laneWeights (w.p1) * spreadLow (pq1) + laneWeights (w.q1) * spreadHigh (pq1)
                         + laneWeights (w.p2) * spreadLow (pq2) + laneWeights (w.q2) * spreadHigh (pq2)
                         + laneWeights (w.r1) * spreadLow (state.r1) + laneWeights (w.input) * spreadLow (x.v);
        stepMemory (x);
        return FrameVector (frame);
    }
#endif

private:
#if ZOLT_STEREO_PAIR_SSE2
    // The memory moves on by the frame's four steps.
    forcedinline void stepMemory (StereoPair x) noexcept
    {
        using namespace frameoversampling;
        const auto a = branchA(), b = branchB();
        auto pq1 = state.pq1, pq2 = state.pq2, r1 = state.r1;
        const auto step = [&] (__m128 pq) { stepOuter (pq, pq1, pq2, r1); };
        const auto xx = _mm_movelh_ps (x.v, x.v);
        // The input history of each sub-sample: (0, 0), (x, 0), (0, x), (0, 0).
        step (_mm_add_ps (_mm_mul_ps (a, _mm_sub_ps (xx, pq2)), _mm_mul_ps (b, pq1)));
        step (_mm_sub_ps (_mm_mul_ps (b, _mm_sub_ps (pq1, xx)), _mm_mul_ps (a, pq2)));
        step (_mm_add_ps (_mm_sub_ps (_mm_mul_ps (b, pq1), _mm_mul_ps (a, pq2)), xx));
        step (_mm_sub_ps (_mm_mul_ps (b, pq1), _mm_mul_ps (a, pq2)));

        state = { pq1, pq2, r1 };
    }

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
        const auto inputs = [&frame] (int k) { return _mm_mul_ps (_mm_set1_ps (weight (7 + k, 4)), frame[k].v); };
        const auto y = _mm_add_ps (_mm_add_ps (fold (memoryPart()), _mm_add_ps (inputs (0), inputs (1))),
                                   _mm_add_ps (inputs (2), inputs (3)));
        stepMemory ({ _mm_movelh_ps (frame[0].v, frame[0].v), _mm_movelh_ps (frame[1].v, frame[1].v),
                      _mm_movelh_ps (frame[2].v, frame[2].v), _mm_movelh_ps (frame[3].v, frame[3].v) });
        return StereoPair (y);
#else
        filter.processSample (frame[0]);
        filter.processSample (frame[1]);
        filter.processSample (frame[2]);
        return filter.processSample (frame[3]);
#endif
    }

#if ZOLT_HAS_FRAME_VECTOR
    // The same from a packed frame (see FrameInterpolator::processPacked).
    forcedinline StereoPair processPacked (FrameVector frame) noexcept
    {
        using namespace frameoversampling;
        const auto weighted = frame.v * laneWeights (packedDecimatorWeights);
        const auto low = framevector::lowHalf (weighted), high = framevector::highHalf (weighted);
        const auto pairs = _mm_add_ps (low, high); // sub-samples 0 + 2 and 1 + 3
        const auto y = _mm_add_ps (fold (memoryPart()), _mm_add_ps (pairs, _mm_movehl_ps (pairs, pairs)));
        const auto first = framevector::lowHalf (frame), second = framevector::highHalf (frame);
        stepMemory ({ _mm_movelh_ps (first, first), _mm_movehl_ps (first, first), _mm_movelh_ps (second, second),
                      _mm_movehl_ps (second, second) });
        return StereoPair (y);
    }
#endif

private:
#if ZOLT_STEREO_PAIR_SSE2
    // What the memory adds to the output. The input history lanes are equal, so its weights sit in
    // the p lanes alone.
    forcedinline __m128 memoryPart() const noexcept
    {
        using namespace frameoversampling;
        return _mm_add_ps (fromMemory (state.pq1, state.pq2, state.r1, 4),
                           _mm_add_ps (_mm_mul_ps (branchWeights (0, -1, 4), state.x1), _mm_mul_ps (branchWeights (1, -1, 4), state.x2)));
    }

    // The memory takes the four sub-samples, each as (left, right, left, right).
    forcedinline void stepMemory (const __m128 (&subSamples)[4]) noexcept
    {
        using namespace frameoversampling;
        const auto a = branchA(), b = branchB();
        auto x1 = state.x1, x2 = state.x2, pq1 = state.pq1, pq2 = state.pq2, r1 = state.r1;
        for (const auto xx : subSamples)
        {
            stepOuter (_mm_add_ps (_mm_add_ps (_mm_mul_ps (a, _mm_sub_ps (xx, pq2)), _mm_mul_ps (b, _mm_sub_ps (pq1, x1))), x2),
                       pq1, pq2, r1);
            x2 = x1;
            x1 = xx;
        }
        state = { x1, x2, pq1, pq2, r1 };
    }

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
