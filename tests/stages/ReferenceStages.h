#pragma once

#include "engine/PluginProcessor.h"

// The drive, distortion and tone stages written the plain way: one channel at a time, with the
// building blocks' own per-sample steps and the library's tanh, sin, asin and pow. They run on a
// processor's members, so a second processor set up alike gives the same starting state.
namespace reference
{
void drive (SkervanAudioProcessor& p, float& left, float& right);
void distortion (SkervanAudioProcessor& p, float& left, float& right);
void tone (SkervanAudioProcessor& p, float& left, float& right);
} // namespace reference
