// The set-up powers and tangents against the library. They feed cut-offs, filter coefficients and
// levels, so the measure is relative: within 1e-6 of the library's float function over the range
// the set-ups use, and at most one float rounding from the exact value (the library's float
// functions are themselves only within about one rounding of it).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/dsp/MathHelpers.h"
#include "engine/stages/ModulatedSetUps.h"

namespace
{
// Distance in floats between two finite floats of one sign.
std::int64_t roundingsApart (float a, float b)
{
    std::int32_t ia, ib;
    std::memcpy (&ia, &a, sizeof (ia));
    std::memcpy (&ib, &b, sizeof (ib));
    return std::abs ((std::int64_t) ia - (std::int64_t) ib);
}

struct Worst
{
    double relativeToLibrary = 0.0;
    std::int64_t roundingsFromExact = 0;

    void take (float fast, float library, double exact)
    {
        relativeToLibrary = std::max (relativeToLibrary, std::abs ((double) fast - library) / std::abs ((double) library));
        roundingsFromExact = std::max (roundingsFromExact, roundingsApart (fast, (float) exact));
    }
};

// Every k-th float from low to high, 0 < low < high.
template <typename Check>
void everyFloat (float low, float high, int stride, Check&& check)
{
    std::int32_t bits, last;
    std::memcpy (&bits, &low, sizeof (bits));
    std::memcpy (&last, &high, sizeof (last));
    for (; bits <= last; bits += stride)
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        check (x);
    }
}
} // namespace

TEST (SetUpMath, PowersOfTwoAndTen)
{
    Worst two, ten;
    // Every note from -60 to 200 (in twelfths: the cut-offs) and every level from -100 to +40 dB.
    const auto twoAt = [&] (float x) { two.take (setupmath::exp2 (x), std::pow (2.0f, x), std::exp2 ((double) x)); };
    const auto tenAt = [&] (float x) { ten.take (setupmath::pow10 (x), std::pow (10.0f, x), std::pow (10.0, (double) x)); };
    everyFloat (1.0e-4f, 5.0f, 61, [&] (float x) { twoAt (-x); tenAt (-x); });
    everyFloat (1.0e-4f, 17.0f, 61, twoAt);
    everyFloat (1.0e-4f, 2.0f, 61, tenAt);
    EXPECT_LT (two.relativeToLibrary, 1.0e-6);
    EXPECT_LE (two.roundingsFromExact, 1);
    EXPECT_LT (ten.relativeToLibrary, 1.0e-6);
    EXPECT_LE (ten.roundingsFromExact, 1);

    // Whole powers of two come out exact.
    for (int n = -20; n <= 20; ++n)
        EXPECT_EQ (setupmath::exp2 ((float) n), std::ldexp (1.0f, n));
}

TEST (SetUpMath, ExponentialAndLogarithms)
{
    Worst e, ln, log2, log10;
    // The compensation's trims (+-30 dB) and the levels and gains the logarithms take.
    everyFloat (1.0e-4f, 4.0f, 61, [&] (float x)
    {
        e.take (setupmath::exp (x), std::exp (x), std::exp ((double) x));
        e.take (setupmath::exp (-x), std::exp (-x), std::exp (-(double) x));
    });
    everyFloat (1.0e-6f, 1.0e4f, 61, [&] (float x)
    {
        if (x == 1.0f)
            return;
        ln.take (setupmath::log (x), std::log (x), std::log ((double) x));
        log2.take (setupmath::log2 (x), std::log2 (x), std::log2 ((double) x));
        log10.take (setupmath::log10 (x), std::log10 (x), std::log10 ((double) x));
    });
    for (const auto* worst : { &e, &ln, &log2, &log10 })
    {
        EXPECT_LT (worst->relativeToLibrary, 1.0e-6);
        EXPECT_LE (worst->roundingsFromExact, 1);
    }

    EXPECT_EQ (setupmath::log (1.0f), 0.0f);
    EXPECT_EQ (setupmath::log10 (1.0f), 0.0f);
    EXPECT_EQ (setupmath::log2 (8.0f), 3.0f);
    EXPECT_EQ (setupmath::exp (0.0f), 1.0f);
    for (const auto x : { 0.0f, 1.0e-40f, std::numeric_limits<float>::infinity() })
    {
        EXPECT_EQ (setupmath::log (x), std::log (x)) << x;
        EXPECT_EQ (setupmath::log10 (x), std::log10 (x)) << x;
    }
    EXPECT_TRUE (std::isnan (setupmath::log (-1.0f)));
    EXPECT_TRUE (std::isnan (setupmath::log10 (std::nanf (""))));
    EXPECT_EQ (setupmath::exp (100.0f), std::exp (100.0f));
    EXPECT_EQ (setupmath::exp (-100.0f), std::exp (-100.0f));
}

