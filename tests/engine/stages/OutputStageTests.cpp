#include <cstring>

#include "StageRig.h"
#include "engine/dsp/ChannelFilterSteps.h"

using stagetest::StageRig;

namespace
{
// The output stage with the cleanup at rest, fed a pair; returns the result.
struct OutputRig : StageRig
{
    OutputRig()
    {
        p.effectOn = true;
        p.outputLevel = 1.0f;
        p.mixSquared = 1.0f;
        p.cleanupMudFrequency = 300.0f;
        p.cleanupShrillFrequency = 11000.0f;
        p.updateCleanupFilters();
    }

    std::pair<float, float> run (float l, float r, float dryL = 0.0f, float dryR = 0.0f)
    {
        p.processOutputStage (l, r, dryL, dryR);
        return { l, r };
    }
};
} // namespace

TEST (OutputStage, MixAndPhase)
{
    const auto signal = test::sine (48000.0, 1000.0, 2000, 0.5f, 1);
    OutputRig full, inverted, half, dryOnly;
    inverted.p.phaseInverted = true;
    half.p.mixSquared = 0.25f;
    dryOnly.p.mixSquared = 0.0f;
    dryOnly.p.phaseInverted = true;
    dryOnly.p.outputLevel = 0.5f;

    for (int i = 0; i < signal.getNumSamples(); ++i)
    {
        const auto wet = signal.getSample (0, i);
        const auto dry = 0.3f;
        const auto [fl, fr] = full.run (wet, wet, dry, dry);
        EXPECT_EQ (inverted.run (wet, wet, dry, dry).first, -fl);              // the inverted wet signal
        EXPECT_NEAR (half.run (wet, wet, dry, dry).first, 0.75f * dry + 0.25f * fl, 1.0e-6f);
        EXPECT_FLOAT_EQ (dryOnly.run (wet, wet, dry, -dry).second, -0.5f * dry); // dry times the level
    }
}

TEST (OutputStage, ClipModesOnDcAndPeaks)
{
    for (const auto& [mode, settle] : { std::pair { 1, 0.98f }, std::pair { 2, 1.0f } })
    {
        OutputRig rig;
        rig.p.currentOutputMode = mode;
        float y = 0.0f;
        for (int i = 0; i < 50; ++i)
        {
            y = rig.run (2.0f, -2.0f).first;
            EXPECT_LE (std::abs (y), settle + 1.0e-6f);
        }
        EXPECT_NEAR (y, settle, 1.0e-5f);
        EXPECT_NEAR (rig.run (2.0f, -2.0f).second, -settle, 1.0e-5f);
    }
}

TEST (OutputStage, LimiterOnDcAndOnALonePeak)
{
    const auto rate = 48000.0;
    StageRig rig (rate);
    juce::AudioBuffer<float> dc (2, 512);
    dc.clear();
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (dc.getWritePointer (c), 2.0f, 512);
    rig.p.runLimiterPass (dc, 512);
    for (int i = 0; i < 512; ++i)
        EXPECT_FLOAT_EQ (dc.getSample (0, i), 0.98f); // held at 2, halved to 1, clamped

    // A lone 2.0 at index 100 on a steady 0.5: that sample is halved (and clamped); going back
    // from it the divisor falls by max (1/192, 2/101) per sample, so the reduction starts about
    // 50 samples before the peak.
    StageRig fresh (rate);
    juce::AudioBuffer<float> peak (2, 512);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (peak.getWritePointer (c), 0.5f, 512);
    peak.setSample (0, 100, 2.0f);
    fresh.p.runLimiterPass (peak, 512);
    const auto step = juce::jmax (1.0f / 192.0f, 2.0f / 101.0f);
    EXPECT_FLOAT_EQ (peak.getSample (0, 100), 0.98f);
    for (const auto back : { 10, 30, 50 })
        EXPECT_NEAR (peak.getSample (1, 100 - back), 0.5f / (2.0f - (float) back * step), 1.0e-5f);
    EXPECT_FLOAT_EQ (peak.getSample (1, 100 - 52), 0.5f);
    EXPECT_FLOAT_EQ (peak.getSample (0, 0), 0.5f);

    // A signal that never exceeds 0.98 comes out unchanged.
    StageRig quiet (rate);
    auto sine = test::sine (rate, 440.0, 512, 0.9f);
    const auto original = sine;
    quiet.p.runLimiterPass (sine, 512);
    for (int i = 0; i < 512; ++i)
        EXPECT_EQ (sine.getSample (0, i), original.getSample (0, i));
}

