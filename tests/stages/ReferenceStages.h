#pragma once

#include "engine/PluginProcessor.h"

// The drive, distortion and tone stages written the plain way: one channel at a time, with the
// building blocks' own per-sample steps and the library's tanh, sin, asin and pow. They run on a
// processor's members, so a second processor set up alike gives the same starting state.
namespace reference
{
void distortion (SkervanAudioProcessor& p, float& left, float& right);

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
