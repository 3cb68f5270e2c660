#pragma once

#include "engine/vectorised/FilterPairs.h"
#include "engine/vectorised/PairTanh.h"

// The cleanup peaks' step (BiquadPair::process for a ready two-pole set-up, the same bits) with
// the pair tanh for its guard.
// The guard sees the band-passed signal over 10, which is mostly far below 1/16 in both lanes:
// then the guard's tanh is its short series alone. The constants are written as pairs over two
// zero lanes, which GCC folds into the instructions' memory operands.
namespace cleanuppeak
{
// Whether a pair's set-up takes twoPoleStep: a ready two-pole section.
inline bool takesTwoPoleStep (const BiquadPair& b) noexcept
{
    return b.design.ready && ! b.design.onePoleMode;
}

forcedinline StereoPair twoPoleStep (BiquadPair& b, StereoPair x) noexcept
{

#if ZOLT_STEREO_PAIR_SSE2
    const auto tenth = StereoPair (pairstep::pairConstant (0.1f));
    const auto ten = StereoPair (pairstep::pairConstant (10.0f));
#else
    const auto tenth = StereoPair::both (0.1f);
    const auto ten = StereoPair::both (10.0f);
#endif
    const auto y = ten * pairstep::tanh ((b.b0 * x + (b.b1 * b.x1 + b.b2 * b.x2 - b.a2 * b.y2 - b.a1 * b.y1)) * tenth);
    b.x2 = b.x1;
    b.y2 = b.y1;
    b.x1 = x;
    b.y1 = y;
    // A flat peak (amount 0, the usual case) keeps stepping, so that its memory is right when the
    // amount moves, but its output need not wait for the filter: x * 1 + y * 0 is x for the
    // guard's bounded y (up to the sign of a zero).
    return b.flat ? x : x * b.dry + y * b.wet;
}

#if ZOLT_STEREO_PAIR_SSE2
// Both cleanup peaks in one register: the mud peak's pair in the low lanes, the shrill peak's in
// the high ones. While both are flat each passes its input on, so both step on the stage's input,
// and one step of four lanes does the work of two steps of two. Each lane takes twoPoleStep's
// operations in twoPoleStep's order (the same bits). While the peaks step here, their pairs' states
// wait here too: giveStates hands them back.
struct JointPeaks
{
    StereoPair b0, b1, b2, a1, a2;
    StereoPair x1, x2, y1, y2;

    void reset() noexcept { x1 = x2 = y1 = y2 = {}; }

    void takeSetUps (const BiquadPair& mud, const BiquadPair& shrill) noexcept
    {
        b0 = join (mud.b0, shrill.b0);
        b1 = join (mud.b1, shrill.b1);
        b2 = join (mud.b2, shrill.b2);
        a1 = join (mud.a1, shrill.a1);
        a2 = join (mud.a2, shrill.a2);
    }

    void takeStates (const BiquadPair& mud, const BiquadPair& shrill) noexcept
    {
        x1 = join (mud.x1, shrill.x1);
        x2 = join (mud.x2, shrill.x2);
        y1 = join (mud.y1, shrill.y1);
        y2 = join (mud.y2, shrill.y2);
    }

    void giveStates (BiquadPair& mud, BiquadPair& shrill) const noexcept
    {
        mud.x1 = lowOf (x1);
        mud.x2 = lowOf (x2);
        mud.y1 = lowOf (y1);
        mud.y2 = lowOf (y2);
        shrill.x1 = highOf (x1);
        shrill.x2 = highOf (x2);
        shrill.y1 = highOf (y1);
        shrill.y2 = highOf (y2);
    }

    forcedinline void step (StereoPair x) noexcept
    {
        const auto in = join (x, x);
        const auto v = (b0 * in + (b1 * x1 + b2 * x2 - a2 * y2 - a1 * y1)) * StereoPair::both (0.1f);
        const auto y = StereoPair::both (10.0f) * StereoPair (stereo::tanhOnLanes<15> (v.v));
        x2 = x1;
        y2 = y1;
        x1 = in;
        y1 = y;
    }

private:
    static forcedinline StereoPair join (StereoPair low, StereoPair high) noexcept
    {
        return StereoPair (_mm_movelh_ps (low.v, high.v));
    }

    // A pair's lanes of the four, over two zero lanes.
    static StereoPair lowOf (StereoPair v) noexcept { return StereoPair (_mm_movelh_ps (v.v, _mm_setzero_ps())); }
    static StereoPair highOf (StereoPair v) noexcept { return StereoPair (_mm_movehl_ps (_mm_setzero_ps(), v.v)); }
};
#endif
} // namespace cleanuppeak
