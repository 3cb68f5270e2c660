// The whole chain through processBlock, as a host drives it.
#include "StageRig.h"

namespace
{
void setModes (test::Harness& host, int drive, int distortion, int tone)
{
    host.set ("driveMode", (float) drive);
    host.set ("distortionMode", (float) distortion);
    host.set ("toneMode", (float) tone);
}

float largestMagnitude (const juce::AudioBuffer<float>& buffer, int start = 0)
{
    float largest = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = start; i < buffer.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (buffer.getSample (c, i)));
    return largest;
}
} // namespace

TEST (Chain, TransparentSettingsPassASine)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        test::Harness host (rate, 512);
        setModes (host, 0, 9, 2);
        host.set ("drive", 0.0f);
        host.set ("character", 100.0f);
        host.set ("tone", 50.0f);
        host.set ("eqMode", 0.0f);
        host.set ("eqLow", 50.0f);
        host.set ("eqHigh", 50.0f);
        host.set ("mix", 100.0f);
        host.set ("outputMode", 0.0f);
        host.set ("feedback", 0.0f);
        host.processor.reset();

        auto buffer = test::sine (rate, 1000.0, (int) rate, 0.5f);
        host.process (buffer);
        std::vector<float> tail;
        for (int i = (int) rate / 2; i < buffer.getNumSamples(); ++i)
            tail.push_back (buffer.getSample (0, i));
        const auto level = stagetest::toneLevel (tail, 1000.0, rate);
        EXPECT_NEAR (juce::Decibels::gainToDecibels (level / 0.5), 0.0, 0.02);
    }
}

// Every drive x distortion x tone mode at four rates, each with its own corner of the extreme
// settings, on silence, a full-scale sine, noise and an impulse: the output stays finite, and in
// the clip and limit modes within 1.
TEST (Chain, StabilitySweep)
{
    const float signalLength = 256;
    for (const auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        test::Harness host (rate, 256);
        host.set ("inputGain", 12.0f);
        juce::Random random (1);
        int combination = 0;

        for (int drive = 0; drive < 8; ++drive)
            for (int distortion = 0; distortion < 15; ++distortion)
                for (int tone = 0; tone < 6; ++tone, ++combination)
                {
                    SCOPED_TRACE (testing::Message() << rate << " Hz, modes " << drive << " " << distortion << " " << tone);
                    const auto k = combination * 7 + distortion; // walks the corners independently of the modes
                    const auto outputMode = k % 4;
                    setModes (host, drive, distortion, tone);
                    host.set ("drive", (k & 1) ? 100.0f : 0.0f);
                    host.set ("character", (k & 2) ? 100.0f : 0.0f);
                    host.set ("tone", (k & 4) ? 100.0f : 0.0f);
                    host.set ("feedback", (k & 8) ? 100.0f : -100.0f);
                    host.set ("eqMode", (float) ((k >> 4) % 4));
                    host.set ("eqLow", (k & 32) ? 100.0f : 0.0f);
                    host.set ("eqHigh", (k & 64) ? 0.0f : 100.0f);
                    host.set ("outputMode", (float) outputMode);
                    host.processor.reset();

                    juce::AudioBuffer<float> buffer (2, 4 * (int) signalLength);
                    buffer.clear();
                    for (int i = 0; i < (int) signalLength; ++i)
                        for (int c = 0; c < 2; ++c)
                        {
                            buffer.setSample (c, (int) signalLength + i, (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / rate));
                            buffer.setSample (c, 2 * (int) signalLength + i, random.nextFloat() * 2.0f - 1.0f);
                        }
                    buffer.setSample (0, 3 * (int) signalLength, 1.0f);
                    buffer.setSample (1, 3 * (int) signalLength, 1.0f);

                    host.process (buffer);
                    ASSERT_TRUE (test::allFinite (buffer));
                    if (outputMode != 0)
                        ASSERT_LE (largestMagnitude (buffer), 1.0f);
                }
    }
}

// With feedback 0 every mode falls silent (below 1e-5) within 2 s after the input stops. The one
// exception is by design: "Delta Crush" never holds its counter, so on silence it toggles by one
// count at half its clock, and its notch at that frequency leaves only a faint idle tone; that
// rest must stay below -40 dB.
TEST (Chain, DecaysToSilence)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int distortion = 0; distortion < 15; ++distortion)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, distortion " << distortion);
            test::Harness host (rate, 1024);
            setModes (host, distortion % 8, distortion, distortion % 6);
            host.set ("inputGain", 12.0f);
            host.set ("drive", 100.0f);
            host.set ("character", 50.0f);
            host.set ("feedback", 0.0f);
            host.processor.reset();

            juce::Random random (3);
            juce::AudioBuffer<float> buffer (2, (int) (2.2 * rate));
            buffer.clear();
            for (int i = 0; i < (int) (0.2 * rate); ++i)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
            host.process (buffer);
            EXPECT_LT (largestMagnitude (buffer, buffer.getNumSamples() - 1024), distortion == 10 ? 0.01f : 1.0e-5f);
        }
}
