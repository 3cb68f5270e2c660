#pragma once

#include "engine/vectorised/FilterPairs.h"
#include "engine/vectorised/PairSteps.h"

// Steps of the filter pairs for the drive and tone stages. Their set-ups fix each filter's form
// (one-pole or two-pole, saturated or not), so once a mode is fully set up the stage can skip the
// form checks of SvfPair::process and BiquadPair::process and form only the outputs it reads.
// `KnownForm` does that with the general steps' arithmetic in the same order (the same bits); `AnyForm`
// is the general steps themselves, for the few samples in which a filter may still hold another
// mode's form. A stage is written once as a template over the two.
namespace formstep
{
// What one step of a state-variable pair gives: as SvfPair's lastInput, highpassOut, lowpassOut,
// bandTimesDamping and shelfOut after its process.
struct SvfOut
{
    StereoPair input, highpass, lowpass, bandTimesDamping, shelf;
};

struct KnownForm
{
    // One-pole without saturation.
    static forcedinline SvfOut onePole (SvfPair& f, StereoPair x) noexcept
    {
        const auto v = (x - f.state1) * f.g;
        const auto lp = v + f.state1;
        f.state1 = lp + v;
        return { x, x - lp, lp, {}, {} };
    }

    // One-pole whose low-pass output is saturated.
    static forcedinline SvfOut saturatedOnePole (SvfPair& f, StereoPair x) noexcept
    {
        const auto v = (x - f.state1) * f.g;
        const auto lp = v + f.state1;
        f.state1 = lp + v;
        const auto out = pairstep::tanh (f.overSaturation (lp)) * f.saturation;
        return { x, x - out, out, {}, {} };
    }

    // Two-pole (resonant or shelf weights), its band-pass state saturated or not.
    template <bool saturated>
    static forcedinline SvfOut twoPole (SvfPair& f, StereoPair x) noexcept
    {
        const auto out = pairstep::twoPole<saturated> (f, f.damping + f.g, x);
        return { x, out.highpass, out.lowpass, out.bandTimesDamping, out.shelf };
    }

    // A biquad set up as a first-order section.
    static forcedinline StereoPair onePoleBiquad (BiquadPair& b, StereoPair x) noexcept
    {
        const auto v = (x - b.y1) * b.b0;
        const auto y = v + b.y1;
        b.y1 = v + y;
        return x * b.dry + y * b.wet;
    }

    // A biquad set up as a second-order section (with its tanh guard).
    static forcedinline StereoPair biquad (BiquadPair& b, StereoPair x) noexcept
    {
        const auto y = 10.0f * pairstep::tanh ((b.b0 * x + (b.b1 * b.x1 + b.b2 * b.x2 - b.a2 * b.y2 - b.a1 * b.y1)) * 0.1f);
        b.x2 = b.x1;
        b.y2 = b.y1;
        b.x1 = x;
        b.y1 = y;
        return x * b.dry + y * b.wet;
    }
};

struct AnyForm
{
    static forcedinline SvfOut step (SvfPair& f, StereoPair x) noexcept
    {
        f.process (x);
        return { f.lastInput, f.highpassOut, f.lowpassOut, f.bandTimesDamping, f.shelfOut };
    }

    static forcedinline SvfOut onePole (SvfPair& f, StereoPair x) noexcept { return step (f, x); }
    static forcedinline SvfOut saturatedOnePole (SvfPair& f, StereoPair x) noexcept { return step (f, x); }

    template <bool>
    static forcedinline SvfOut twoPole (SvfPair& f, StereoPair x) noexcept
    {
        return step (f, x);
    }

    static forcedinline StereoPair onePoleBiquad (BiquadPair& b, StereoPair x) noexcept { return b.process (x); }
    static forcedinline StereoPair biquad (BiquadPair& b, StereoPair x) noexcept { return b.process (x); }
};

// SvfFilter::getBell on a step's outputs, its level less 1 formed beforehand.
forcedinline StereoPair bell (const SvfOut& out, float levelLessOne) noexcept
{
    return out.input + StereoPair::both (levelLessOne) * out.bandTimesDamping;
}
} // namespace formstep