// The resonant set-up with the set-up tangent: every field as the filter's own setter leaves it,
// the tangent (and the gain from it) within a rounding.
TEST (SetUpMath, QuickResonantSetUpMatchesTheFilters)
{
    for (const auto rate : { 44100.0f, 48000.0f, 96000.0f })
        for (const auto frequency : { -1.0f, 20.0f, 440.0f, 5000.0f, 20000.0f, 1.0e6f })
            for (const auto resonance : { -0.5f, 0.0f, 0.66f, 2.0f })
            {
                SCOPED_TRACE (testing::Message() << rate << " Hz, " << frequency << " Hz, resonance " << resonance);
                SvfFilter plain, quick;
                plain.setSampleRate (rate);
                quick.setSampleRate (rate);
                quick.setShelf (1000.0f, 1.0f, 6.0f, 0.0f); // another form first
                plain.setResonant (frequency, resonance, 4.0f);
                setResonantQuickly (quick, frequency, resonance, 4.0f);
                EXPECT_EQ (quick.onePoleMode, plain.onePoleMode);
                EXPECT_EQ (quick.ready, plain.ready);
                EXPECT_EQ (quick.saturation, plain.saturation);
                EXPECT_EQ (quick.damping, plain.damping);
                EXPECT_EQ (quick.highGain, plain.highGain);
                EXPECT_EQ (quick.lowGain, plain.lowGain);
                EXPECT_NEAR (quick.g, plain.g, 1.0e-6f * plain.g);
                EXPECT_NEAR (quick.h, plain.h, 1.0e-6f * plain.h);
            }
}

// A pair's one-pole set-up taken by its coefficient alone gives every bit setUp would, whatever
// form the pair held before.
TEST (SetUpMath, QuickOnePoleSetUpMatchesTheFullOne)
{
    const auto same = [] (StereoPair a, StereoPair b)
    {
        return std::memcmp (&a, &b, sizeof (a)) == 0;
    };
    const std::function<void (SvfFilter&)> forms[] = {
        [] (SvfFilter&) {},
        [] (SvfFilter& s) { s.setOnePole (300.0f, 4.0f); },
        [] (SvfFilter& s) { s.setOnePole (300.0f, -1.0f); },
        [] (SvfFilter& s) { s.setResonant (300.0f, 0.5f, 4.0f); },
        [] (SvfFilter& s) { s.setShelf (300.0f, 1.0f, 6.0f, 0.0f); },
    };
    for (const auto& before : forms)
        for (const auto saturation : { 4.0f, -1.0f })
            for (const auto frequency : { 0.0f, 50.0f, 9000.0f, 40000.0f })
            {
                SvfPair full, quick;
                for (auto* pair : { &full, &quick })
                {
                    pair->setSampleRate (44100.0f);
                    pair->setUp (before);
                }
                full.setUp ([=] (SvfFilter& s) { s.setOnePole (frequency, saturation); });
                setOnePoleQuickly (quick, frequency, saturation);
                const auto& a = quick.design;
                const auto& b = full.design;
                for (auto field : { &SvfFilter::g, &SvfFilter::h, &SvfFilter::damping, &SvfFilter::saturation,
                                    &SvfFilter::highGain, &SvfFilter::lowGain })
                    EXPECT_EQ (std::memcmp (&(a.*field), &(b.*field), sizeof (float)), 0);
                EXPECT_EQ (a.onePoleMode, b.onePoleMode);
                EXPECT_EQ (a.ready, b.ready);
                for (auto member : { &SvfPair::g, &SvfPair::h, &SvfPair::damping, &SvfPair::saturation, &SvfPair::highGain, &SvfPair::lowGain })
                    EXPECT_TRUE (same (quick.*member, full.*member));
            }
}