TEST (OutputStage, LimiterTakesAnyBlockLengthWithoutAllocating)
{
    test::Harness host (48000.0, 64);
    auto& p = host.processor;
    const auto capacity = p.limiterGainBuffer.size();
    for (const auto length : { 0, 1, 63, 64, 65, 1000 })
    {
        juce::AudioBuffer<float> block (2, juce::jmax (1, length));
        block.clear();
        if (length > 0)
            block.setSample (0, length - 1, 3.0f);
        {
            test::AllocationScope scope;
            p.runLimiterPass (block, length);
            EXPECT_EQ (scope.count(), 0) << length;
        }
        EXPECT_EQ (p.limiterGainBuffer.size(), capacity);
        for (int i = 0; i < length; ++i)
            EXPECT_LE (std::abs (block.getSample (0, i)), 0.98f);
    }
    host.prepareToPlay(); // a new preparation with a shorter block keeps the longer buffer
    p.prepareToPlay (48000.0, 32);
    EXPECT_EQ (p.limiterGainBuffer.size(), capacity);
}

TEST (OutputStage, CleanupCorners)
{
    const auto rate = 48000.0;
    OutputRig rig;
    auto& p = rig.p;

    p.cleanupMudAmount = 0.0f;
    p.cleanupShrillAmount = 0.0f;
    p.updateCleanupFilters();
    EXPECT_NEAR (p.mudHighpass.coefficient.left(), stagetest::onePoleFor (20.0, rate), 1.0e-7f);
    EXPECT_NEAR (p.shrillLowpass.coefficient.right(), stagetest::onePoleFor (18000.0, rate), 1.0e-5f);
    EXPECT_FLOAT_EQ (p.mudPeak.wet.left(), 0.0f);
    EXPECT_FLOAT_EQ (p.shrillPeak.wet.right(), 0.0f);

    p.cleanupMudAmount = 1.0f;
    p.cleanupMudFrequency = 600.0f;
    p.cleanupShrillAmount = 1.0f;
    p.cleanupShrillFrequency = 6000.0f;
    p.updateCleanupFilters();
    EXPECT_NEAR (p.mudHighpass.coefficient.right(), stagetest::onePoleFor (218.0, rate), 1.0e-6f);
    EXPECT_NEAR (p.shrillLowpass.coefficient.left(), stagetest::onePoleFor (18000.0 - 12000.0 * 0.667, rate), 1.0e-5f);
    EXPECT_NEAR (p.mudPeak.wet.right(), juce::Decibels::decibelsToGain (-6.0f) - 1.0f, 1.0e-5f);
    EXPECT_NEAR (p.shrillPeak.wet.left(), juce::Decibels::decibelsToGain (-9.0f) - 1.0f, 1.0e-5f);
}

namespace
{
std::uint32_t bitsOf (float x)
{
    std::uint32_t b;
    std::memcpy (&b, &x, sizeof (b));
    return b;
}

// The DC blocker and the output stage written the plain way, one channel at a time with scalar
// filters set up from the pairs' designs and stepped by the scalar kernels (the soft clip with
// pow), as the stage was before it ran on pairs.
struct PlainOutput
{
    explicit PlainOutput (const SkervanAudioProcessor& p)
    {
        for (int c = 0; c < 2; ++c)
        {
            dcBlocker[c] = p.outputDcBlocker.design;
            mudPeak[c] = p.mudPeak.design;
            shrillPeak[c] = p.shrillPeak.design;
            shrillLowpass[c] = p.shrillLowpass.design;
            mudHighpass[c] = p.mudHighpass.design;
            for (auto* f : { &dcBlocker[c], &shrillLowpass[c], &mudHighpass[c] })
                f->reset();
            mudPeak[c].reset();
            shrillPeak[c].reset();
        }
    }

