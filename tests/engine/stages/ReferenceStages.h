#pragma once

#include "engine/PluginProcessor.h"

// The drive, distortion and tone stages written the plain way: one channel at a time, with the
// building blocks' own per-sample steps and the library's tanh, sin, asin and pow. They run on a
// processor's members, so a second processor set up alike gives the same starting state.
namespace reference
{
// The distortion stage's filters and shapers, one per channel, as the plain reference keeps them. The
// processor steps them as left/right pairs; the plain reference takes the pairs' set-ups (their
// designs) at every sample and keeps its own signal state, starting from silence.
struct DistortionFilters
{
    Biquad filters[10];
    Waveshaper shapers[4];
    OversamplingFilter upsamplers[2], downsamplers[2];
};

void distortion (SkervanAudioProcessor& p, DistortionFilters& own, float& left, float& right);

// The drive and tone stages keep their filters in left/right pairs; the plain versions take them
// over as two scalar filters each (set-up and state) at their first sample and step those from
// then on. Each object runs one processor's stage.
class Drive
{
public:
    void operator() (SkervanAudioProcessor& p, float& left, float& right);

private:
    bool started = false;
    SvfFilter filters[10]; // entry 2j + c: pair j, channel c
};

class Tone
{
public:
    void operator() (SkervanAudioProcessor& p, float& left, float& right);

private:
    bool started = false;
    SvfFilter filters[2];
    Biquad biquads[6];
    float hold[2] {};
};
} // namespace reference
