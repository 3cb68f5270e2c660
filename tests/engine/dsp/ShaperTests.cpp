/*
 * Pins the DSP building blocks to fixed numbers. It checks sampled entries and shape rules of the
 * lookup tables, and the scalar helpers on ordinary, edge and NaN inputs. It also feeds two
 * stateful processors one sample at a time. Each test builds its own Waveshaper or PeakDetector,
 * so no state crosses tests. The Waveshaper tests call setSampleRate, then setup, then
 * processSample, and the first one shows that processSample returns its input unchanged before any
 * setup.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/dsp/LookupTables.h"
#include "engine/dsp/MathHelpers.h"
#include "engine/dsp/PeakDetector.h"
#include "engine/dsp/Waveshaper.h"

TEST (LookupTables, ShaperCurveValues)
{
    struct Case
    {
        int index;
        float value;
    };
    // Index 1000 is read, so the table holds at least 1001 entries. Entries 999 and 1000 carry the
    // same value, so the curve ends flat.
    for (const auto c : { Case { 0, 0.0f }, Case { 1, 0.0074365f }, Case { 100, 0.3698658f }, Case { 200, 0.4422559f },
                          Case { 500, 0.4618980f }, Case { 800, 0.4621147f }, Case { 999, 0.4621170f },
                          Case { 1000, 0.4621170f } })
        EXPECT_NEAR (shaperCurve[(size_t) c.index], c.value, 2.0e-7f) << c.index;
}

TEST (LookupTables, TubeCurveAnchorsAndShape)
{
    struct Case
    {
        int index;
        float value;
    };
    // The anchors show the shape: a flat 1.0201304 up to index 162, a zero crossing at 302, and
    // equal values at 3666 and 3667. So the table holds at least 3668 entries.
    const Case anchors[] = { { 0, 1.0201304f },   { 162, 1.0201304f },  { 200, 1.019936f },   { 220, 1.017792f },
                             { 240, 0.9949416f }, { 250, 0.9497316f },  { 260, 0.8580046f },  { 270, 0.7137862f },
                             { 280, 0.5245155f }, { 290, 0.3010068f },  { 302, 0.0f },        { 308, -0.1606672f },
                             { 320, -0.4973738f }, { 340, -1.091293f }, { 360, -1.710747f },  { 380, -2.342577f },
                             { 390, -2.588243f }, { 400, -2.666422f },  { 450, -2.799383f },  { 500, -2.880428f },
                             { 700, -3.136758f }, { 1000, -3.468274f }, { 1500, -3.930473f }, { 2000, -4.244040f },
                             { 2500, -4.424515f }, { 3000, -4.529640f }, { 3500, -4.596190f }, { 3666, -4.613070f },
                             { 3667, -4.613070f } };
    for (const auto c : anchors)
        EXPECT_NEAR (tubeTransferCurve[(size_t) c.index], c.value, 1.0e-6f) << c.index;

    // Exact equality: the plateau is stored as one identical float, not merely a close one.
    for (int i = 0; i <= 162; ++i)
        ASSERT_EQ (tubeTransferCurve[(size_t) i], 1.0201304f) << i;

    // Monotone: the output never rises as the input falls.
    for (int i = 1; i < tubeTransferCurveSize; ++i)
        ASSERT_LE (tubeTransferCurve[(size_t) i], tubeTransferCurve[(size_t) i - 1]) << i;

    // This is a central difference over indices 301 and 303, around the zero at 302. Two index
    // steps are taken as 2/38.23 input units.
    const auto slopeAtZero = (tubeTransferCurve[301] - tubeTransferCurve[303]) / (2.0f / 38.23f);
    EXPECT_NEAR (slopeAtZero, 1.0045f, 0.005f);
}

TEST (LookupTables, CircleAndConsole)
{
    // Index 64 is a quarter turn: cos is exactly 0 and sin exactly 1. The check at 32 allows only
    // a few ulps around 0.70711, which is farther than that from the exact sine of an eighth turn.
    EXPECT_EQ (unitCircleCos[0], 1.0f);
    EXPECT_EQ (unitCircleSin[64], 1.0f);
    EXPECT_EQ (unitCircleCos[64], 0.0f);
    EXPECT_FLOAT_EQ (unitCircleSin[32], 0.70711f);
    EXPECT_EQ (consoleCurve[12], 0.0f);
    EXPECT_EQ (consoleCurve[13], 0.5f);
}

TEST (MathHelpers, PolynomialClip)
{
    struct Case
    {
        float x, power, expected;
    };
    // The expected values fit x - sign(x)·|x|^p/p inside ±1 and ±(p-1)/p beyond it. For example,
    // x=0.5, p=2 gives 0.5 - 0.125 = 0.375, and x=3, p=3 gives 2/3. Power 1 gives the same 0.375
    // as power 2.
    for (const auto c : { Case { 1.0f, 5.0f, 0.8f }, Case { -1.0f, 5.0f, -0.8f }, Case { 0.5f, 1.0f, 0.375f },
                          Case { 0.5f, 2.0f, 0.375f }, Case { 3.0f, 3.0f, 2.0f / 3.0f }, Case { -9.0f, 7.0f, -6.0f / 7.0f },
                          Case { 0.0f, 3.0f, 0.0f } })
        EXPECT_FLOAT_EQ (polynomialClip (c.x, c.power), c.expected) << c.x << " " << c.power;

    // The stereo overload clips both channels in place with the same rule: 2 goes to 1 - 1/2 =
    // 0.5, and -0.5 goes to -0.5 + 0.125.
    float l = 2.0f, r = -0.5f;
    polynomialClip (l, r, 2.0f);
    EXPECT_FLOAT_EQ (l, 0.5f);
    EXPECT_FLOAT_EQ (r, -0.375f);
}

TEST (MathHelpers, SmallFunctions)
{
    EXPECT_NEAR (midiNoteToHz (69.0f), 440.0f, 0.01f);
    // An input of 0.6 gives exactly 1. At 0.01 the result is only required to be within 2e-3 of
    // the exponential form.
    EXPECT_FLOAT_EQ (onePoleCoefficient (0.6f), 1.0f);
    EXPECT_NEAR (onePoleCoefficient (0.01f), 1.0f - std::exp (-2.0f * dspPi * 0.01f), 2.0e-3f);
    EXPECT_FLOAT_EQ (smoothingCoefficient (1.0f), 0.5f);
    // An input of 0 gives the same coefficient as 0.02.
    EXPECT_FLOAT_EQ (smoothingCoefficient (0.0f), smoothingCoefficient (0.02f));
    // The three cases put the wrapped phase in (-0.5, 0.5]: -0.5 maps to +0.5, not to itself.
    EXPECT_FLOAT_EQ (wrapPhase (0.75f), -0.25f);
    EXPECT_FLOAT_EQ (wrapPhase (-0.5f), 0.5f);
    EXPECT_FLOAT_EQ (wrapPhase (1.25f), 0.25f);
    EXPECT_EQ (tanhBlend (0.0f, true), 0.0f);
    EXPECT_EQ (tanhBlend (0.0f, false), 0.0f);
    EXPECT_NEAR (tanhBlend (50.0f, true), 1.0f, 1.0e-4f);
    EXPECT_NEAR (tanhBlend (-50.0f, false), -1.0f, 0.01f);
    // Both soft-clip results fit x / (1 + |x|): 1/2 = 0.5, and -3/4 = -0.75.
    EXPECT_FLOAT_EQ (softClip (1.0f), 0.5f);
    float a = -3.0f;
    softClipInPlace (a);
    EXPECT_FLOAT_EQ (a, -0.75f);
    // A NaN clamps to the lower bound, and a NaN index to 0. A huge index goes to size minus one,
    // 9.
    EXPECT_EQ (safeClamp (std::nanf (""), 0.0f, 1.0f), 0.0f);
    EXPECT_EQ (safeIndex (std::nanf (""), 10), 0);
    EXPECT_EQ (safeIndex (1.0e30f, 10), 9);
}

TEST (Waveshaper, SmallSignalsSeeALowPassAndLargeOnesAreCompressed)
{
    Waveshaper shaper;
    shaper.setSampleRate (48000.0f);
    EXPECT_EQ (shaper.processSample (0.7f, 0.0f), 0.7f); // passes until set up
    shaper.setup (1.0f, 0.0f, 20000.0f);

    float y = 0.0f;
    for (int n = 0; n < 2000; ++n)
        y = shaper.processSample (0.001f, 0.0f);
    // With gain 1, offset 0 and a 20 kHz corner, 2000 samples of a constant 0.001 settle on the
    // input itself.
    EXPECT_NEAR (y, 0.001f, 1.0e-5f);

    for (auto blend : { 0.0f, 0.5f, 1.0f })
    {
        shaper.setup (2.0f, 0.5f, 5000.0f);
        for (int n = 0; n < 2000; ++n)
            y = shaper.processSample (100.0f, blend);
        EXPECT_TRUE (std::isfinite (y));
        // The bound is the first setup argument, 2, times 1/1.5, plus 1e-3 of slack. It must hold
        // for an input of 100 at every blend.
        EXPECT_LT (y, 2.0f * 1.0f / 1.5f + 1.0e-3f) << blend;
    }
}

TEST (Waveshaper, ConstantInputSettlesOnTheFixedPoint)
{
    Waveshaper shaper;
    shaper.setSampleRate (48000.0f);
    shaper.setup (1.5f, -0.3f, 3000.0f);
    const float c = -0.8f;
    float y = 0.0f;
    for (int n = 0; n < 20000; ++n)
        y = shaper.processSample (c, 0.0f);

    // v = c / g * k + (1 - k) * tanh (v s) / s, output g * tanh (v s) / s
    const auto k = shaper.coefficient, s = shaper.negativeSlope;
    // The model's fixed point is iterated from v = 0, as many times as the shaper ran, using the
    // shaper's own coefficient, slope and inverse gain.
    float v = 0.0f;
    for (int n = 0; n < 20000; ++n)
        v = c * shaper.inverseOutputGain * k + (1.0f - k) * std::tanh (v * s) / s;
    EXPECT_NEAR (y, 1.5f * std::tanh (v * s) / s, 1.0e-5f);
}

TEST (PeakDetector, SeesTheCurrentAndThePreviousScaledPair)
{
    PeakDetector fresh;
    // A fresh detector on zeros returns a floor of 1e-10, never 0.
    EXPECT_FLOAT_EQ (fresh.process (0.0f, 0.0f, 1.0f), 1.0e-10f);

    PeakDetector d;
    // The result is the largest of the current pair's magnitudes and the stored pair times its
    // stored gain. The second call gives max(0.1, 0.5·2) = 1. A zero gain keeps the stored pair
    // and gain, so the third call gives max(0.3, 0.1·2) and the fourth still sees 0.1·2 = 0.2.
    EXPECT_FLOAT_EQ (d.process (0.5f, -0.25f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ (d.process (0.1f, 0.0f, 2.0f), 1.0f); // |previous left x previous gain|
    EXPECT_FLOAT_EQ (d.process (0.0f, 0.3f, 0.0f), 0.3f); // no gain: sections untouched
    EXPECT_FLOAT_EQ (d.process (0.0f, 0.0f, 1.0f), 0.2f);
}