    // From the DC blocker's output on.
    void run (const SkervanAudioProcessor& p, float& left, float& right, float dryLeft, float dryRight)
    {
        float* const io[2] = { &left, &right };
        if (p.midSideOn && p.stereoInput)
        {
            const auto mid = left, side = right;
            left = mid + side;
            right = mid - side;
        }

        const float dry[2] = { dryLeft, dryRight };
        for (int c = 0; c < 2; ++c)
        {
            auto x = channelstep::biquad (mudPeak[c], *io[c]);
            x = channelstep::biquad (shrillPeak[c], x);
            shrillLowpass[c].processSample (x);
            x = mudHighpass[c].processSample (shrillLowpass[c].lowpassOut);
            const auto wet = x * p.mixSquared;
            const auto dryPart = dry[c] * (1.0f - p.mixSquared);
            *io[c] = (p.phaseInverted ? dryPart - wet : dryPart + wet) * p.outputLevel;

            if (p.currentOutputMode == 1 || p.currentOutputMode == 2)
            {
                const auto in = *io[c];
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                {
                    const auto u = in + (previous[c] - in) * (float) (3 - k) / 4.0f;
                    const auto v = p.currentOutputMode == 1 ? juce::jlimit (-0.98f, 0.98f, u) : polynomialClip (0.8f * u, 5.0f) / 0.8f;
                    sum += v + (memory[c][k] - v) * (float) k / 4.0f;
                    memory[c][k] = v;
                }
                *io[c] = sum * 0.25f;
                previous[c] = in;
            }
        }
    }

    // The cleanup's new set-ups from the processor, the filters' memory kept.
    void takeCleanupDesigns (const SkervanAudioProcessor& p)
    {
        for (int c = 0; c < 2; ++c)
        {
            shrillLowpass[c].coefficient = p.shrillLowpass.design.coefficient;
            mudHighpass[c].coefficient = p.mudHighpass.design.coefficient;
        }
        for (int c = 0; c < 2; ++c)
            for (auto [plain, pair] : { std::pair { &mudPeak[c], &p.mudPeak }, std::pair { &shrillPeak[c], &p.shrillPeak } })
            {
                auto design = pair->design;
                design.x1 = plain->x1;
                design.x2 = plain->x2;
                design.y1 = plain->y1;
                design.y2 = plain->y2;
                *plain = design;
            }
    }

    OnePoleFilter dcBlocker[2], shrillLowpass[2], mudHighpass[2];
    Biquad mudPeak[2], shrillPeak[2];
    float previous[2] {};
    float memory[2][4] {};
};
} // namespace

