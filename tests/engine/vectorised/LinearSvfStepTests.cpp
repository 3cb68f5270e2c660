// The linear form of a shelf step against SvfPair's own step: the states must keep their bits
// (so the filter can switch forms at any sample), and the output may differ only by rounding.
#include <gtest/gtest.h>

#include "engine/vectorised/LinearSvfStep.h"

TEST (LinearSvfStep, StatesKeepTheirBitsAndOutputsMatchWithinRounding)
{
    const std::function<void (SvfFilter&)> setUps[] = {
        [] (SvfFilter& f) { f.setShelf (100.0f, 0.5f, 12.0f, 0.0f); },
        [] (SvfFilter& f) { f.setShelf (10000.0f, 0.0f, 0.0f, -12.0f); },
        [] (SvfFilter& f) { f.setShelf (800.0f, 1.0f, -4.5f, 0.0f); },
        [] (SvfFilter& f) { f.setResonant (2000.0f, 0.7f, -1.0f); },
    };

    for (const auto gain : { 1.0f, 0.25f })
        for (const auto& setUp : setUps)
        {
            SvfPair own, linear;
            for (auto* pair : { &own, &linear })
            {
                pair->setSampleRate (48000.0f);
                pair->setUp (setUp);
            }
            LinearSvfStep step;
            step.setUp (linear, gain);

            float largest = 0.0f, peak = 0.0f;
            for (int n = 0; n < 4000; ++n)
            {
                const StereoPair x (30.0f * std::sin (0.013f * (float) n) + 4.0f * std::sin (0.9f * (float) n),
                                    20.0f * std::sin (0.002f * (float) n + 1.0f));
                own.process (x);
                const auto expected = own.shelfOut * StereoPair::both (gain);
                const auto y = step.process (linear, linear.damping + linear.g, x);

                ASSERT_EQ (linear.state1.left(), own.state1.left()) << "sample " << n;
                ASSERT_EQ (linear.state1.right(), own.state1.right()) << "sample " << n;
                ASSERT_EQ (linear.state2.left(), own.state2.left()) << "sample " << n;
                ASSERT_EQ (linear.state2.right(), own.state2.right()) << "sample " << n;
                largest = std::max ({ largest, std::abs (y.left() - expected.left()), std::abs (y.right() - expected.right()) });
                peak = std::max ({ peak, std::abs (expected.left()), std::abs (expected.right()) });
            }
            // A few units in the last place of the largest terms of the sum, which partly cancel.
            EXPECT_LT (largest, 2.0e-6f * peak);
        }
}
