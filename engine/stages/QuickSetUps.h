#pragma once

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
