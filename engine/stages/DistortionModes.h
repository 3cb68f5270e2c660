#pragma once

#include "engine/PluginProcessor.h"
#include "engine/vectorised/VectorMath.h"

// The fifteen curves of the distortion stage, one function per mode, each processing the
// left/right pair of one sample. The gain compensation is applied by the caller. The pair goes in
// and out by value so that it stays in a register across the call.
namespace distortion
{
// The modes whose curves have no memory come in one build per vector type: StereoPair, two
// sub-samples per pass, and in the AVX builds FrameVector, the whole frame in one pass.
template <typename Vector = StereoPair> StereoPair clip (SkervanAudioProcessor&, StereoPair);
template <typename Vector = StereoPair> StereoPair console (SkervanAudioProcessor&, StereoPair);
template <typename Vector = StereoPair> StereoPair fuzzMix (SkervanAudioProcessor&, StereoPair);
template <typename Vector = StereoPair> StereoPair tubeA (SkervanAudioProcessor&, StereoPair);
template <typename Vector = StereoPair> StereoPair tubeB (SkervanAudioProcessor&, StereoPair);
template <typename Vector = StereoPair> StereoPair tubeC (SkervanAudioProcessor&, StereoPair);
template <typename Vector = StereoPair> StereoPair metal (SkervanAudioProcessor&, StereoPair);
template <typename Vector = StereoPair> StereoPair fold (SkervanAudioProcessor&, StereoPair);
template <typename Vector = StereoPair> StereoPair octaveFuzz (SkervanAudioProcessor&, StereoPair);
template <typename Vector = StereoPair> StereoPair brokenValve (SkervanAudioProcessor&, StereoPair);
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
// times; on FrameVector it runs once. The factor 2 restores unit gain after zero-stuffing (mean / 4)
// and the filter's gain of 2.
template <typename Vector = StereoPair, typename Curve>
forcedinline void shapeAll (Frame& frame, float inputScale, Curve&& curve)
{
#if ZOLT_HAS_FRAME_VECTOR
    if constexpr (std::is_same_v<Vector, FrameVector>)
    {
        framevector::unpack (curve (inputScale * framevector::pack (frame.v)), frame.v);
    }
    else
#endif
    {
        static_assert (std::is_same_v<Vector, StereoPair>, "a curve runs on StereoPair or FrameVector");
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
// FrameVector the interpolator hands the frame over packed, and the decimator takes it so.
template <typename Vector = StereoPair, typename Curve>
forcedinline void shapeFrame (SkervanAudioProcessor& p, StereoPair& x, float inputScale, Curve&& curve)
{
#if ZOLT_HAS_FRAME_VECTOR
    if constexpr (std::is_same_v<Vector, FrameVector>)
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
        runFrame (p, x, [inputScale, &curve] (Frame& frame) { shapeAll<Vector> (frame, inputScale, curve); });
    }
}

// The vector types a build of the per-sample loop can shape with: the baseline's, and the AVX
// builds' where they exist.
#if ZOLT_HAS_FRAME_VECTOR
 #define ZOLT_FOR_EACH_CURVE_VECTOR(apply) apply (StereoPair) apply (FrameVector)
#else
 #define ZOLT_FOR_EACH_CURVE_VECTOR(apply) apply (StereoPair)
#endif
} // namespace distortion
