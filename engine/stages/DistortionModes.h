#pragma once

#include "engine/PluginProcessor.h"
#include "engine/dsp/LaneMath.h"

// The fifteen curves of the distortion stage, one function per mode, each processing the
// left/right pair of one sample. The gain compensation is applied by the caller. The pair goes in
// and out by value so that it stays in a register across the call.
namespace distortion
{
// The modes whose curves have no memory come in one build per lane type: StereoPair, two
// sub-samples per pass, and on the wide road EightLanes, the whole frame in one pass.
template <typename Lanes = StereoPair> StereoPair clip (SkervanAudioProcessor&, StereoPair);
template <typename Lanes = StereoPair> StereoPair console (SkervanAudioProcessor&, StereoPair);
template <typename Lanes = StereoPair> StereoPair fuzzMix (SkervanAudioProcessor&, StereoPair);
template <typename Lanes = StereoPair> StereoPair tubeA (SkervanAudioProcessor&, StereoPair);
template <typename Lanes = StereoPair> StereoPair tubeB (SkervanAudioProcessor&, StereoPair);
template <typename Lanes = StereoPair> StereoPair tubeC (SkervanAudioProcessor&, StereoPair);
template <typename Lanes = StereoPair> StereoPair metal (SkervanAudioProcessor&, StereoPair);
template <typename Lanes = StereoPair> StereoPair fold (SkervanAudioProcessor&, StereoPair);
template <typename Lanes = StereoPair> StereoPair octaveFuzz (SkervanAudioProcessor&, StereoPair);
template <typename Lanes = StereoPair> StereoPair brokenValve (SkervanAudioProcessor&, StereoPair);
StereoPair diodes (SkervanAudioProcessor&, StereoPair);
StereoPair bigFuzz (SkervanAudioProcessor&, StereoPair);
StereoPair crush (SkervanAudioProcessor&, StereoPair);
StereoPair deltaCrush (SkervanAudioProcessor&, StereoPair);
StereoPair tape (SkervanAudioProcessor&, StereoPair);

// The four-times frame: each channel's sample followed by three zeros is interpolated, shaped and
// decimated; the last of the four, halved against the filters' gain of 2, is the result. Entry k
// holds sub-sample k of both channels.
struct Frame
{
    StereoPair v[4];
};

template <typename Shape>
forcedinline void runFrame (SkervanAudioProcessor& p, StereoPair& x, Shape&& shape)
{
    // Stepped on copies that nothing else can reach, so that the states stay in registers.
    auto up = p.upsampler;
    Frame frame;
    up.process (x, frame.v);
    p.upsampler = up;

    shape (frame);

    auto down = p.downsampler;
    x = 0.5f * down.process (frame.v);
    p.downsampler = down;
}

// A curve without memory on all eight values. On StereoPair (with SSE2) the four sub-samples go
// two by two into one register (left, right, left, right), so the curve runs twice instead of four
// times; on EightLanes it runs once. The factor 2 restores unit gain after zero-stuffing (mean / 4)
// and the filter's gain of 2.
template <typename Lanes = StereoPair, typename Curve>
forcedinline void shapeAll (Frame& frame, float inputScale, Curve&& curve)
{
#if ZOLT_EIGHT_LANES
    if constexpr (std::is_same_v<Lanes, EightLanes>)
    {
        eightlanes::unpack (curve (inputScale * eightlanes::pack (frame.v)), frame.v);
    }
    else
#endif
    {
        static_assert (std::is_same_v<Lanes, StereoPair>, "a curve runs on StereoPair or EightLanes");
#if ZOLT_STEREO_PAIR_SSE2
        for (int k = 0; k < 4; k += 2)
        {
            const auto shaped = curve (inputScale * StereoPair (_mm_movelh_ps (frame.v[k].v, frame.v[k + 1].v)));
            frame.v[k] = shaped;
            frame.v[k + 1] = StereoPair (_mm_movehl_ps (shaped.v, shaped.v));
        }
#else
        for (auto& v : frame.v)
            v = curve (inputScale * v);
#endif
    }
}

// The frame of a curve without memory: interpolated, shaped (see shapeAll) and decimated. On
// EightLanes the interpolator hands the frame over packed, and the decimator takes it so.
template <typename Lanes = StereoPair, typename Curve>
forcedinline void shapeFrame (SkervanAudioProcessor& p, StereoPair& x, float inputScale, Curve&& curve)
{
#if ZOLT_EIGHT_LANES
    if constexpr (std::is_same_v<Lanes, EightLanes>)
    {
        auto up = p.upsampler;
        const auto frame = up.processPacked (x);
        p.upsampler = up;

        auto down = p.downsampler;
        x = 0.5f * down.processPacked (curve (inputScale * frame));
        p.downsampler = down;
    }
    else
#endif
    {
        runFrame (p, x, [inputScale, &curve] (Frame& frame) { shapeAll<Lanes> (frame, inputScale, curve); });
    }
}

// The lane types a road can shape with: the baseline road's, and the wide road's where it exists.
#if ZOLT_EIGHT_LANES
 #define ZOLT_FOR_EACH_LANE_TYPE(apply) apply (StereoPair) apply (EightLanes)
#else
 #define ZOLT_FOR_EACH_LANE_TYPE(apply) apply (StereoPair)
#endif
} // namespace distortion