// The pairs round each lane as the scalar steps do, so the filters fed the same input keep the
// same memory, bit for bit. The one-pole filters' outputs are weighted sums of the input and the memory, a rounding or two
// from the steps' (so within 1e-6 of the input's level); the soft clip's fifth power is
// formed by multiplication instead of pow (within 4 roundings of a^5 <= 1, so under 1e-7 after
// the division by 5 and 0.8, and nothing of it is fed back). The plain steps take the per-sample loop's DC
// blocker output from there on: the cleanup peaks' guards, pushed this hard, would carry a
// rounding of their input on and on. The signal is loud enough to take the guards past all three
// pieces of their tanh.
TEST (OutputStage, PairsMatchThePlainSteps)
{
    struct Case
    {
        int outputMode;
        bool midSide, inverted;
        float mix;
        bool flatFirst = false;
        bool flatLater = false; // the peaks go flat half-way (they then step together)
    };
    const Case cases[] = { { 0, false, false, 1.0f }, { 0, true, true, 0.25f }, { 1, false, false, 1.0f },
                           { 1, true, false, 0.5f },  { 2, false, true, 1.0f }, { 2, true, false, 0.81f },
                           { 3, false, false, 1.0f }, { 0, false, false, 1.0f, true }, { 3, true, true, 0.5f, true },
                           { 1, true, false, 0.5f, false, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.outputMode << " mid/side " << c.midSide << " flat first " << c.flatFirst << " flat later " << c.flatLater);
        OutputRig rig;
        auto& p = rig.p;
        const auto setCleanup = [&p] (float mud, float shrill)
        {
            p.cleanupMudAmount = mud;
            p.cleanupShrillAmount = shrill;
            p.cleanupShrillFrequency = 4000.0f;
            p.updateCleanupFilters();
        };
        setCleanup (c.flatFirst ? 0.0f : 0.8f, c.flatFirst ? 0.0f : 0.6f);
        ASSERT_EQ (p.mudPeak.flat && p.shrillPeak.flat, c.flatFirst);
        p.currentOutputMode = c.outputMode;
        p.midSideOn = c.midSide;
        p.stereoInput = true;
        p.phaseInverted = c.inverted;
        p.mixSquared = c.mix;
        p.outputLevel = 1.4f;
        PlainOutput plain (p);

        for (int i = 0; i < 6000; ++i)
        {
            if ((c.flatFirst || c.flatLater) && i == 3000)
            {
                setCleanup (c.flatLater ? 0.0f : 0.8f, c.flatLater ? 0.0f : 0.6f);
                plain.takeCleanupDesigns (p);
            }

            // A swell from quiet to 40 over the run, with a tone near each peak filter and noise.
            const auto t = (float) i;
            const auto level = 40.0f * t / 6000.0f * t / 6000.0f + 0.001f;
            const auto l = level * (std::sin (0.04f * t) + 0.5f * std::sin (0.52f * t) + 0.1f * std::sin (2.9f * t));
            const auto r = level * (std::sin (0.031f * t + 1.0f) - 0.4f * std::sin (0.6f * t));
            const auto dryL = 0.3f * std::sin (0.01f * t), dryR = -0.2f;

            StereoPair io (l, r);
            p.processPostEq (io);
            const auto afterEq = io;
            p.processOutputStage (io, StereoPair (dryL, dryR));
            ASSERT_EQ (bitsOf (p.feedbackMemory[0]), bitsOf (afterEq.left()));
            ASSERT_EQ (bitsOf (p.feedbackMemory[1]), bitsOf (afterEq.right()));

            const float in[2] = { l, r }, blocked[2] = { afterEq.left(), afterEq.right() };
            for (int k = 0; k < 2; ++k)
            {
                const auto expected = plain.dcBlocker[k].processSample (in[k]);
                ASSERT_NEAR (blocked[k], expected, 1.0e-6f * (1.0f + std::abs (expected))) << i;
            }
            ASSERT_EQ (bitsOf (p.outputDcBlocker.state.left()), bitsOf (plain.dcBlocker[0].state)) << i;
            ASSERT_EQ (bitsOf (p.outputDcBlocker.state.right()), bitsOf (plain.dcBlocker[1].state)) << i;

            auto pl = blocked[0], pr = blocked[1];
            plain.run (p, pl, pr, dryL, dryR);
            // A rounding or two of values the size of the input (the high-pass takes most of
            // them away again).
            const auto tolerance = 1.0e-6f * (1.0f + level);
            ASSERT_NEAR (io.left(), pl, tolerance) << i;
            ASSERT_NEAR (io.right(), pr, tolerance) << i;
            // The peaks and the shrill low-pass see the same input as their plain twins (the mud
            // high-pass takes the low-pass's output, a rounding apart). While both peaks are flat
            // they step together in one register.
#if ZOLT_STEREO_PAIR_SSE2
            ASSERT_EQ (p.cleanupPeaksJoint, (c.flatFirst && i < 3000) || (c.flatLater && i >= 3000)) << i;
#endif
            p.splitCleanupPeaks();
            ASSERT_EQ (bitsOf (p.mudPeak.y1.left()), bitsOf (plain.mudPeak[0].y1)) << i;
            ASSERT_EQ (bitsOf (p.shrillPeak.y1.right()), bitsOf (plain.shrillPeak[1].y1)) << i;
            ASSERT_EQ (bitsOf (p.shrillLowpass.state.left()), bitsOf (plain.shrillLowpass[0].state)) << i;
            ASSERT_EQ (bitsOf (p.shrillLowpass.state.right()), bitsOf (plain.shrillLowpass[1].state)) << i;
        }
        EXPECT_EQ (p.limiterActive, c.outputMode == 3);
    }
}

namespace
{
// The limiter pass written the plain way: sample by sample through the detector, the envelope
// and the held peak, in stretches of the gain buffer's size.
struct PlainLimiter
{
    explicit PlainLimiter (const SkervanAudioProcessor& p)
        : detector (p.limiterDetector), envelope (p.limiterEnvelope), rampSlope (p.limiterRampSlope),
          fast (p.limiterFastCoefficient), slow (p.limiterSlowCoefficient), gains (p.limiterGainBuffer.size())
    {
        previous[0] = p.limiterPreviousSample[0];
        previous[1] = p.limiterPreviousSample[1];
        peaks[0] = p.runningPeaks[2];
        peaks[1] = p.runningPeaks[3];
    }

    void run (float* left, float* right, bool readRight, bool writeRight, int n)
    {
        const auto capacity = (int) gains.size();
        for (int offset = 0; offset < n; offset += capacity)
            stretch (left + offset, right + offset, readRight, writeRight, juce::jmin (capacity, n - offset));
    }

