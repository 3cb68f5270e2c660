#pragma once

#include "engine/vectorised/FilterPairs.h"
#include "engine/dsp/SvfFilter.h"

// SvfFilter::setResonant with the set-up tangent (within a rounding of the library's): the same
// fields, in the same order, for the filters whose cut-off a modulated amount moves at every
// control tick.
inline void setResonantQuickly (SvfFilter& s, float frequency, float resonance, float saturationThreshold) noexcept
{
    s.onePoleMode = false;
    s.saturation = saturationThreshold;
    s.g = setupmath::tan (dspPi * safeClamp (frequency, 0.01f, 0.49f * s.sampleRate) * s.inverseSampleRate);
    s.highGain = s.lowGain = 0.0f;
    s.damping = 2.0f * (1.0f - safeClamp (resonance, 0.0f, 0.96875f));
    s.h = 1.0f / (s.damping * s.g + 1.0f + s.g * s.g);
    s.ready = true;
}

// SvfFilter::setOnePole on a pair's design. A pair that holds a one-pole set-up with the same
// saturation already differs from the new set-up only in its coefficient: that alone is formed
// and taken into both lanes (every other field keeps its bits, as setUp would leave them).
inline void setOnePoleQuickly (SvfPair& pair, float frequency, float saturationThreshold) noexcept
{
    auto& d = pair.design;
    if (d.ready && d.onePoleMode && d.saturation == saturationThreshold)
    {
        d.g = warpedOnePoleCoefficient (frequency, d.sampleRate);
        pair.g = StereoPair::both (d.g);
        return;
    }
    pair.setUp ([=] (SvfFilter& s) { s.setOnePole (frequency, saturationThreshold); });
}
