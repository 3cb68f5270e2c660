#pragma once

#include "engine/PluginProcessor.h"
#include "engine/stages/PairKernels.h"

// The fifteen curves of the distortion stage, one function per mode, each processing the
// left/right pair of one sample. The gain compensation is applied by the caller.
namespace distortion
{
void processClip (SkervanAudioProcessor&, float& left, float& right);
void processConsole (SkervanAudioProcessor&, float& left, float& right);
void processFuzzMix (SkervanAudioProcessor&, float& left, float& right);
void processTubeA (SkervanAudioProcessor&, float& left, float& right);
void processTubeB (SkervanAudioProcessor&, float& left, float& right);
void processTubeC (SkervanAudioProcessor&, float& left, float& right);
void processDiodes (SkervanAudioProcessor&, float& left, float& right);
void processBigFuzz (SkervanAudioProcessor&, float& left, float& right);
void processMetal (SkervanAudioProcessor&, float& left, float& right);
void processCrush (SkervanAudioProcessor&, float& left, float& right);
void processDeltaCrush (SkervanAudioProcessor&, float& left, float& right);
void processTape (SkervanAudioProcessor&, float& left, float& right);
void processFold (SkervanAudioProcessor&, float& left, float& right);
void processOctaveFuzz (SkervanAudioProcessor&, float& left, float& right);
void processBrokenValve (SkervanAudioProcessor&, float& left, float& right);

// The four-times frame: each channel's sample followed by three zeros is interpolated, shaped and
// decimated; the last of the four, halved against the filters' gain of 2, is the result.
struct Frame
{
    float v[2][4];
};

template <typename Shape>
forcedinline void runFrame (SkervanAudioProcessor& p, float& left, float& right, Shape&& shape)
{
    Frame frame { { { left, 0.0f, 0.0f, 0.0f }, { right, 0.0f, 0.0f, 0.0f } } };
    pairkernel::oversampleFrames (p.upsamplers[0], p.upsamplers[1], frame.v[0], frame.v[1]);
    shape (frame);
    pairkernel::oversampleFrames (p.downsamplers[0], p.downsamplers[1], frame.v[0], frame.v[1]);
    left = 0.5f * frame.v[0][3];
    right = 0.5f * frame.v[1][3];
}

// A curve without memory: all eight values at once, which lets the compiler vectorise it.
// The factor 2 restores unit gain after zero-stuffing (mean / 4) and the filter's gain of 2.
template <typename Curve>
inline void shapeAll (Frame& frame, float inputScale, Curve&& curve)
{
    float* values = &frame.v[0][0];
    for (int i = 0; i < 8; ++i)
        values[i] = curve (inputScale * values[i]);
}

// A curve with memory per channel: sub-sample by sub-sample, left before right.
template <typename Curve>
inline void shapeInOrder (Frame& frame, float inputScale, Curve&& curve)
{
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 2; ++c)
            frame.v[c][k] = curve (inputScale * frame.v[c][k], c);
}
} // namespace distortion
