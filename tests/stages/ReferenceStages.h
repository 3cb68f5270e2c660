#pragma once

#include "engine/PluginProcessor.h"

// The drive, distortion and tone stages written the plain way: one channel at a time, with the
// building blocks' own per-sample steps and the library's tanh, sin, asin and pow. They run on a
// processor's members, so a second processor set up alike gives the same starting state.
namespace reference
{
// The distortion stage's filters and shapers, one per channel, as the plain road keeps them. The
// processor steps them as left/right pairs; the plain road takes the pairs' set-ups (their
// designs) at every sample and keeps its own signal state, starting from silence.
struct DistortionFilters
{
    Biquad filters[10];
    Waveshaper shapers[4];
    OversamplingFilter upsamplers[2], downsamplers[2];
};

void drive (SkervanAudioProcessor& p, float& left, float& right);
void distortion (SkervanAudioProcessor& p, DistortionFilters& own, float& left, float& right);
void tone (SkervanAudioProcessor& p, float& left, float& right);
} // namespace reference
