#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/vectorised/StereoPair.h"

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

    // process (left[j], right[j], 1.0f) for j = 0 .. n - 1 in turn, each result in peaks[j] (which
    // may be neither input). The detector as set up here (both coefficients zero, finite signal)
    // only delays its input by one step, so the run is formed a block at a time; anything else
    // takes the step-by-step way, which gives the same bits.
    void processRun (const float* left, const float* right, float* peaks, int n) noexcept
    {
        if (n <= 0)
            return;

        if (coefficient1 == 0.0f && coefficient2 == 0.0f && delayRun (left, right, peaks, n))
            return;

        for (int j = 0; j < n; ++j)
            peaks[j] = process (left[j], right[j], 1.0f);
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

    // With both coefficients zero, a section's output is its state less 0 * u: the state's
    // magnitude while everything is finite, and its new state is u + 0 * y = u. So each step's
    // peak is the largest of |left + 1e-10|, |right + 1e-10| and the same of the step before
    // (the states at the start), and larger() is a plain maximum. A non-finite value anywhere
    // makes the sections' arithmetic differ from a delay (0 * inf is NaN, and a NaN state stays):
    // then nothing is kept and false is returned.
    bool delayRun (const float* left, const float* right, float* peaks, int n) noexcept
    {
        const float states[4] = { section1State[0], section1State[1], section2State[0], section2State[1] };
        float previous = 0.0f;
        for (const auto s : states)
        {
            if (! (std::abs (s) <= FLT_MAX))
                return false;
            previous = std::max (previous, std::abs (s));
        }

        int j = 0;
        bool finite = true;
#if ZOLT_STEREO_PAIR_SSE2
        const auto offset = _mm_set1_ps (1.0e-10f);
        const auto sign = _mm_set1_ps (-0.0f);
        const auto largest = _mm_set1_ps (FLT_MAX);
        auto before = _mm_set1_ps (previous);
        auto outside = _mm_setzero_ps();
        for (; j + 4 <= n; j += 4)
        {
            const auto l = _mm_andnot_ps (sign, _mm_add_ps (_mm_loadu_ps (left + j), offset));
            const auto r = _mm_andnot_ps (sign, _mm_add_ps (_mm_loadu_ps (right + j), offset));
            // A sum that is not <= FLT_MAX has an infinity or a NaN in it (or both are huge,
            // which only costs the careful way).
            outside = _mm_or_ps (outside, _mm_cmpnle_ps (_mm_add_ps (l, r), largest));
            const auto now = _mm_max_ps (l, r);
            // Each step's value beside the step before's: [before3 now0 now1 now2].
            const auto seam = _mm_shuffle_ps (before, now, _MM_SHUFFLE (0, 0, 3, 3));
            const auto shifted = _mm_shuffle_ps (seam, now, _MM_SHUFFLE (2, 1, 2, 0));
            _mm_storeu_ps (peaks + j, _mm_max_ps (now, shifted));
            before = now;
        }
        finite = _mm_movemask_ps (outside) == 0;
        if (j > 0)
            previous = _mm_cvtss_f32 (_mm_shuffle_ps (before, before, _MM_SHUFFLE (3, 3, 3, 3)));
#endif
        for (; j < n; ++j)
        {
            const auto l = std::abs (left[j] + 1.0e-10f);
            const auto r = std::abs (right[j] + 1.0e-10f);
            finite = finite && l + r <= FLT_MAX;
            const auto now = std::max (l, r);
            peaks[j] = std::max (now, previous);
            previous = now;
        }

        if (! finite)
            return false;

        section1State[0] = section2State[0] = left[n - 1] + 1.0e-10f;
        section1State[1] = section2State[1] = right[n - 1] + 1.0e-10f;
        return true;
    }
};
