/*
 * These tests measure the filters' steady-state gain with `magnitudeAt` and check coefficients,
 * damping, readiness and guards against expected values. `magnitudeAt` feeds a sine through any
 * per-sample callable, discards 8192 settling samples, and correlates a whole number of cycles
 * against a complex exponential. It covers `OnePoleFilter`, the low-pass and shelf forms of
 * `SvfFilter`, each `Biquad` setter, and `OversamplingFilter`'s pass- and stop-band. Some filters
 * are kept across several measurements, because the settling run hides their earlier state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "engine/dsp/Biquad.h"
#include "engine/dsp/OnePoleFilter.h"
#include "engine/dsp/OversamplingFilter.h"
#include "engine/dsp/SvfFilter.h"

namespace
{
// Steady-state magnitude of a per-sample process at a frequency, by correlating a long sine run.
// The default level is low so that the biquad's tanh guard stays linear.
template <typename Process>
double magnitudeAt (Process&& process, double frequency, double rate, double amplitude = 0.01)
{
    // A whole number of cycles, so the correlation leaves no leakage behind.
    const int settle = 8192;
    // Cycles are rounded up to cover at least 16384 samples. For example, 1000 Hz at 48 kHz gives
    // 341.3, rounded to 342 cycles, which is 16416 samples.
    const auto cycles = std::ceil (16384.0 * frequency / rate);
    const auto measure = (int) std::round (cycles * rate / frequency);
    std::complex<double> acc {};
    for (int n = 0; n < settle + measure; ++n)
    {
        const auto phase = 2.0 * M_PI * frequency * n / rate;
        const auto y = (double) process ((float) (amplitude * std::sin (phase)));
        if (n >= settle)
            acc += y * std::exp (std::complex<double> (0.0, -phase));
    }
    // Correlating a real sine with a complex exponential recovers half its amplitude, hence the
    // factor 2. Dividing by `measure` and by `amplitude` leaves the gain.
    return 2.0 * std::abs (acc) / measure / amplitude;
}
} // namespace

TEST (OnePoleFilter, DefaultsTo500HzAt48k)
{
    OnePoleFilter fresh, set;
    set.setCutoff (500.0f, 48000.0f);
    // A default-constructed filter has the coefficient for 500 Hz at 48 kHz.
    EXPECT_FLOAT_EQ (fresh.coefficient, set.coefficient);
    EXPECT_TRUE (fresh.enabled);

    // Low-pass is -3 dB at the cut-off; high-pass + low-pass give back the input.
    const auto lp = magnitudeAt ([&] (float x) { set.processSample (x); return set.lowpassOut; }, 500.0, 48000.0);
    EXPECT_NEAR (lp, std::sqrt (0.5), 0.01);
    set.processSample (0.3f);
    // The two outputs are complementary, so they add back to the input sample exactly.
    EXPECT_FLOAT_EQ (set.lowpassOut + set.highpassOut, 0.3f);
}

TEST (OnePoleFilter, CutoffAboveWarpLimitIsCapped)
{
    OnePoleFilter a, b;
    // 0.4802 × 48000 is about 23050 Hz. A 40000 Hz request yields the same coefficient, so the
    // cut-off is capped no higher than that.
    a.setCutoff (0.4802f * 48000.0f, 48000.0f);
    b.setCutoff (40000.0f, 48000.0f);
    EXPECT_EQ (a.coefficient, b.coefficient);
    b.setCutoff (std::nanf (""), 48000.0f);
    EXPECT_TRUE (std::isfinite (b.coefficient));
}

TEST (SvfFilter, DampingCases)
{
    struct Case
    {
        float resonance;
        float damping;
    };
    // Resonance 1 gives damping 0.0625 and 0.5 gives 1. A negative or NaN resonance gives 2.
    for (const auto c : { Case { 1.0f, 0.0625f }, Case { -0.5f, 2.0f }, Case { 0.5f, 1.0f }, Case { std::nanf (""), 2.0f } })
    {
        SvfFilter f;
        f.setSampleRate (48000.0f);
        f.setResonant (1000.0f, c.resonance, 0.0f);
        EXPECT_FLOAT_EQ (f.damping, c.damping) << c.resonance;
    }

    SvfFilter shelf;
    shelf.setSampleRate (48000.0f);
    for (auto gain : { -12.0f, 0.0f, 9.0f })
    {
        shelf.setShelf (800.0f, 1.0f, gain, 0.0f);
        // The shelf's damping is √2 whatever its gain.
        EXPECT_NEAR (shelf.damping, std::sqrt (2.0f), 1.0e-5f);
    }
}

TEST (SvfFilter, ShelfWithoutGainIsFlatAndTiltsOtherwise)
{
    SvfFilter f;
    f.setSampleRate (48000.0f);
    // With 3 and 3 as the last two arguments, the output matches the input from the very first
    // sample.
    f.setShelf (1000.0f, 0.5f, 3.0f, 3.0f);
    for (int n = 0; n < 200; ++n)
    {
        const auto x = (float) std::sin (n * 0.37);
        f.processSample (x);
        ASSERT_NEAR (f.getShelfOutput(), x, 1.0e-4f);
    }

    f.setShelf (1000.0f, 1.0f, 6.0f, 0.0f);
    // +6 dB at 30 Hz and -6 dB at 15 kHz make a tilt around 1 kHz; `f` is not reset between the
    // two measurements.
    const auto low = magnitudeAt ([&] (float x) { f.processSample (x); return f.getShelfOutput(); }, 30.0, 48000.0);
    const auto high = magnitudeAt ([&] (float x) { f.processSample (x); return f.getShelfOutput(); }, 15000.0, 48000.0);
    EXPECT_NEAR (20.0 * std::log10 (low), 6.0, 0.3);
    EXPECT_NEAR (20.0 * std::log10 (high), -6.0, 0.3);
}

TEST (SvfFilter, ShelfAboveNyquistStaysStable)
{
    for (auto rate : { 20000.0f, 22050.0f, 24000.0f })
    {
        SvfFilter f;
        f.setSampleRate (rate);
        // These rates put the 12 kHz corner at or above half the rate, and an impulse every 7
        // samples adds broadband energy.
        f.setShelf (12000.0f, 1.0f, 12.0f, 0.0f);
        float peak = 0.0f;
        for (int n = 0; n < 20000; ++n)
        {
            f.processSample ((float) std::sin (n * 0.1) + (n % 7 == 0 ? 1.0f : 0.0f));
            peak = std::fmax (peak, std::abs (f.getShelfOutput()));
        }
        EXPECT_TRUE (std::isfinite (peak)) << rate;
        EXPECT_LT (peak, 100.0f) << rate;
    }
}

TEST (SvfFilter, WaitsForASetterAfterARateChange)
{
    SvfFilter f;
    f.setSampleRate (44100.0f);
    f.processSample (1.0f);
    // After a rate change and before any setter, processing leaves the low-pass output at 0.
    EXPECT_EQ (f.getLowpass(), 0.0f);
    f.setResonant (1000.0f, 0.0f, 0.0f);
    // Setting the same rate again keeps the filter ready, while a different rate clears `ready`.
    f.setSampleRate (44100.0f);
    EXPECT_TRUE (f.ready);
    f.setSampleRate (48000.0f);
    EXPECT_FALSE (f.ready);
}

TEST (Biquad, MaxFrequencyPerRate)
{
    struct Case
    {
        float rate;
        float maxFrequency;
    };
    // From 40 kHz upward the limit is 20 kHz. Below that it is 0.49 of the rate: 15680 / 32000 and
    // 10804.5 / 22050.
    for (const auto c : { Case { 48000.0f, 20000.0f }, Case { 44100.0f, 20000.0f }, Case { 40000.0f, 20000.0f },
                          Case { 32000.0f, 15680.0f }, Case { 22050.0f, 10804.5f } })
    {
        Biquad b;
        b.setSampleRate (c.rate);
        EXPECT_FLOAT_EQ (b.maxFrequency, c.maxFrequency) << c.rate;
    }
}

TEST (Biquad, ResponsesOfTheSetters)
{
    const double rate = 48000.0;
    Biquad b;
    b.setSampleRate ((float) rate);
    EXPECT_FLOAT_EQ (b.processSample (0.25f), 0.25f); // passes until set up

    // Each measurement resets the biquad first, so state from one setter does not leak into the
    // next.
    auto mag = [&] (double f) { b.reset(); return magnitudeAt ([&] (float x) { return b.processSample (x); }, f, rate); };

    // q is four times the usual Q: 2.828 is a Butterworth response, -3 dB at the corner.
    b.setFilter (1000.0f, 2.828f, 2, true);
    EXPECT_NEAR (mag (50.0), 1.0, 0.01);
    EXPECT_NEAR (mag (1000.0), std::sqrt (0.5), 0.01);
    EXPECT_LT (mag (10000.0), 0.05);

    b.setFilter (1000.0f, 2.828f, 2, false);
    EXPECT_LT (mag (50.0), 0.01);
    EXPECT_NEAR (mag (1000.0), std::sqrt (0.5), 0.01);
    EXPECT_NEAR (mag (15000.0), 1.0, 0.02);

    b.setFilter (1000.0f, 0.7f, 1, false);
    EXPECT_NEAR (mag (1000.0), std::sqrt (0.5), 0.01);
    EXPECT_LT (mag (20.0), 0.03);

    b.setSampleRate ((float) rate);
    b.setPeak (2000.0f, 1.0f, 6.0f);
    EXPECT_NEAR (20.0 * std::log10 (mag (2000.0)), 6.0, 0.2);
    EXPECT_NEAR (mag (30.0), 1.0, 0.02);

    // Cuts 12 dB at 20 Hz and passes 15 kHz at unity.
    b.setFirstOrderShelf (500.0f, -12.0f, true);
    EXPECT_NEAR (20.0 * std::log10 (mag (20.0)), -12.0, 0.3);
    EXPECT_NEAR (mag (15000.0), 1.0, 0.02);

    b.setNotch (3000.0f, 2.0f);
    EXPECT_LT (mag (3000.0), 0.01);
    EXPECT_NEAR (mag (100.0), 1.0, 0.01);
}

TEST (Biquad, GuardBoundsTheOutput)
{
    Biquad b;
    b.setSampleRate (48000.0f);
    // A q of 20 at 100 Hz, driven at amplitude 1000 on its own resonance, must keep both the
    // output and the state `y1` within 10.
    b.setFilter (100.0f, 20.0f, 2, true);
    for (int n = 0; n < 48000; ++n)
    {
        const auto y = b.processSample (1000.0f * (float) std::sin (n * 2.0 * M_PI * 100.0 / 48000.0));
        ASSERT_LE (std::abs (y), 10.0f);
        ASSERT_LE (std::abs (b.y1), 10.0f);
    }
}

TEST (OversamplingFilter, PassAndStopBand)
{
    // The filter's own rate is 1; frequencies are fractions of it.
    const auto gainAt = [] (double f)
    {
        OversamplingFilter filter;
        return magnitudeAt ([&] (float x) { return filter.processSample (x); }, f, 1.0);
    };

    EXPECT_NEAR (gainAt (0.001), 2.0, 0.001);
    for (auto f : { 0.02, 0.05, 0.08 })
        EXPECT_NEAR (20.0 * std::log10 (gainAt (f) / 2.0), 0.0, 0.01) << f;
    EXPECT_NEAR (gainAt (0.125), 1.0, 0.02);
    for (auto f : { 0.2, 0.25, 0.3, 0.4, 0.49 })
        EXPECT_LT (20.0 * std::log10 (gainAt (f) / 2.0), -45.0) << f;
}

TEST (OversamplingFilter, ZeroStuffedOnesAverageHalf)
{
    OversamplingFilter filter;
    double sum = 0.0;
    int count = 0;
    for (int frame = 0; frame < 4000; ++frame)
    {
        // One 1 and three 0s average to 0.25, so with a DC gain of 2 the output should average
        // 0.5.
        float samples[4] = { 1.0f, 0.0f, 0.0f, 0.0f };
        filter.processFrame (samples);
        if (frame >= 2000)
        {
            for (auto s : samples)
                sum += s;
            count += 4;
        }
    }
    EXPECT_NEAR (sum / count, 0.5, 1.0e-4);
    // After `reset`, a zero input gives exactly zero, showing that no state remains.
    filter.reset();
    EXPECT_EQ (filter.processSample (0.0f), 0.0f);
}
