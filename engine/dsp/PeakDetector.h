#pragma once

#include <cmath>

// Two-channel peak detector: the larger magnitude of the current pair and, when a gain is given,
// of two all-pass sections per channel fed with the scaled pair.
struct PeakDetector
{
    // Both zero: each section then holds the previous scaled input, so the detector also sees
    // the last step's values.
    float coefficient1 = 0.0f;
    float coefficient2 = 0.0f;
    float section1State[2] {};
    float section2State[2] {};

    float process (float left, float right, float gain) noexcept
    {
        const float input[2] = { left + 1.0e-10f, right + 1.0e-10f };
        float peak[2] = { std::abs (input[0]), std::abs (input[1]) };

        if (gain > 0.0f)
        {
            for (int c = 0; c < 2; ++c)
            {
                const auto u = input[c] * gain;
                peak[c] = larger (peak[c], std::abs (runSection (u, coefficient1, section1State[c])));
                peak[c] = larger (peak[c], std::abs (runSection (u, coefficient2, section2State[c])));
            }
        }

        return larger (peak[0], peak[1]);
    }

private:
    // std::fmax without the library call it compiles to here (a NaN loses to a number, as there).
    static float larger (float a, float b) noexcept
    {
        return (b > a || a != a) ? b : a;
    }

    static float runSection (float u, float c, float& s) noexcept
    {
        const auto y = s - c * u;
        s = u + c * y;
        return y;
    }
};
