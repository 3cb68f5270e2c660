#pragma once

#include "engine/vectorised/FilterPairs.h"
#include "engine/vectorised/PairSteps.h"

// One step of a two-pole state-variable pair that does not saturate, with a gain on its shelf
// output. The output is linear in the input and the two states, so it is formed as a weighted sum
// of (x, state1, state2) with weights made once per set-up: the input reaches the output through
// one multiply and one addition instead of the eleven steps of the filter's own form (high-pass,
// band-pass, low-pass, their weighted sum, the gain), which sat on every sample's path through the
// per-sample loop. The states step in the filter's own form, with its bits, so they keep their meaning and
// nothing accumulates: the output differs from the filter's own form by the rounding of one step
// (the weights are formed in double and rounded once; see the input EQ's tests for the size).
struct LinearSvfStep
{
    StereoPair weights[3]; // of x, state1, state2

    // The weights for `pair` as set up now, its shelf output times `gain`.
    void setUp (const SvfPair& pair, float gain) noexcept
    {
        const auto& d = pair.design;
        const double g = d.g, h = d.h, damping = d.damping, high = d.highGain, low = d.lowGain;

        // hp, bp and lp as weights of (x, state1, state2).
        const double hp[3] = { h, -h * (damping + g), -h };
        const double bp[3] = { g * hp[0], g * hp[1] + 1.0, g * hp[2] };
        const double lp[3] = { g * bp[0], g * bp[1], g * bp[2] + 1.0 };

        for (int k = 0; k < 3; ++k)
            weights[k] = StereoPair::both ((float) (gain * (high * hp[k] + low * lp[k] + damping * bp[k])));
    }

    // dampingPlusG as pairstep::twoPole takes it: the pair's damping + g, formed at its set-up.
    forcedinline StereoPair process (SvfPair& f, StereoPair dampingPlusG, StereoPair x) const noexcept
    {
        const auto y = weights[0] * x + (weights[1] * f.state1 + weights[2] * f.state2);
        pairstep::twoPole<false> (f, dampingPlusG, x); // the states; its outputs go unread
        return y;
    }
};
