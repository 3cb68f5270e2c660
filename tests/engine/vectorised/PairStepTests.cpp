// The per-sample loop's short pair steps against the general ones they stand in for: the same bits.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/vectorised/PairSteps.h"

namespace
{
std::uint32_t bitsOf (float x)
{
    std::uint32_t u;
    std::memcpy (&u, &x, sizeof u);
    return u;
}

// Every lane combination of the three pieces (series, polynomial, far) and their borders.
std::vector<float> tanhArguments()
{
    std::vector<float> values { 0.0f, -0.0f, 0.0625f, -0.0625f, 0.625f, -0.625f, 10.0f, -10.0f, 1.0e30f, -1.0e30f,
                                std::nextafter (0.0625f, 0.0f), std::nextafter (0.625f, 0.0f), 1.0e-30f };
    for (int i = -3000; i <= 3000; ++i)
        values.push_back ((float) i * 0.0017f + 0.0001f * (float) (i % 7));
    return values;
}
} // namespace

TEST (PairSteps, PairTanhGivesTheBitsOfTheStereoTanh)
{
    const auto values = tanhArguments();
    // Each value beside a neighbour from each region, so that the two lanes take different pieces.
    const float partners[] = { 0.01f, -0.3f, 0.9f, -20.0f };
    for (const auto v : values)
        for (const auto w : partners)
            for (const auto& x : { StereoPair (v, w), StereoPair (w, v), StereoPair (v, -v) })
            {
                const auto fast = pairstep::tanh (x);
                const auto plain = stereo::tanh (x);
                ASSERT_EQ (bitsOf (fast.left()), bitsOf (plain.left())) << x.left();
                ASSERT_EQ (bitsOf (fast.right()), bitsOf (plain.right())) << x.right();
            }
}

TEST (PairSteps, PairSumsAddEachPairLeftPlusRight)
{
    const auto values = tanhArguments();
    for (size_t i = 0; i + 3 < values.size(); i += 3)
    {
        const StereoPair a (values[i], 3.0f * values[i + 1]);
        const StereoPair b (values[i + 2], -7.0f * values[i + 3]);
        const auto sums = pairstep::pairSums (a, b);
        ASSERT_EQ (bitsOf (sums.left()), bitsOf (a.left() + a.right()));
        ASSERT_EQ (bitsOf (sums.right()), bitsOf (b.left() + b.right()));
    }
}

TEST (PairSteps, PairAbsGivesTheBitsOfTheStereoAbs)
{
    const auto values = tanhArguments();
    for (size_t i = 0; i + 1 < values.size(); ++i)
    {
        const StereoPair x (values[i], -values[i + 1]);
        ASSERT_EQ (bitsOf (pairstep::abs (x).left()), bitsOf (stereo::abs (x).left()));
        ASSERT_EQ (bitsOf (pairstep::abs (x).right()), bitsOf (stereo::abs (x).right()));
    }
}