    void stretch (float* left, float* right, bool readRight, bool writeRight, int length)
    {
        const auto* rightIn = readRight ? right : left;
        const auto start = envelope;
        for (int j = 0; j < length; ++j)
        {
            const auto l = left[j], r = rightIn[j];
            const auto q = detector.process (l, r, 1.0f);
            if (q > envelope)
            {
                envelope = q;
            }
            else
            {
                const auto crossed = l * previous[0] < 0.0f && r * previous[1] < 0.0f;
                envelope += (q - envelope) * (crossed ? fast : slow);
                previous[0] = l;
                previous[1] = r;
            }
            gains[(size_t) j] = envelope;
        }

        float peak = 0.0f, step = 0.0f;
        for (int j = length - 1; j >= 0; --j)
        {
            auto l = left[j], r = rightIn[j];
            const auto e = gains[(size_t) j];
            if (e >= peak)
            {
                peak = e;
                if (j > 0 && e > gains[(size_t) j - 1])
                    step = juce::jmax (rampSlope, (e - start) / (float) (j + 1));
            }
            if (peak > 1.0f)
            {
                l *= 1.0f / peak;
                r *= 1.0f / peak;
            }
            l = juce::jlimit (-0.98f, 0.98f, l);
            r = juce::jlimit (-0.98f, 0.98f, r);
            peaks[0] = juce::jmax (peaks[0], std::fabs (l));
            peaks[1] = juce::jmax (peaks[1], std::fabs (r));
            left[j] = l;
            if (writeRight)
                right[j] = r;
            peak -= step;
        }
    }

    PeakDetector detector;
    float envelope, rampSlope, fast, slow;
    float previous[2] {}, peaks[2] {};
    std::vector<float> gains;
};
} // namespace

// The limiter's block-wise passes against the plain one, bit for bit: over several blocks of a
// loud signal (lengths that are no multiple of four, one longer than the gain buffer), with the
// right channel read or not, written or not, and with infinities and NaNs in the signal (after
// which the detector's sections hold NaN for good, as the plain detector's do).
TEST (OutputStage, LimiterPassMatchesThePlainPass)
{
    struct Case
    {
        bool stereoIn;
        int outputs;
        float bad;
    };
    const Case cases[] = { { true, 2, 0.0f }, { false, 2, 0.0f }, { true, 1, 0.0f },
                           { true, 2, std::numeric_limits<float>::infinity() },
                           { true, 2, std::numeric_limits<float>::quiet_NaN() },
                           { false, 2, -std::numeric_limits<float>::infinity() } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "stereo in " << c.stereoIn << " outputs " << c.outputs << " bad " << c.bad);
        test::Harness host (48000.0, 64);
        auto& p = host.processor;
        // One output only comes with one input (a stereo input into a mono output is refused);
        // the stereo input the case asks for is set on the processor directly below.
        if (c.outputs == 1)
            p.setPlayConfigDetails (1, 1, 48000.0, 64);
        p.stereoInput = c.stereoIn;
        PlainLimiter plain (p);

        juce::Random random (7);
        int i = 0;
        for (const auto length : { 64, 61, 1, 3, 64, 200, 64, 37, 64, 64 })
        {
            juce::AudioBuffer<float> block (2, length), copy (2, length);
            for (int j = 0; j < length; ++j, ++i)
            {
                // Bursts up to about 3 with quiet stretches between, crossing zero often.
                const auto swell = 3.0f * std::pow (std::sin (0.011f * (float) i), 2.0f);
                block.setSample (0, j, swell * std::sin (0.3f * (float) i) + 0.05f * (random.nextFloat() - 0.5f));
                block.setSample (1, j, swell * std::sin (0.23f * (float) i + 1.0f));
            }
            if (c.bad != 0.0f && i > 400 && i < 500)
                block.setSample (i % 2, length / 2, c.bad);
            copy.makeCopyOf (block);

            p.runLimiterPass (block, length);
            plain.run (copy.getWritePointer (0), copy.getWritePointer (1), c.stereoIn, c.outputs > 1, length);

            for (int ch = 0; ch < 2; ++ch)
                for (int j = 0; j < length; ++j)
                    ASSERT_EQ (bitsOf (block.getSample (ch, j)), bitsOf (copy.getSample (ch, j))) << "channel " << ch << " sample " << j << " of block ending " << i;
            ASSERT_EQ (bitsOf (p.runningPeaks[2]), bitsOf (plain.peaks[0]));
            ASSERT_EQ (bitsOf (p.runningPeaks[3]), bitsOf (plain.peaks[1]));
            ASSERT_EQ (bitsOf (p.limiterEnvelope), bitsOf (plain.envelope));
            ASSERT_EQ (bitsOf (p.limiterDetector.section1State[0]), bitsOf (plain.detector.section1State[0]));
            ASSERT_EQ (bitsOf (p.limiterDetector.section2State[1]), bitsOf (plain.detector.section2State[1]));
        }
        EXPECT_GT (plain.peaks[0], 0.9f); // the signal did reach the limit
    }
}