TEST (SetUpMath, TangentsAndTheOnePoleCoefficient)
{
    Worst tangent, coefficient;
    everyFloat (1.0e-6f, 1.54f, 29, [&] (float w)
    {
        tangent.take (setupmath::tan (w), std::tan (w), std::tan ((double) w));
        const auto t = std::tan (w);
        const auto exactT = std::tan ((double) w);
        coefficient.take (setupmath::tangentOverOnePlusTangent (w), t / (1.0f + t), exactT / (1.0 + exactT));
    });
    EXPECT_LT (tangent.relativeToLibrary, 1.0e-6);
    EXPECT_LE (tangent.roundingsFromExact, 1);
    EXPECT_LT (coefficient.relativeToLibrary, 1.0e-6);
    EXPECT_LE (coefficient.roundingsFromExact, 1);

    EXPECT_EQ (setupmath::tangentOverOnePlusTangent (0.0f), 0.0f);
    EXPECT_EQ (setupmath::tan (0.0f), 0.0f);
    EXPECT_NEAR (setupmath::tan (-1.0f), -std::tan (1.0f), 1.0e-6f);
}

// Outside the ranges the set-ups use, and for values that are not numbers, the library decides.
TEST (SetUpMath, OutsideTheRangeTheLibraryAnswers)
{
    const auto inf = std::numeric_limits<float>::infinity();
    for (const auto x : { 200.0f, -200.0f, inf, -inf })
        EXPECT_EQ (setupmath::exp2 (x), std::pow (2.0f, x)) << x;
    for (const auto x : { 40.0f, -50.0f, inf, -inf })
        EXPECT_EQ (setupmath::pow10 (x), std::pow (10.0f, x)) << x;
    EXPECT_EQ (setupmath::tan (1.56f), std::tan (1.56f));
    EXPECT_TRUE (std::isnan (setupmath::exp2 (std::nanf (""))));
    EXPECT_TRUE (std::isnan (setupmath::pow10 (std::nanf (""))));
    EXPECT_TRUE (std::isnan (setupmath::tan (std::nanf (""))));
    EXPECT_TRUE (std::isnan (setupmath::tangentOverOnePlusTangent (std::nanf (""))));
}

// The helpers built on them keep their clamps: the one-pole coefficient's cut-off floor and its
// ceiling below the rate's half, and silence at -100 dB.
TEST (SetUpMath, HelpersKeepTheirLimits)
{
    const auto plain = [] (float frequency, float rate)
    {
        const auto w = safeClamp (juce::jmax (0.01f, frequency) * dspPi / rate, 0.0f, 1.50845f);
        const auto t = std::tan (w);
        return t / (1.0f + t);
    };
    for (const auto f : { -5.0f, 0.0f, 0.01f, 20.0f, 1000.0f, 15000.0f, 23999.0f, 24000.0f, 1.0e6f })
        EXPECT_NEAR (warpedOnePoleCoefficient (f, 48000.0f), plain (f, 48000.0f), 1.0e-6f * plain (f, 48000.0f)) << f;

    EXPECT_EQ (levelFromDecibels (-100.0f), 0.0f);
    EXPECT_EQ (levelFromDecibels (std::nanf ("")), 0.0f);
    EXPECT_EQ (levelFromDecibels (0.0f), 1.0f);
    EXPECT_NEAR (midiNoteToHz (69.0f), 440.0f, 0.01f);
}
