#pragma once

#include "engine/vectorised/FilterPairs.h"

// Chains of biquad pairs inside the four-times frame, stepped with their states in registers.
// A pair fills only two of a register's four lanes, and each step of a guarded biquad waits on a
// tanh, so a chain of pairs is stepped skewed: the low half of a register steps one filter on
// sub-sample k while the high half steps the next filter on sub-sample k - 1. Every lane does the
// operations BiquadPair::process does, in the same order, so the chains give the bits of the
// pairs stepped one after another.
namespace pipelined
{
// True when the pair runs its two-pole form (the form the chains step on registers).
forcedinline bool twoPole (const BiquadPair& f) noexcept { return f.design.ready && ! f.design.onePoleMode; }

// True when the pair runs its one-pole form.
forcedinline bool onePole (const BiquadPair& f) noexcept { return f.design.ready && f.design.onePoleMode; }


// The states of a pair's two-pole form, held in registers through a frame.
struct TwoPoleStates
{
    StereoPair x1, x2, y1, y2;

    void load (const BiquadPair& f) noexcept { x1 = f.x1; x2 = f.x2; y1 = f.y1; y2 = f.y2; }
    void store (BiquadPair& f) const noexcept { f.x1 = x1; f.x2 = x2; f.y1 = y1; f.y2 = y2; }
};

// Two pairs' coefficients side by side, one pair in each half.
struct PackedCoefficients
{
    StereoPair b0, b1, b2, a1, a2, wet, dry;
};

// The two-pole form of BiquadPair::process on states in registers. The coefficients are a
// pair's own (read as operands where they lie) or packed ones; which filter a lane steps is a
// matter of what its lanes hold.
template <int lanesInUse, typename Coefficients>
forcedinline StereoPair stepTwoPole (const Coefficients& c, TwoPoleStates& s, StereoPair x) noexcept
{
    const auto sum = c.b0 * x + (c.b1 * s.x1 + c.b2 * s.x2 - c.a2 * s.y2 - c.a1 * s.y1);
#if ZOLT_STEREO_PAIR_SSE2
    const auto y = 10.0f * StereoPair (stereo::tanhOnLanes<lanesInUse> ((sum * 0.1f).v));
#else
    const auto y = 10.0f * stereo::tanh (sum * 0.1f);
#endif
    s.x2 = s.x1;
    s.y2 = s.y1;
    s.x1 = x;
    s.y1 = y;
    return x * c.dry + y * c.wet;
}

// The one-pole form of BiquadPair::process with its state in a register.
forcedinline StereoPair stepOnePole (const BiquadPair& f, StereoPair& y1, StereoPair x) noexcept
{
    const auto v = (x - y1) * f.b0;
    const auto y = v + y1;
    y1 = v + y;
    return x * f.dry + y * f.wet;
}

// v[k] = c (b (gain * a (before.step (v[k])))) for the four sub-samples, on the pairs' states.
// `before` is a step with memory of its own (a waveshaper); it runs in the same loop as the
// filters, so that the next sub-sample's work is near when a filter waits on its tanh.
template <typename Before>
forcedinline void runChainOfThree (StereoPair (&v)[4], Before& before, BiquadPair& a, float gain, BiquadPair& b, BiquadPair& c) noexcept
{
#if ZOLT_STEREO_PAIR_SSE2
    if (twoPole (a) && twoPole (b) && twoPole (c))
    {
        // a runs alone; b and c share a register, b in the low half on sub-sample k while c in
        // the high half takes sub-sample k - 1. The longest chain of steps stays as long as
        // stepping the three one after another: a's four, then b's and c's last.
        const auto zero = _mm_setzero_ps();
        const auto halves = [] (StereoPair low, StereoPair high) { return StereoPair (_mm_movelh_ps (low.v, high.v)); };
        const auto lowOf = [zero] (StereoPair x) { return StereoPair (_mm_movelh_ps (x.v, zero)); };
        const auto highOnly = [zero] (StereoPair x) { return StereoPair (_mm_shuffle_ps (zero, x.v, _MM_SHUFFLE (3, 2, 1, 0))); };
        const auto highToLow = [] (StereoPair x) { return StereoPair (_mm_movehl_ps (x.v, x.v)); };
        const auto g = StereoPair::both (gain);

        TwoPoleStates first;
        first.load (a);

        PackedCoefficients k;
        k.b0 = halves (b.b0, c.b0); k.b1 = halves (b.b1, c.b1); k.b2 = halves (b.b2, c.b2);
        k.a1 = halves (b.a1, c.a1); k.a2 = halves (b.a2, c.a2);
        k.wet = halves (b.wet, c.wet); k.dry = halves (b.dry, c.dry);
        TwoPoleStates l;
        // c waits for the first step with zeros in its half, which keep its tanh on the short
        // piece; then its own states come in.
        l.x1 = lowOf (b.x1); l.x2 = lowOf (b.x2); l.y1 = lowOf (b.y1); l.y2 = lowOf (b.y2);

        auto o = stepTwoPole<15> (k, l, lowOf (g * stepTwoPole<3> (a, first, before.step (v[0]))));
        l.x1 = halves (l.x1, c.x1); l.x2 = halves (l.x2, c.x2); l.y1 = halves (l.y1, c.y1); l.y2 = halves (l.y2, c.y2);
        for (int i = 1; i < 4; ++i)
        {
            o = stepTwoPole<15> (k, l, halves (g * stepTwoPole<3> (a, first, before.step (v[i])), o));
            v[i - 1] = highToLow (o);
        }
        first.store (a);

        // b is done: its half steps zeros for c's last sub-sample.
        b.x1 = l.x1; b.x2 = l.x2; b.y1 = l.y1; b.y2 = l.y2;
        l.x1 = highOnly (l.x1); l.x2 = highOnly (l.x2); l.y1 = highOnly (l.y1); l.y2 = highOnly (l.y2);
        o = stepTwoPole<15> (k, l, highOnly (halves (o, o)));
        c.x1 = highToLow (l.x1); c.x2 = highToLow (l.x2); c.y1 = highToLow (l.y1); c.y2 = highToLow (l.y2);
        v[3] = highToLow (o);
        return;
    }
#endif
    for (auto& x : v)
        x = c.process (b.process (gain * a.process (before.step (x))));
}

// v[k] = b (a (v[k])) for the four sub-samples, with a in its two-pole form and b in its one-pole
// form (a peak before a first-order high-pass).
forcedinline void runTwoPoleThenOnePole (BiquadPair& a, BiquadPair& b, StereoPair (&v)[4]) noexcept
{
    if (twoPole (a) && onePole (b))
    {
        TwoPoleStates first;
        first.load (a);
        auto second = b.y1;
        for (auto& x : v)
            x = stepOnePole (b, second, stepTwoPole<3> (a, first, x));
        first.store (a);
        b.y1 = second;
        return;
    }
    for (auto& x : v)
        x = b.process (a.process (x));
}
} // namespace pipelined
