// The distortion frame's interpolator and decimator against the oversampling filter they stand
// for, stepped over (x, 0, 0, 0) and over the four sub-samples.
#include <gtest/gtest.h>

#include <limits>

#include "engine/vectorised/FrameOversampler.h"

namespace
{
// The outputs are weighted sums of the memory and the inputs, rounded otherwise than the filter's
// steps: a few roundings of values up to about 4 (2.4e-7 each). The memory steps with the
// filter's own bits, so the difference does not grow over the 2000 samples.
void expectSameValue (float got, float expected, int n, int k)
{
    if (! std::isfinite (expected))
        ASSERT_FALSE (std::isfinite (got)) << "sample " << n << ", sub-sample " << k;
    else
        ASSERT_NEAR (got, expected, 2.0e-6f) << "sample " << n << ", sub-sample " << k;
}

void expectSamePair (StereoPair got, StereoPair expected, int n, int k)
{
    expectSameValue (got.left(), expected.left(), n, k);
    expectSameValue (got.right(), expected.right(), n, k);
}

// A loud, busy signal with silence, signed zeros and, last, non-finite values in it.
StereoPair inputAt (int n)
{
    if (n % 97 < 5)
        return { n % 2 == 0 ? 0.0f : -0.0f, -0.0f };
    if (n == 1500)
        return { std::numeric_limits<float>::infinity(), 1.0f };
    if (n == 1700)
        return { 0.5f, std::numeric_limits<float>::quiet_NaN() };
    return { 3.0f * std::sin (0.05f * (float) n) + 0.5f * std::sin (1.3f * (float) n),
             2.0f * std::sin (0.031f * (float) n + 1.0f) - 0.7f * std::sin (2.1f * (float) n) };
}

// Runs the interpolator's and the decimator's steps (as the caller takes them: on pairs or
// packed) against the oversampling filter over 2000 samples.
template <typename Up, typename Down>
void expectTheOversamplingFilter (Up&& upStep, Down&& downStep)
{
    OversamplingFilterPair upFilter, downFilter;

    for (int n = 0; n < 2000; ++n)
    {
        const auto x = inputAt (n);
        StereoPair frame[4];
        upStep (x, frame);

        const StereoPair expected[4] = { upFilter.processSample (x), upFilter.processSample ({}),
                                         upFilter.processSample ({}), upFilter.processSample ({}) };
        for (int k = 0; k < 4; ++k)
            expectSamePair (frame[k], expected[k], n, k);

        // The decimator takes its own shaped-looking frame, so that its input differs from the
        // interpolator's output (a clip keeps the values finite once the non-finite inputs pass).
        for (auto& v : frame)
            v = stereo::min (StereoPair::both (1.0f), stereo::max (StereoPair::both (-1.0f), v * 1.7f));

        const auto y = downStep (frame);
        for (int k = 0; k < 3; ++k)
            downFilter.processSample (frame[k]);
        expectSamePair (y, downFilter.processSample (frame[3]), n, 4);
    }
}
} // namespace

TEST (FrameOversampler, InterpolatorAndDecimatorMatchTheOversamplingFilter)
{
    FrameInterpolator up;
    FrameDecimator down;
    expectTheOversamplingFilter ([&up] (StereoPair x, StereoPair (&frame)[4]) { up.process (x, frame); },
                                 [&down] (const StereoPair (&frame)[4]) { return down.process (frame); });
}

#if ZOLT_HAS_FRAME_VECTOR
// The packed frames of the AVX builds: the same filter, the same tolerance.
TEST (FrameOversampler, PackedFramesMatchTheOversamplingFilter)
{
    FrameInterpolator up;
    FrameDecimator down;
    expectTheOversamplingFilter ([&up] (StereoPair x, StereoPair (&frame)[4]) { framevector::unpack (up.processPacked (x), frame); },
                                 [&down] (const StereoPair (&frame)[4]) { return down.processPacked (framevector::pack (frame)); });
}
#endif

TEST (FrameOversampler, ResetStartsAfresh)
{
    FrameInterpolator up;
    FrameDecimator down;
    StereoPair frame[4];
    for (int n = 0; n < 50; ++n)
    {
        up.process (inputAt (n + 10), frame);
        down.process (frame);
    }

    up.reset();
    down.reset();
    FrameInterpolator freshUp;
    FrameDecimator freshDown;
    StereoPair freshFrame[4];
    for (int n = 0; n < 20; ++n)
    {
        up.process (inputAt (n + 10), frame);
        freshUp.process (inputAt (n + 10), freshFrame);
        for (int k = 0; k < 4; ++k)
            expectSamePair (frame[k], freshFrame[k], n, k);
        expectSamePair (down.process (frame), freshDown.process (freshFrame), n, 4);
    }
}
