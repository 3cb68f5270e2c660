// The per-sample loop's AVX builds (AVX2 and fused multiply-adds, and AVX-512 besides) against the baseline
// build, through processBlock, on the same settings and signal.
#include <gtest/gtest.h>

#include "ProcessorHarness.h"

namespace
{
// Two tones, a swell and a little noise, loud enough that every curve distorts.
juce::AudioBuffer<float> testSignal (double rate, int numSamples)
{
    juce::Random random (11);
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = i / rate;
        const auto swell = 0.6 + 0.4 * std::sin (juce::MathConstants<double>::twoPi * 2.0 * t);
        for (int c = 0; c < 2; ++c)
        {
            const auto tone = std::sin (juce::MathConstants<double>::twoPi * (c == 0 ? 110.0 : 165.0) * t)
                            + 0.3 * std::sin (juce::MathConstants<double>::twoPi * 2900.0 * t);
            buffer.setSample (c, i, (float) (0.4 * swell * tone) + 0.01f * (2.0f * random.nextFloat() - 1.0f));
        }
    }
    return buffer;
}

struct BuildCase
{
    int distortion, drive, tone, eq;
    float feedback;
};

juce::AudioBuffer<float> render (const BuildCase& settings, instructionset::Build build)
{
    test::Harness host (48000.0, 512);
    host.processor.setSampleLoopBuild (build);
    host.set ("distortionMode", (float) settings.distortion);
    host.set ("driveMode", (float) settings.drive);
    host.set ("toneMode", (float) settings.tone);
    host.set ("eqMode", (float) settings.eq);
    host.set ("eqLow", 70.0f);
    host.set ("eqHigh", 30.0f);
    host.set ("drive", 100.0f);
    host.set ("character", 50.0f);
    host.set ("feedback", settings.feedback);
    host.set ("outputMode", 3.0f);
    host.set ("modEnvDrive", -60.0f);
    host.set ("modLfoDrive", 40.0f);
    host.set ("modEnvTone", 40.0f);
    host.run (0.1);

    auto buffer = testSignal (48000.0, 24000);
    host.process (buffer);
    return buffer;
}
} // namespace

// Tolerance: a wider build may round a product and a sum once instead of twice, a relative
// difference of one rounding (6e-8) per step. The filters carry such a difference on without
// growing it; the resonant peaks of "Metal" at four times the rate lift it most (5e-5 of the
// signal seen here). 1e-4 of the signal (-80 dB) holds every mode with room to spare, and a single
// sample may stray by at most 1e-3 of full scale, except where a quantiser ("Crush",
// "Delta Crush") turns a value lying on a step into the next step.
namespace
{
void expectMatchesTheBaseline (instructionset::Build build)
{
    for (int mode = 0; mode < 15; ++mode)
    {
        const BuildCase settings { mode, mode % 8, mode % 6, mode % 4, mode % 3 == 0 ? 40.0f : 0.0f };
        SCOPED_TRACE (testing::Message() << "build " << (int) build << " distortion " << mode << " drive " << settings.drive
                                         << " tone " << settings.tone << " eq " << settings.eq << " feedback " << settings.feedback);
        const auto baseline = render (settings, instructionset::Build::baseline);
        const auto wide = render (settings, build);
        ASSERT_TRUE (test::allFinite (wide));

        double differenceSquares = 0.0, squares = 0.0;
        float largest = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < baseline.getNumSamples(); ++i)
            {
                const auto a = baseline.getSample (c, i), b = wide.getSample (c, i);
                differenceSquares += (double) (a - b) * (a - b);
                squares += (double) a * a;
                largest = juce::jmax (largest, std::abs (a - b));
            }
        EXPECT_GT (squares, 1.0);
        EXPECT_LT (std::sqrt (differenceSquares / squares), 1.0e-4);
        if (mode != 9 && mode != 10)
        {
            EXPECT_LT (largest, 1.0e-3f);
        }
    }
}
} // namespace

TEST (InstructionSetBuilds, Avx2MatchesTheBaseline)
{
    if (! instructionset::available (instructionset::Build::avx2))
        GTEST_SKIP() << "this processor has no AVX2 and FMA";
    expectMatchesTheBaseline (instructionset::Build::avx2);
}

TEST (InstructionSetBuilds, Avx512MatchesTheBaseline)
{
    if (! instructionset::available (instructionset::Build::avx512))
        GTEST_SKIP() << "this processor has no AVX-512";
    expectMatchesTheBaseline (instructionset::Build::avx512);
}
